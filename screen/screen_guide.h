// What a screen tells the user beside the picture: its name, the keys that act there and a line of
// its state; and, for the backends, what the screen is. The texts are for people only: backends act
// on the kind, never on the words. Backends show it next to the 320 x 200 picture (a strip under it in the window, text
// and touch keys on the browser page); it is never drawn into the picture itself.
//
// Texts are UTF-8. Labels and actions may use the arrows, the degree sign and the middle dot,
// which the program's font has too.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "screen/guide_waves.h"
#include "screen/key_text.h"

struct GuideKey {
    std::string label;   // the key as the user sees it: "space", "←", "any key"
    std::string action;  // what it does, in a few words: "add a wave"
    KeyText key;         // what a touch key for it sends
    friend bool operator==(const GuideKey&, const GuideKey&) = default;
};

// A point of the picture, in its pixels.
struct GuidePoint {
    float x = 0, y = 0;
    friend bool operator==(const GuidePoint&, const GuidePoint&) = default;
};

// The keys of a step each way: a wave moved by its step, or the 3D view turned and tilted.
struct GuideArrows {
    KeyText left, right, up, down;
    friend bool operator==(const GuideArrows&, const GuideArrows&) = default;
};

// The keys of a wheel's notch up (away from the user) and down; none where the wheel does nothing.
struct GuideWheel {
    KeyText up, down;
    [[nodiscard]] bool empty() const { return up.empty() && down.empty(); }
    friend bool operator==(const GuideWheel&, const GuideWheel&) = default;
};

// What a mouse or a finger on the picture needs to know to act as the screen's keys do
// (pointer/pointer_keys.h): where the pointer may act, and the keys that each gesture sends, as
// the screen reads them. A screen that leaves it empty takes nothing from a pointer but the
// clicks on its guide's keys.
struct GuidePointer {
    enum class Use {
        none,
        anyKey,      // a click or a tap sends the guide's first key
        moveWaves,   // a press moves the current wave to it, or picks the wave under it
        turnSurface  // a drag turns and tilts, the wheel zooms
    };
    Use use = Use::none;
    // Where the picture's pixels are levels of the pattern's scale: the level of calm water.
    std::optional<int> calmLevel{};
    std::vector<GuidePoint> centres{};  // moveWaves: every wave's centre, wave 1 first
    std::size_t current = 0;            // moveWaves: the current wave, as an index into centres
    float step = 0;  // moveWaves: how far an arrow key moves a wave; turnSurface: how far one turns or tilts
    // turnSurface: the tilt the view stands at, and how far either way a drag tilts it: past that
    // the surface is seen edge-on or from below.
    float tilt = 0, tiltLimit = 0;
    GuideArrows arrows{};  // moveWaves: what moves the current wave by step; turnSurface: a drag's steps
    KeyText pick{};        // moveWaves: what makes the next wave current
    GuideWheel wheel{};    // moveWaves: turns the current wave; turnSurface: zooms
    GuideWheel shiftWheel{}, superWheel{};  // with Shift, with Super held; none leaves the wheel as it is
    friend bool operator==(const GuidePointer&, const GuidePointer&) = default;
};

enum class ScreenKind {
    openingTitle,
    editor,
    editorHelp,
    addWave,       // the question whether to add a wave
    maximumWaves,  // the note that a test holds no more
    pattern,
    colourKey,
    mosaic,
    menu,
    surfaceView,  // the 3D view
    closingTitle,
};

struct ScreenGuide {
    std::string screen;          // "editor"
    std::vector<GuideKey> keys;  // in the order they are listed
    std::string state;           // "" when the screen has nothing to report
    GuidePointer pointer{};
    ScreenKind kind{};
    // The screens where the waves can be watched carry every wave; the others none.
    std::optional<GuideWaveSet> waves{};
    friend bool operator==(const ScreenGuide&, const ScreenGuide&) = default;
};

// A screen whose only key is anyKey(): any key goes on.
[[nodiscard]] bool goesOnAtAnyKey(ScreenKind kind);

// The parts of a state, which a guide joins with guideSeparator: "wave 1 of 2", "x 160", ...
[[nodiscard]] std::vector<std::string> guideStateParts(const std::string& state);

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
// What such a screen takes from a pointer: a click anywhere on the picture goes on.
inline const GuidePointer anyKeyPointer{.use = GuidePointer::Use::anyKey};

// The middle dot that separates the parts of a guide line, and the degree sign.
inline constexpr const char* guideSeparator = " \u00B7 ";
inline constexpr const char* degreeSign = "\u00B0";
