#include <gtest/gtest.h>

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

TEST(Modes, DefaultPalettes) {
    const Palette& sixteen = defaultPalette16();
    EXPECT_EQ(sixteen[0], (Rgb6{0, 0, 0}));
    EXPECT_EQ(sixteen[1], (Rgb6{0, 0, 42}));
    EXPECT_EQ(sixteen[2], (Rgb6{0, 42, 0}));
    EXPECT_EQ(sixteen[5], (Rgb6{42, 0, 42}));
    EXPECT_EQ(sixteen[6], (Rgb6{42, 21, 0}));
    EXPECT_EQ(sixteen[15], (Rgb6{63, 63, 63}));
    const Palette& full = defaultPalette256();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(full[static_cast<std::size_t>(i)], sixteen[static_cast<std::size_t>(i)]);
    EXPECT_EQ(full[31], (Rgb6{63, 63, 63}));
    EXPECT_EQ(full[32], (Rgb6{0, 0, 63}));
    EXPECT_EQ(full[40], (Rgb6{63, 0, 0}));
    EXPECT_EQ(full[247], (Rgb6{11, 12, 16}));
    EXPECT_EQ(full[255], (Rgb6{0, 0, 0}));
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
