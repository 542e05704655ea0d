/*
 * Runs both titles against scripted keys and checks the pixels they leave. The script decides when
 * a title ends, so the number of polls answered shows how long it waited or how many frames it
 * drew.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/headless_screen.h"
#include "titles/titles.h"

namespace {

// The rows of a column whose colour is not 0, as first..last.
std::pair<int, int> extentOfColumn(const Screen& screen, int x) {
    // Both stay -1 for a column that is all 0.
    int first = -1, last = -1;
    for (int y = 0; y < 200; ++y) {
        if (screen.getPixel(x, y) == 0) continue;
        if (first < 0) first = y;
        last = y;
    }
    return {first, last};
}

}  // namespace

TEST(OpeningTitle, RibbonColumnsAverageWithHalfPixelSteps) {
    HeadlessScreen s{DisplayMode::Mode16Paged, "x"};
    showOpeningTitle(s.screen);
    struct Pixel {
        int y, colour;
    };
    // Row 52 takes band steps 3, 4 and 5, as 51.5 and 52.5 both round to 52: 0 becomes 2, then 3,
    // then 4. Row 53 takes only step 6 and gets 3.
    for (const Pixel p : {Pixel{50, 0}, {51, 1}, {52, 4}, {53, 3}, {54, 8}, {82, 58}, {83, 30}, {112, 2}, {113, 0}}) {
        EXPECT_EQ(s.screen.getPixel(0, p.y), p.colour) << "row " << p.y;
    }
    EXPECT_EQ(extentOfColumn(s.screen, 0), (std::pair{51, 112}));
    // The ribbon's sine is near its top at column 80 and its bottom at column 240, which moves the
    // extent 50 rows down and up.
    EXPECT_EQ(extentOfColumn(s.screen, 80), (std::pair{101, 162}));
    EXPECT_EQ(extentOfColumn(s.screen, 240), (std::pair{1, 62}));
    EXPECT_EQ(s.screen.palette()[63], (Rgb6{63, 0, 0}));
    EXPECT_EQ(s.screen.palette()[1], (Rgb6{1, 0, 0}));
    // The words stand in row 12 from column 14, in colour 63, before the ribbon is drawn over them:
    // blending only averages, so every pixel of their glyphs stays lit, and those the ribbon misses
    // keep the full 63.
    HeadlessScreen words{DisplayMode::Mode256};
    words.screen.moveTextCursor(12, 14);
    words.screen.setTextColour(63);
    words.screen.printLine("Wave simulator");
    int glyphPixels = 0, lit = 0, untouched = 0;
    // Text row 12 starts at pixel row (12 - 1) * 8 = 88, column 14 at 104, and 14 characters of 8
    // pixels end at 215.
    for (int y = 88; y <= 95; ++y) {
        for (int x = 104; x <= 215; ++x) {
            if (words.screen.getPixel(x, y) != 63) continue;
            ++glyphPixels;
            lit += s.screen.getPixel(x, y) != 0;
            untouched += s.screen.getPixel(x, y) == 63;
        }
    }
    EXPECT_EQ(glyphPixels, 263);
    // The count over the whole screen shows that the box misses no glyph pixel.
    EXPECT_EQ(glyphPixels, countPixels(words.screen, 63));
    EXPECT_EQ(lit, glyphPixels);
    EXPECT_EQ(untouched, 98);  // the other 165 of the 263 lie under the ribbon
}

TEST(OpeningTitle, WaitsForAKeyTypedWhileDrawing) {
    HeadlessScreen s{DisplayMode::Mode16Paged, "<idle>*5 x"};
    showOpeningTitle(s.screen);
    EXPECT_EQ(s.platform.pollsAnswered(), 6);
}

TEST(ClosingTitle, PhaseRisesByThreeAndFallsBackToOne) {
    float phase = 0;
    std::vector<float> seen;
    for (int frame = 0; frame < 245; ++frame) seen.push_back(phase = nextClosingPhase(phase));
    EXPECT_EQ(seen[0], 3);
    EXPECT_EQ(seen[119], 360);
    EXPECT_EQ(seen[120], 1);
    // The second round runs 1, 4, ... 358, and 361 would be too high, so 360 comes only in the
    // first round.
    EXPECT_EQ(seen[239], 358);
    EXPECT_EQ(seen[240], 1);
}

TEST(ClosingTitle, TheFirstFrameRidesTheSineWave) {
    HeadlessScreen s{DisplayMode::Mode16Paged, "x"};
    showClosingTitle(s.screen);
    EXPECT_EQ(s.platform.pollsAnswered(), 1);
    // The first character stands at 360 / 27 - 3 = 10.3 degrees: 7 * sin + 10 = 11.3, so row 11.
    const int rows[27] = {11, 13, 14, 15, 16, 17, 17, 17, 16, 15, 14, 13, 11, 9,
                          8,  6,  5,  4,  3,  3,  3,  4,  4,  5,  7,  8,  10};
    const std::string_view text = "Wave interference simulator";
    for (int i = 0; i < 27; ++i) {
        HeadlessScreen glyph;
        glyph.screen.moveTextCursor(rows[i], i + 8);
        glyph.screen.printLine(text.substr(static_cast<std::size_t>(i), 1));
        const PageArea cell{(i + 7) * 8, (rows[i] - 1) * 8, 8, 8};
        EXPECT_EQ(asciiPicture(s.screen, cell), asciiPicture(glyph.screen, cell)) << "character " << i + 1;
    }
    s.screen.showPage();
}

TEST(ClosingTitle, RunsFrameAfterFrameUntilAnyKey) {
    HeadlessScreen s{DisplayMode::Mode256, "<idle>*130 <ext 72>"};
    showClosingTitle(s.screen);
    // One poll a frame: 130 idle ones and the key, enough frames to pass the phase's return to 1.
    EXPECT_EQ(s.platform.pollsAnswered(), 131);
    EXPECT_EQ(s.screen.mode(), DisplayMode::Mode16Paged);
}
