// Where the guide strip goes in a window, and where the picture goes beside it.
//
// In a window the strip has a place of its own under the picture, a fixed number of text rows at
// the picture's scale, so the picture does not move from screen to screen. In fullscreen the
// picture keeps its size: the strip goes into the border under it when that is tall enough (the
// picture moves up to make room), else over the bottom of the picture, only as tall as its text.
#pragma once

#include "platform/window/window_layout.h"

// Three rows of keys and three of state hold the longest guide at 40 columns.
inline constexpr int guideStripRows = 6;
// Half a text row of black above and below the text.
inline constexpr int guideStripMargin = 4;

struct GuideLayout {
    PixelRect picture;
    PixelRect strip;    // empty when the guide is off
    PixelRect text;     // where the rows of text start and how wide they may run
    int fontScale = 1;  // output pixels per font pixel
    bool overPicture = false;
    friend bool operator==(const GuideLayout&, const GuideLayout&) = default;
};

// Output pixels that a strip of guideStripRows needs at a font scale.
[[nodiscard]] int guideStripHeight(int fontScale, int rows = guideStripRows);

// rowsShown: the rows of text the guide on show needs, which sizes a strip laid over the picture.
[[nodiscard]] GuideLayout guideLayout(PixelSize output, bool squarePixels, bool fullscreen, bool guideOn,
                                      int rowsShown);

// The window's first size with room for the strip under the picture, fitted into room as
// initialWindowSize fits the picture alone.
[[nodiscard]] PixelSize initialGuidedWindowSize(const WindowOptions& options, bool guideOn, PixelSize room);
