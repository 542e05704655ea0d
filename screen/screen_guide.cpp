/*
 * Turns a guide's key list into readable text: neighbouring keys with equal actions are grouped,
 * each group gets a label, and the groups are joined into one line.
 */
#include "screen/screen_guide.h"

std::vector<GuideKeyGroup> guideKeyGroups(const ScreenGuide& guide) {
    std::vector<GuideKeyGroup> groups;
    for (const GuideKey& key : guide.keys) {
        // Only the last group is compared, so list order is kept: actions turn, turn, tilt, turn
        // give three groups.
        if (groups.empty() || groups.back().action != key.action) groups.push_back({{}, key.action});
        groups.back().labels.push_back(key.label);
    }
    return groups;
}

std::string groupLabel(const GuideKeyGroup& group) {
    const std::vector<std::string> arrows{"\u2190", "\u2192", "\u2191", "\u2193"};
    // Matches only the order left, right, up, down; any other order is listed arrow by arrow.
    if (group.labels == arrows) return "arrows";
    std::string label;
    for (const std::string& each : group.labels) label += (label.empty() ? "" : " ") + each;
    return label;
}

std::string guideKeysLine(const ScreenGuide& guide) {
    if (guide.keys.size() == 1) return guide.keys.front().label + ": " + guide.keys.front().action;
    std::string line;
    for (const GuideKeyGroup& group : guideKeyGroups(guide)) {
        if (!line.empty()) line += guideSeparator;
        line += groupLabel(group) + " " + group.action;
    }
    return line;
}

GuideKey anyKey(std::string action) {
    return {"any key", std::move(action), keys::enter};
}
