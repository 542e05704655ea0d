// What a screen tells the user beside the picture: its name, the keys that act there and a line of
// its state. Backends show it next to the 320 x 200 picture (a strip under it in the window, text
// and touch keys on the browser page); it is never drawn into the picture itself.
//
// Texts are UTF-8. Labels and actions may use the arrows, the degree sign and the middle dot,
// which the program's font has too.
#pragma once

#include <string>
#include <vector>

#include "screen/key_text.h"

struct GuideKey {
    std::string label;   // the key as the user sees it: "space", "←", "any key"
    std::string action;  // what it does, in a few words: "add a wave"
    KeyText key;         // what a touch key for it sends
    friend bool operator==(const GuideKey&, const GuideKey&) = default;
};

struct ScreenGuide {
    std::string screen;          // "editor"
    std::vector<GuideKey> keys;  // in the order they are listed
    std::string state;           // "" when the screen has nothing to report
    friend bool operator==(const ScreenGuide&, const ScreenGuide&) = default;
};

// Keys next to each other that do the same, listed together before what they do.
struct GuideKeyGroup {
    std::vector<std::string> labels;
    std::string action;
};
[[nodiscard]] std::vector<GuideKeyGroup> guideKeyGroups(const ScreenGuide& guide);
// The group's labels with blanks between them; the four arrows together are "arrows".
[[nodiscard]] std::string groupLabel(const GuideKeyGroup& group);

// The guide's keys as one line: keys that share an action are listed together before it
// ("← → turn · ↑ ↓ tilt", "arrows move"); a guide with a single key reads "any key: start".
[[nodiscard]] std::string guideKeysLine(const ScreenGuide& guide);

// The key that the screens which wait for any key offer to a touch: Enter, which the editor, the
// menu and the 3D view all ignore, so a tap too many does nothing.
[[nodiscard]] GuideKey anyKey(std::string action);

// The middle dot that separates the parts of a guide line, and the degree sign.
inline constexpr const char* guideSeparator = " \u00B7 ";
inline constexpr const char* degreeSign = "\u00B0";
