#include "screen/screen_guide.h"

std::vector<GuideKeyGroup> guideKeyGroups(const ScreenGuide& guide) {
    std::vector<GuideKeyGroup> groups;
    for (const GuideKey& key : guide.keys) {
        if (groups.empty() || groups.back().action != key.action) groups.push_back({{}, key.action});
        groups.back().labels.push_back(key.label);
    }
    return groups;
}

std::string guideKeysLine(const ScreenGuide& guide) {
    if (guide.keys.size() == 1) return guide.keys.front().label + ": " + guide.keys.front().action;
    std::string line;
    for (const GuideKeyGroup& group : guideKeyGroups(guide)) {
        if (!line.empty()) line += guideSeparator;
        for (const std::string& label : group.labels) line += label + " ";
        line += group.action;
    }
    return line;
}

GuideKey anyKey(std::string action) { return {"any key", std::move(action), keys::enter}; }
