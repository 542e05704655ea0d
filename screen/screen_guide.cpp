/*
 * Turns a screen's guide into text for people and cuts its state text into parts. For the key
 * line, neighbouring keys with one action become groups, then each group its labels and that
 * action. Nothing is kept between calls.
 */
#include "screen/screen_guide.h"

#include <algorithm>

std::vector<GuideKeyGroup> guideKeyGroups(const ScreenGuide& guide) {
    std::vector<GuideKeyGroup> groups;
    for (const GuideKey& key : guide.keys) {
        // Only the last group is compared, so the actions move, turn, move give three groups in
        // listed order.
        if (groups.empty() || groups.back().action != key.action) groups.push_back({{}, key.action});
        groups.back().labels.push_back(key.label);
    }
    return groups;
}

std::string groupLabel(const GuideKeyGroup& group) {
    const std::vector<std::string> arrows{"\u2190", "\u2192", "\u2191", "\u2193"};
    // The order counts too: the same four arrows listed otherwise are joined with blanks.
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

bool goesOnAtAnyKey(ScreenKind kind) {
    // Without a default, compiler switch warnings can point out an unlisted kind.
    switch (kind) {
        case ScreenKind::openingTitle:
        case ScreenKind::editorHelp:
        case ScreenKind::maximumWaves:
        case ScreenKind::pattern:
        case ScreenKind::colourKey:
        case ScreenKind::closingTitle:
            return true;
        case ScreenKind::editor:
        case ScreenKind::addWave:
        case ScreenKind::mosaic:
        case ScreenKind::menu:
        case ScreenKind::surfaceView:
            break;
    }
    return false;
}

std::vector<std::string> guideStateParts(const std::string& state) {
    std::vector<std::string> parts;
    const std::string separator = guideSeparator;
    for (std::size_t at = 0; at < state.size();) {
        const std::size_t end = std::min(state.find(separator, at), state.size());
        parts.push_back(state.substr(at, end - at));
        // In "wave 1 of 2 · x 160" end is 11 and at becomes 15, the separator being four bytes of
        // UTF-8; a trailing separator adds no empty part.
        at = end == state.size() ? end : end + separator.size();
    }
    return parts;
}

GuideKey anyKey(std::string action) {
    return {"any key", std::move(action), keys::enter};
}
