// Where a pointer is on the picture. Backends lay the 320 x 200 picture out in a rectangle of their
// own units (window pixels, CSS pixels), 4:3 with each row 1.2 times as tall as a column is wide;
// a pointer's place there maps back to the picture's pixels through that rectangle.
#pragma once

#include <optional>

struct PictureRect {
    double x = 0, y = 0, width = 0, height = 0;
};

// In picture pixels: pixel (i, j) covers i <= x < i + 1, j <= y < j + 1.
struct PicturePoint {
    double x = 0, y = 0;
};

// Picture rows are this many columns tall: drags and distances are measured in columns both ways.
inline constexpr double rowHeightInColumns = 1.2;

[[nodiscard]] PicturePoint pointOnPicture(double x, double y, const PictureRect& picture);
[[nodiscard]] bool onPicture(PicturePoint point);
// The nearest point of the picture: a drag past its edge stops there.
[[nodiscard]] PicturePoint clampedToPicture(PicturePoint point);

struct PicturePixel {
    int x = 0, y = 0;
    friend bool operator==(const PicturePixel&, const PicturePixel&) = default;
};
// The pixel under the point, if the point is on the picture.
[[nodiscard]] std::optional<PicturePixel> pixelUnder(PicturePoint point);
