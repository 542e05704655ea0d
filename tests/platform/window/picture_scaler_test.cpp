#include "platform/window/picture_scaler.h"

#include "platform/window/changed_boxes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Starts with index 0 everywhere and an all-black palette, so a test sets only the pixels and
// colours it looks for.
struct Scene {
    PixelPage pixels{};
    Palette palette{};
};

// Red and green are widened to 32 bits before they are shifted, and alpha is full, as in each
// pixel the scaler writes.
std::uint32_t argb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return 0xFF000000u | std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
}

// The buffer is prefilled with a value whose alpha is not 0xFF. A pixel the scaler skipped can
// therefore never equal an expected colour, not even black.
std::vector<std::uint32_t> scaledOf(const Picture& picture, PixelSize size, PixelRect area,
                                    Scaling scaling = Scaling::nearest) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width * size.height), 0x12345678u);
    writeScaled(picture, scaling, {pixels.data(), size.width * 4, size, area});
    return pixels;
}

// One output pixel for each picture pixel, so indices into the result are the same as into the
// page.
std::vector<std::uint32_t> argbOf(const Picture& picture) {
    return scaledOf(picture, {screenWidth, screenHeight}, {0, 0, screenWidth, screenHeight});
}

// Six-bit levels must reach the full eight-bit range: 63 becomes 255, not 252. The expected values
// equal four times the level plus a sixteenth of it, so 32 gives 128 + 2 = 0x82 and 16 gives 64 +
// 1 = 0x41.
TEST(PictureScaler, WidensLevelsThroughThePalette) {
    Scene scene;
    scene.palette[3] = {63, 32, 1};
    scene.palette[200] = {0, 63, 16};
    scene.pixels[0] = 3;
    scene.pixels[screenWidth * screenHeight - 1] = 200;
    const std::vector<std::uint32_t> argb = argbOf({DisplayMode::Mode256, scene.pixels, scene.palette});
    EXPECT_EQ(argb.front(), 0xFFFF8204u);
    EXPECT_EQ(argb.back(), 0xFF00FF41u);
    EXPECT_EQ(argb[1], 0xFF000000u);
}

// Index 18 is 0x12, whose low four bits are 2, so the pixel is white. Red would mean that the
// whole byte was looked up.
TEST(PictureScaler, SixteenColoursUseTheLowFourBits) {
    Scene scene;
    scene.palette[2] = {63, 63, 63};
    scene.palette[18] = {63, 0, 0};
    scene.pixels[5] = 18;
    EXPECT_EQ(argbOf({DisplayMode::Mode16Paged, scene.pixels, scene.palette})[5], 0xFFFFFFFFu);
}

// Output row 12 is 2 rows into the area and 2 / 2.4 lies in picture row 0, while row 13 gives 3 /
// 2.4 = 1.25, the black row 1. The lit corners at both ends catch an area that is shifted or one
// pixel short.
TEST(PictureScaler, ScalesNearestNeighbourIntoTheLetterboxAndBlacksTheRest) {
    Scene scene;
    scene.palette[1] = {63, 63, 63};
    scene.pixels[0] = 1;                               // top left
    scene.pixels[screenWidth * screenHeight - 1] = 1;  // bottom right
    // 640 x 480 inside a 700 x 500 output: each picture pixel 2 wide and 2.4 tall.
    const PixelSize size{700, 500};
    const PixelRect picture{30, 10, 640, 480};
    const std::vector<std::uint32_t> out = scaledOf({DisplayMode::Mode256, scene.pixels, scene.palette}, size, picture);
    const auto at = [&](int x, int y) { return out[static_cast<std::size_t>(y * size.width + x)]; };
    const std::uint32_t white = argb(255, 255, 255), black = argb(0, 0, 0);
    EXPECT_EQ(at(30, 10), white);
    EXPECT_EQ(at(31, 12), white);
    EXPECT_EQ(at(32, 10), black);
    EXPECT_EQ(at(30, 13), black);
    EXPECT_EQ(at(669, 489), white);
    EXPECT_EQ(at(668, 488), white);
    EXPECT_EQ(at(667, 489), black);
    // The outer corners, and points one pixel outside each of the four edges: columns 29 and 670,
    // rows 9 and 490.
    for (const auto& [x, y] : {std::pair{0, 0}, {29, 200}, {670, 200}, {699, 499}, {300, 9}, {300, 490}}) {
        EXPECT_EQ(at(x, y), black) << x << ", " << y;
    }
}

// The share is how much of 256 the output pixel takes from the picture pixel in first; the rest
// comes from the next one. With 5 pixels on 18 the first boundary lies at 3.6, so output 3 takes
// 0.6 * 256 = 154 of pixel 0, and the second at 7.2 gives output 7 a share of 51. A share of 256
// means no blending.
TEST(PictureScaler, SampleAxis) {
    struct Case {
        const char* name;
        int picture, output;
        Scaling scaling;
        std::vector<int> first, share;
    } const cases[] = {
        {"whole multiple: no blending", 2, 6, Scaling::sharp, {0, 0, 0, 1, 1, 1}, {256, 256, 256, 256, 256, 256}},
        {"1.5 per pixel: one blended between", 2, 3, Scaling::sharp, {0, 0, 1}, {256, 128, 256}},
        {"3.6 per pixel as at 720 rows",
         5,
         18,
         Scaling::sharp,
         {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4},
         {256, 256, 256, 154, 256, 256, 256, 51, 256, 256, 205, 256, 256, 256, 102, 256, 256, 256}},
        {"nearest: the pixel under the edge",
         5,
         18,
         Scaling::nearest,
         {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4},
         std::vector<int>(18, 256)},
        {"shrinking is nearest", 4, 3, Scaling::sharp, {0, 1, 2}, {256, 256, 256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisSamples samples = sampleAxis(c.picture, c.output, c.scaling);
        EXPECT_EQ(samples.first, c.first);
        EXPECT_EQ(samples.share, c.share);
    }
}

// Every picture row gets the same total weight, 3.6 output rows at 720, and only a row across a
// boundary mixes two colours: with nearest, rows would be 3 or 4 tall.
TEST(PictureScaler, SharpRowsAreEquallyTallAndBlendOnlyAtBoundaries) {
    Scene scene;
    scene.palette[1] = {63, 63, 63};
    // Lights only the first pixel of every other row, so one output column shows the heights and
    // the columns beside it show any bleeding across.
    for (int y = 0; y < screenHeight; y += 2) scene.pixels[static_cast<std::size_t>(y * screenWidth)] = 1;
    const PixelSize size{960, 720};
    const std::vector<std::uint32_t> out =
        scaledOf({DisplayMode::Mode256, scene.pixels, scene.palette}, size, {0, 0, 960, 720}, Scaling::sharp);
    // Adds up brightness in units of a full white row, so a blended row counts by its share.
    double white = 0;
    int mixed = 0;
    for (int y = 0; y < size.height; ++y) {
        const std::uint32_t pixel = out[static_cast<std::size_t>(y * size.width)];
        const int level = static_cast<int>(pixel & 0xFF);
        // Blending white with black must stay grey, with all three channels equal.
        EXPECT_EQ(pixel, argb(static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level),
                              static_cast<std::uint8_t>(level)));
        white += level / 255.0;
        if (level != 0 && level != 255) ++mixed;
        // The three columns of the first picture column are alike; the fourth is the next column's.
        EXPECT_EQ(out[static_cast<std::size_t>(y * size.width + 2)], pixel);
        EXPECT_EQ(out[static_cast<std::size_t>(y * size.width + 3)], argb(0, 0, 0));
    }
    // A hundred lit rows of 3.6 each make 360; the tolerance takes up the rounding of shares and
    // levels.
    EXPECT_NEAR(white, 100 * 3.6, 0.5);
    // Of the 199 boundaries between 200 rows, the 39 after every fifth row fall on a whole output
    // row, which leaves 160.
    EXPECT_EQ(mixed, 160);  // every boundary but those on a whole row (one in five)
}

// The scaler takes shortcuts (a whole factor across, rows cached and copied); each output pixel
// must still be the one the samples describe: the columns of a row blended, then the two rows.
TEST(PictureScaler, EveryWidthAndHeightGivesThePixelsTheSamplesDescribe) {
    Scene scene;
    for (std::size_t i = 0; i < scene.palette.size(); ++i) {
        scene.palette[i] = {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(i * 7 % 64),
                            static_cast<std::uint8_t>(i * 13 % 64)};
    }
    // Pixels next to each other, across or down, get different colours, so taking the wrong
    // neighbour changes the result.
    for (std::size_t i = 0; i < scene.pixels.size(); ++i) scene.pixels[i] = static_cast<std::uint8_t>(i * 31 % 251);
    const Picture picture{DisplayMode::Mode256, scene.pixels, scene.palette};
    const auto colour = [&](int x, int y) {
        const Rgb6 c = scene.palette[scene.pixels[static_cast<std::size_t>(y * screenWidth + x)]];
        return argb(widenLevel(c.red), widenLevel(c.green), widenLevel(c.blue));
    };
    // share of 256 of a, the rest of b, each channel rounded to nearest
    const auto mix = [](std::uint32_t a, std::uint32_t b, int share) {
        // Alpha is set outright, because the shifts below visit only the three colour channels.
        std::uint32_t mixed = 0xFF000000u;
        for (const int shift : {0, 8, 16}) {
            const std::uint32_t ca = a >> shift & 0xFF, cb = b >> shift & 0xFF;
            mixed |= ((ca * std::uint32_t(share) + cb * std::uint32_t(256 - share) + 128) >> 8) << shift;
        }
        return mixed;
    };
    for (const Scaling scaling : {Scaling::nearest, Scaling::sharp}) {
        // Whole factors both ways, a whole factor across with 3.6 down, an uneven size in both
        // directions, and one smaller than the picture.
        for (const PixelSize area : {PixelSize{320, 200}, PixelSize{640, 400}, PixelSize{960, 600}, PixelSize{960, 720},
                                     PixelSize{1280, 800}, PixelSize{1000, 613}, PixelSize{160, 100}}) {
            SCOPED_TRACE(testing::Message() << area.width << " x " << area.height);
            // The border of 3 and 2 pixels makes the output wider than the area, so mixing up the
            // two widths or forgetting the offset shows.
            const PixelSize size{area.width + 6, area.height + 4};
            const std::vector<std::uint32_t> out = scaledOf(picture, size, {3, 2, area.width, area.height}, scaling);
            const AxisSamples columns = sampleAxis(screenWidth, area.width, scaling);
            const AxisSamples rows = sampleAxis(screenHeight, area.height, scaling);
            const auto across = [&](int x, int y) {
                const int first = columns.first[std::size_t(x)], share = columns.share[std::size_t(x)];
                // A full share must not look at first + 1: in the last column that is the start of
                // the next row, and in the last row it lies beyond the page.
                return share == 256 ? colour(first, y) : mix(colour(first, y), colour(first + 1, y), share);
            };
            for (int y = 0; y < area.height; ++y) {
                const int first = rows.first[std::size_t(y)], share = rows.share[std::size_t(y)];
                for (int x = 0; x < area.width; ++x) {
                    // The order matters, since each blend rounds: blending down first and then
                    // across can differ by one level.
                    const std::uint32_t expected =
                        share == 256 ? across(x, first) : mix(across(x, first), across(x, first + 1), share);
                    // Stops at the first wrong pixel, as one mistake could otherwise print up to a
                    // million lines.
                    ASSERT_EQ(out[std::size_t((y + 2) * size.width + x + 3)], expected) << x << ", " << y;
                }
            }
        }
    }
}

// A window that showed one picture and is given only the boxes where the next one differs holds
// what drawing the next one whole gives, however the picture's pixels fall on the window's: a
// blended column or row at a box's edge shows a pixel of the box and one outside it.
TEST(PictureScaler, ChangedBoxesDrawnOverTheLastPictureGiveTheNextOne) {
    Scene before;
    for (std::size_t i = 0; i < before.palette.size(); ++i) {
        before.palette[i] = {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(i * 5 % 64), 9};
    }
    for (std::size_t i = 0; i < before.pixels.size(); ++i) before.pixels[i] = static_cast<std::uint8_t>(i * 7 % 253);
    // The palette stays the same on purpose. changedBoxes is given only the pixels, so a changed
    // colour would lie in no box.
    Scene after = before;
    // A letter's cell moved, a pixel at each corner, and a column at the right edge.
    for (int y = 64; y < 80; ++y) {
        // Flipping bits with a nonzero mask is certain to change every pixel of the cell.
        for (int x = 100; x < 108; ++x) after.pixels[static_cast<std::size_t>(y * screenWidth + x)] ^= 0x55;
    }
    for (const int at : {0, screenWidth - 1, (screenHeight - 1) * screenWidth, screenWidth * screenHeight - 1}) {
        after.pixels[static_cast<std::size_t>(at)] = 250;
    }
    for (int y = 30; y < 150; ++y) after.pixels[static_cast<std::size_t>(y * screenWidth + screenWidth - 3)] = 1;
    const Picture first{DisplayMode::Mode256, before.pixels, before.palette};
    const Picture next{DisplayMode::Mode256, after.pixels, after.palette};
    const std::vector<PixelRect> boxes = changedBoxes(after.pixels, before.pixels);
    for (const Scaling scaling : {Scaling::nearest, Scaling::sharp}) {
        for (const PixelSize area :
             {PixelSize{320, 200}, PixelSize{960, 720}, PixelSize{1000, 613}, PixelSize{160, 100}}) {
            SCOPED_TRACE(testing::Message() << area.width << " x " << area.height);
            const PixelSize size{area.width + 6, area.height + 4};
            // The window starts out with the whole earlier picture, so whatever the boxes fail to
            // cover keeps old colours and fails the comparison.
            std::vector<std::uint32_t> window = scaledOf(first, size, {3, 2, area.width, area.height}, scaling);
            const ScaledTarget target{window.data(), size.width * 4, size, {3, 2, area.width, area.height}};
            const std::vector<PixelRect> written = writeScaledBoxes(next, scaling, target, boxes);
            EXPECT_EQ(window, scaledOf(next, size, {3, 2, area.width, area.height}, scaling));
            ASSERT_EQ(written.size(), boxes.size());
            // One rectangle comes back for each box, in output coordinates, and it must stay
            // inside the picture's area: at the picture's corners a box widened for blending could
            // otherwise reach into the border.
            for (const PixelRect& rect : written) {
                EXPECT_TRUE(rect.x >= 3 && rect.y >= 2 && rect.x + rect.width <= 3 + area.width &&
                            rect.y + rect.height <= 2 + area.height);
            }
        }
    }
}

// The 3D view steps one colour, its background's, at every poll: the window is drawn again where
// that colour is, and ends as the new picture drawn whole. In sixteen colours an index shows its
// low four bits' colour, so a change of one entry recolours every index that shares them.
TEST(PictureScaler, RecolouredBoxesDrawnOverTheLastPictureGiveTheNextOne) {
    struct Case {
        const char* what;
        DisplayMode mode;
        std::size_t entry;  // the palette entry that changes
        std::vector<std::size_t> recoloured;
    };
    const std::vector<Case> cases = {{"256 colours", DisplayMode::Mode256, 254, {254}},
                                     {"16 colours",
                                      DisplayMode::Mode16Paged,
                                      14,
                                      {14, 30, 46, 62, 78, 94, 110, 126, 142, 158, 174, 190, 206, 222, 238, 254}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene before;
        for (std::size_t i = 0; i < before.palette.size(); ++i) {
            before.palette[i] = {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(i * 3 % 64), 40};
        }
        // Index 254 in a margin and a few scattered pixels; the rest never holds it, nor 14 in sixteen colours.
        for (std::size_t i = 0; i < before.pixels.size(); ++i) {
            before.pixels[i] = static_cast<std::uint8_t>(i * 7 % 253 & (c.mode == DisplayMode::Mode256 ? 0xFF : 0xF1));
        }
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < 37; ++x) before.pixels[static_cast<std::size_t>(y * screenWidth + x)] = 254;
        }
        for (const int at : {5000, 33333, 63999}) before.pixels[static_cast<std::size_t>(at)] = 254;
        Scene after = before;
        after.palette[c.entry] = {1, 2, 3};
        const Picture first{c.mode, before.pixels, before.palette};
        const Picture next{c.mode, after.pixels, after.palette};
        const std::bitset<256> recoloured = recolouredIndices(next, first);
        std::vector<std::size_t> listed;
        for (std::size_t i = 0; i < recoloured.size(); ++i) {
            if (recoloured[i]) listed.push_back(i);
        }
        EXPECT_EQ(listed, c.recoloured);
        const std::vector<PixelRect> boxes = changedBoxes(after.pixels, before.pixels, recoloured);
        EXPECT_EQ(boxes.size(), 4u);  // the margin, and a tile for each scattered pixel
        for (const Scaling scaling : {Scaling::nearest, Scaling::sharp}) {
            for (const PixelSize area : {PixelSize{960, 720}, PixelSize{1440, 1080}, PixelSize{1000, 613}}) {
                SCOPED_TRACE(testing::Message() << area.width << " x " << area.height);
                const PixelSize size{area.width + 6, area.height + 4};
                std::vector<std::uint32_t> window = scaledOf(first, size, {3, 2, area.width, area.height}, scaling);
                const ScaledTarget target{window.data(), size.width * 4, size, {3, 2, area.width, area.height}};
                static_cast<void>(writeScaledBoxes(next, scaling, target, boxes));
                EXPECT_EQ(window, scaledOf(next, size, {3, 2, area.width, area.height}, scaling));
            }
        }
    }
}

}  // namespace
