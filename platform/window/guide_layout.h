// Where the guide goes in a window, and where the picture goes beside it: the guide never covers
// the picture.
//
// Where the output is wide enough for a column of text on each side of the 4:3 picture (a wide
// display in fullscreen, a window made wide), the picture keeps its size and the guide goes into
// those side borders: the keys on the left, notes, the probe and the state on the right. Otherwise the guide
// is a strip of a fixed number of rows under the picture, at the picture's scale, and the picture
// is made smaller to leave room for it; its place does not move from screen to screen.
#pragma once

#include <array>
#include <vector>

#include "platform/window/window_drawing.h"
#include "platform/window/window_layout.h"

// The parts of what the window shows beside the picture.
enum class GuidePart {
    note,        // what the window has just done (a screenshot saved), for a few seconds
    keys,        // the screen's keys and what they do
    history,     // the keys that step the session back, where they help (session/history_platform.h)
    probe,       // what is under the pointer, the one line that changes as it moves
    state,       // the screen's values
    windowKeys,  // the window's own keys, or a row saying which key lists them
};

// When a panel has too few rows for its parts, they give way in this order: the first listed
// shrinks to its next shorter form, or goes, before the next one is touched. The probe goes before
// the state, so that the values a key or the wheel changes stay in sight while the pointer is on
// the picture. A part not listed never gives way (the history's keys, so that undo is always in
// sight); rows that still do not fit are left out at the bottom.
inline constexpr std::array guideGiveWayOrder{GuidePart::windowKeys, GuidePart::probe, GuidePart::state,
                                              GuidePart::keys};

// Rows in the strip under the picture: at 40 columns the editor's keys take four rows, the
// history's one, and its state three, with two left for the probe and its readings.
inline constexpr int guideStripRows = 10;
// Half a text row of black around the text.
inline constexpr int guideStripMargin = 4;
// The fewest columns a side border must hold for the guide to go there.
inline constexpr int guideSideColumns = 14;
// The side borders have rows to spare: half a row of black between rows keeps them apart.
inline constexpr int guideSideRowPitch = glyphSize + glyphSize / 2;

struct GuidePanel {
    PixelRect area;                // black, outside the picture
    PixelRect text;                // where the rows start and how far they may run
    std::vector<GuidePart> parts;  // top down
    bool spaced = false;           // a blank row between parts
    int rowPitch = glyphSize;      // font pixels from one row's top to the next
    friend bool operator==(const GuidePanel&, const GuidePanel&) = default;
};

struct GuideLayout {
    PixelRect picture;
    std::vector<GuidePanel> panels;  // none when nothing is shown beside the picture
    int fontScale = 1;               // output pixels per font pixel
    friend bool operator==(const GuideLayout&, const GuideLayout&) = default;
};

// Output pixels that a strip of guideStripRows needs at a font scale.
[[nodiscard]] int guideStripHeight(int fontScale, int rows = guideStripRows);

// shown: whether anything goes beside the picture (the guide is on, or a note is up).
[[nodiscard]] GuideLayout guideLayout(PixelSize output, bool squarePixels, bool shown);

// Columns and rows of text that a panel holds at the layout's font scale, and the output pixels
// from one row's top to the next.
[[nodiscard]] int panelColumns(const GuidePanel& panel, int fontScale);
[[nodiscard]] int panelRows(const GuidePanel& panel, int fontScale);
[[nodiscard]] int panelRowPitch(const GuidePanel& panel, int fontScale);

// The window's first size with room for the strip under the picture, fitted into room as
// initialWindowSize fits the picture alone.
[[nodiscard]] PixelSize initialGuidedWindowSize(const WindowOptions& options, bool guideOn, PixelSize room);
