/*
 * Checks the first window's size and the picture's place inside an output, at 4:3 or with square
 * pixels. Both tests are tables of pure calculations.
 */
#include "platform/window/window_layout.h"

#include <gtest/gtest.h>

#include <ostream>

// Both printers stand outside the unnamed namespace, where GoogleTest can find them by argument
// type; the one for PixelRect is also declared and used by guide_strip_test.cpp.
void PrintTo(const PixelSize& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}
void PrintTo(const PixelRect& rect, std::ostream* out) {
    *out << rect.width << " x " << rect.height << " at " << rect.x << ", " << rect.y;
}

namespace {

// A size that exceeds the room shrinks with its shape kept: scale 5 asks for 1600 x 1200, and 1050
// rows allow 1400 columns. The 320 x 240 minimum holds even in a smaller room.
TEST(WindowLayout, InitialWindowSize) {
    struct Case {
        const char* name;
        WindowOptions options;
        PixelSize room;
        PixelSize expected;
    } const cases[] = {
        {"default", {}, {1920, 1080}, {960, 720}},
        {"scale 2", {.scale = 2}, {1920, 1080}, {640, 480}},
        {"square pixels", {.scale = 4, .squarePixels = true}, {1920, 1080}, {1280, 800}},
        {"default square", {.squarePixels = true}, {1920, 1080}, {960, 600}},
        {"scale 5 on 1080 rows less a frame: 4:3 kept", {.scale = 5}, {1920, 1050}, {1400, 1050}},
        {"too wide for the room", {.scale = 6}, {1280, 1024}, {1280, 960}},
        {"square pixels shrink as 16:10", {.scale = 5, .squarePixels = true}, {1366, 740}, {1184, 740}},
        {"never below one per pixel", {}, {300, 200}, {320, 240}},
        {"just fits", {.scale = 4}, {1280, 960}, {1280, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(initialWindowSize(c.options, c.room), c.expected);
    }
}

// At 1000 x 500 the width 666.67 rounds to 667 and the left bar of 166.5 is cut to 166. Square
// pixels use the largest whole factor that fits both ways, 3 at 1000 x 700; below one per pixel
// the picture shrinks to fit instead.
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
