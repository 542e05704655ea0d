// Draws the guide strip into the window's own pixels, in the program's 8 x 8 font: labels in
// yellow, what they do in light grey, the state in light cyan, on black.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/guide_layout.h"
#include "platform/window/guide_rows.h"
#include "platform/window/picture_scaler.h"

// Columns of text that fit the layout's text area.
[[nodiscard]] int guideColumns(const GuideLayout& layout);
// Rows of the strip laid out for the guide: those that fit the columns.
[[nodiscard]] std::vector<GuideRow> guideRowsFor(const ScreenGuide& guide, const GuideLayout& layout,
                                                 const std::string& probe = {});

// The layout for the guide on show, with its rows: a strip over the picture is only as tall as
// they need.
struct FittedGuide {
    GuideLayout layout;
    std::vector<GuideRow> rows;
};
[[nodiscard]] FittedGuide fitGuide(PixelSize output, bool squarePixels, bool fullscreen, bool guideOn,
                                   const ScreenGuide& guide, const std::string& probe = {});

// The guide's key whose label is shown at (x, y) of the output, as an index into its keys.
[[nodiscard]] std::optional<std::size_t> guideKeyAt(const FittedGuide& guide, int x, int y);

// target.picture is not used; rows beyond the strip are left out.
void drawGuideStrip(const ScaledTarget& target, const GuideLayout& layout, const std::vector<GuideRow>& rows);
