// The ruler's line in the window's pixels: light along it, dark at its rim, and nothing written
// outside the picture's area, however far the ends lie.
#include "platform/window/ruler_drawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint32_t untouched = 0x12345678;

struct Canvas {
    std::vector<std::uint32_t> pixels;
    ScaledTarget target;
    Canvas(PixelSize size, PixelRect area) : pixels(static_cast<std::size_t>(size.width * size.height), untouched) {
        target = {pixels.data(), size.width * 4, size, area};
    }
    [[nodiscard]] std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * target.size.width + x)];
    }
};

TEST(RulerDrawing, ALightLineWithADarkRimBetweenPixelCentres) {
    // 960 x 720: three window pixels a picture column, 3.6 a row.
    Canvas canvas({960, 720}, {0, 0, 960, 720});
    drawRuler(canvas.target, {100, 50, 120, 50});
    // The centre of row 50 is at 50.5 x 3.6 = 181.8; the line reaches 1 pixel from it, the rim 1.5 more.
    EXPECT_EQ(canvas.at(330, 181), rulerColour);
    EXPECT_EQ(canvas.at(330, 183), rulerRimColour);
    EXPECT_EQ(canvas.at(330, 186), untouched);
    // Past its ends only the dots reach.
    EXPECT_EQ(canvas.at(280, 181), untouched);
    EXPECT_EQ(canvas.at(400, 181), untouched);
}

TEST(RulerDrawing, NothingOutsideThePicturesArea) {
    Canvas canvas({400, 300}, {40, 30, 320, 240});
    drawRuler(canvas.target, {0, 0, 319, 199});
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (x < 40 || x >= 360 || y < 30 || y >= 270) {
                ASSERT_EQ(canvas.at(x, y), untouched) << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(canvas.at(40 + 160, 30 + 120), rulerColour);
}

}  // namespace
