#include <gtest/gtest.h>

#include <algorithm>

#include "screen/default_palettes.h"
#include "tests/support/headless_screen.h"

TEST(Modes, SwitchingClearsAndRestoresDefaultsSelectingTheSameChangesNothing) {
    HeadlessScreen s;
    s.screen.setPixel(5, 5, 9);
    s.screen.setTextColour(3);
    s.screen.moveTextCursor(7, 9);
    s.screen.selectMode(DisplayMode::Mode16Paged);
    EXPECT_EQ(s.screen.getPixel(5, 5), 9);
    EXPECT_EQ(s.screen.textColour(), 3);

    s.screen.selectMode(DisplayMode::Mode256);
    EXPECT_EQ(s.screen.getPixel(5, 5), 0);
    EXPECT_EQ(s.screen.textColour(), 15);
    EXPECT_EQ(s.screen.textRow(), 1);
    EXPECT_EQ(s.screen.textColumn(), 1);
    EXPECT_EQ(s.screen.palette(), defaultPalette256());
    s.screen.setPaletteEntry(200, 1 + 256 * 2 + 65536 * 3);
    EXPECT_EQ(s.screen.palette()[200], (Rgb6{1, 2, 3}));
}

// The sixteen colours by their rule: bit 0 blue, bit 1 green, bit 2 red at two thirds, bit 3 a
// third more of each; brown (6) is dark yellow with half its green.
TEST(Modes, TheSixteenColoursFollowTheirRule) {
    const Palette& sixteen = defaultPalette16();
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const int bright = (i & 8) ? 21 : 0;
        const auto level = [&](int bit) { return static_cast<std::uint8_t>(((i & bit) ? 42 : 0) + bright); };
        Rgb6 expected{level(4), level(2), level(1)};
        if (i == 6) expected.green = 21;
        EXPECT_EQ(sixteen[static_cast<std::size_t>(i)], expected);
    }
}

// 256 colours: the sixteen, sixteen greys rising from black to white, nine rings of 24 hues, each
// ring spanning its own low and high level, then black.
TEST(Modes, The256ColoursAreTheSixteenGreysHueRingsAndBlack) {
    const Palette& full = defaultPalette256();
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(full[i], defaultPalette16()[i]);
    for (std::size_t i = 16; i < 32; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(full[i].red, full[i].green);
        EXPECT_EQ(full[i].green, full[i].blue);
        if (i > 16) {
            EXPECT_GT(full[i].red, full[i - 1].red);
        }
    }
    EXPECT_EQ(full[16], (Rgb6{0, 0, 0}));
    EXPECT_EQ(full[31], (Rgb6{63, 63, 63}));
    const int highs[9] = {63, 63, 63, 28, 28, 28, 16, 16, 16};
    for (std::size_t ring = 0; ring < 9; ++ring) {
        SCOPED_TRACE(ring);
        const std::size_t first = 32 + ring * 24;
        // Blue, red and green lead at a third of the way round each.
        EXPECT_EQ(full[first].blue, highs[ring]);
        EXPECT_EQ(full[first + 8].red, highs[ring]);
        EXPECT_EQ(full[first + 16].green, highs[ring]);
        for (std::size_t hue = 0; hue < 24; ++hue) {
            const Rgb6 c = full[first + hue];
            EXPECT_EQ(std::max({c.red, c.green, c.blue}), highs[ring]) << "hue " << hue;
            EXPECT_EQ(std::min({c.red, c.green, c.blue}), full[first].red) << "hue " << hue;
        }
    }
    for (std::size_t i = 248; i < 256; ++i) EXPECT_EQ(full[i], (Rgb6{0, 0, 0}));
}

TEST(Pages, Mode16DrawsOnTheHiddenPageUntilShowPage) {
    HeadlessScreen s;
    s.screen.setPixel(10, 10, 4);
    EXPECT_EQ(s.screen.visiblePicture().at(10, 10), 0);
    s.screen.showPage();
    EXPECT_EQ(s.screen.visiblePicture().at(10, 10), 4);
    s.screen.clearScreen();
    EXPECT_EQ(s.screen.visiblePicture().at(10, 10), 4);

    HeadlessScreen direct{DisplayMode::Mode256};
    direct.screen.setPixel(10, 10, 200);
    EXPECT_EQ(direct.screen.visiblePicture().at(10, 10), 200);
}
