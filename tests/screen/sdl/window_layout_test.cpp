/*
 * Checks the window's first size and where the picture goes inside a given output, stretched to
 * 4:3 or with square pixels.
 */
#include "screen/sdl/window_layout.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest looks for PrintTo in the namespace of the printed type, so these stand outside the
// unnamed namespace.
void PrintTo(const PixelSize& size, std::ostream* out) { *out << size.width << " x " << size.height; }
void PrintTo(const PixelRect& rect, std::ostream* out) {
    *out << rect.width << " x " << rect.height << " at " << rect.x << ", " << rect.y;
}

namespace {

TEST(WindowLayout, InitialWindowSize) {
    struct Case {
        WindowOptions options;
        PixelSize expected;
    } const cases[] = {
        {{}, {960, 720}},
        {{.scale = 2}, {640, 480}},
        {{.scale = 4, .squarePixels = true}, {1280, 800}},
        {{.squarePixels = true}, {960, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.width);
        EXPECT_EQ(initialWindowSize(c.options), c.expected);
    }
}

// For 1000 by 500 the width is 500 * 4 / 3 = 666.67, rounded to 667, and the left bar of 166.5 is
// cut to 166. Square pixels take whole multiples of 320 by 200, 3 in 1000 by 700, but shrink to
// half size in 160 by 200.
TEST(WindowLayout, PictureRect) {
    struct Case {
        const char* name;
        PixelSize output;
        bool squarePixels;
        PixelRect expected;
    } const cases[] = {
        {"4:3 fills 4:3", {960, 720}, false, {0, 0, 960, 720}},
        {"bars at the sides", {1920, 1080}, false, {240, 0, 1440, 1080}},
        {"bars above and below", {1280, 1024}, false, {0, 32, 1280, 960}},
        {"sizes round to nearest", {1000, 500}, false, {166, 0, 667, 500}},
        {"whole multiples only", {1000, 700}, true, {20, 50, 960, 600}},
        {"square fills 16:10", {640, 400}, true, {0, 0, 640, 400}},
        {"too small for one per pixel", {160, 200}, true, {0, 50, 160, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pictureRect(c.output, c.squarePixels), c.expected);
    }
}

}  // namespace
