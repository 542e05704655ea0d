#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/headless_screen.h"
#include "tests/support/reference_flood_fill.h"

TEST(DrawLine, TracesFromTheSmallerXWithAThreeQuarterBias) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        std::vector<std::string> rows;
    };
    // The line steps along its longer side, y if both are equal, and the other coordinate is the
    // exact value plus 3/4, rounded down. From 0, 0 to 4, 1 the second pixel has y = 1/4 + 3/4 =
    // 1, so the line drops a row at once. Swapping the ends gives the same pixels because the
    // start is the end with the smaller x.
    const Case cases[] = {
        {"shallow, left to right", 0, 0, 4, 1, {"f....", ".ffff", "....."}},
        {"shallow, right to left", 4, 1, 0, 0, {"f....", ".ffff", "....."}},
        {"steep, traced from the smaller x", 0, 0, 1, 2, {"f....", ".f...", ".f..."}},
        {"steep going up", 0, 2, 1, 0, {".f...", ".f...", "f...."}},
        {"equal spans step along y", 0, 0, 2, 2, {"f....", ".f...", "..f.."}},
        {"a single point", 2, 1, 2, 1, {".....", "..f..", "....."}},
        {"reals round half to even", 0.5, 0.5, 2.5, 1.5, {"f....", ".f...", "..f.."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessScreen s;
        s.screen.drawLine(c.x1, c.y1, c.x2, c.y2, 15);
        EXPECT_EQ(asciiPicture(s.screen, {0, 0, 5, 3}), c.rows);
    }
}

TEST(DrawLine, ClipsToTheSamePixelsAsTheWholeLine) {
    // The visible part of a line from far off the screen is the part of the whole line that lies on
    // it: checked against a line that starts on the screen and runs along the same track.
    HeadlessScreen whole, clipped;
    whole.screen.drawLine(0, 0, 319, 99, 15);
    clipped.screen.drawLine(-319, -99, 319, 99, 15);
    HeadlessScreen reference;
    for (int k = 0; k <= 638; ++k) {
        // The bias rule in whole numbers: k * 198 / 638 + 3/4, with both parts over 4 * 638. The
        // -99 is added after the division, so no negative number is divided and truncation rounds
        // down. At k = 319 the quotient is 99 and y is 0.
        const int y = -99 + (4 * k * 198 + 3 * 638) / (4 * 638);
        reference.screen.setPixel(-319 + k, y, 15);
    }
    EXPECT_EQ(clipped.screen.drawingPage(), reference.screen.drawingPage());
    EXPECT_EQ(countPixels(whole.screen, 15), 320);
}

TEST(DrawLine, HugeCoordinatesAreSafeAndDrawOnlyTheVisiblePart) {
    // Clamped, the first runs from corner to corner, the second is one point far off to the right,
    // and the third starts at NaN, the most negative int: so shallow that only its last pixels, along
    // row 5, are on the screen.
    HeadlessScreen s;
    s.screen.drawLine(1e30, 1e30, -1e30, -1e30, 15);
    s.screen.drawLine(1e30, 5, 2e30, 5, 15);
    s.screen.drawLine(std::nan(""), 0, 5, 5, 15);
    HeadlessScreen expected;
    for (int i = 0; i < screenHeight; ++i) expected.screen.setPixel(i, i, 15);
    for (int x = 0; x <= 5; ++x) expected.screen.setPixel(x, 5, 15);
    EXPECT_EQ(s.screen.drawingPage(), expected.screen.drawingPage());
    HeadlessScreen diagonal;
    diagonal.screen.drawLine(-2e9, -2e9, 2e9, 2e9, 15);
    EXPECT_EQ(countPixels(diagonal.screen, 15), 200);
    EXPECT_EQ(diagonal.screen.getPixel(199, 199), 15);
}

TEST(DrawLine, ColourMinusOneIsTheTextColour) {
    HeadlessScreen s;
    s.screen.setTextColour(5);
    s.screen.drawLine(0, 0, 3, 0, -1);
    s.screen.fillBox(0, 2, 1, 2, -1);
    EXPECT_EQ(asciiPicture(s.screen, {0, 0, 4, 3}), (std::vector<std::string>{"5555", "....", "55.."}));
}

TEST(Pixels, RoundHalfToEvenAndDropWhatIsOffTheScreen) {
    HeadlessScreen s;
    // 81.5 and 82.5 both go to 82, and -0.5 goes to 0 and stays on the screen, while -0.6 further
    // down goes to -1 and is off it.
    s.screen.setPixel(81.5, 0, 1);
    s.screen.setPixel(82.5, 1, 2);
    s.screen.setPixel(-0.5, 2, 3);
    EXPECT_EQ(s.screen.getPixel(82, 0), 1);
    EXPECT_EQ(s.screen.getPixel(82, 1), 2);
    EXPECT_EQ(s.screen.getPixel(0, 2), 3);
    s.screen.setPixel(320, 5, 15);
    s.screen.setPixel(1e30, -1e30, 15);
    EXPECT_EQ(countPixels(s.screen, 15), 0);
    EXPECT_EQ(s.screen.getPixel(320, 5), -1);
    EXPECT_EQ(s.screen.getPixel(-0.6, 5), -1);
    EXPECT_EQ(s.screen.getPixel(std::nan(""), 5), -1);
    EXPECT_EQ(s.screen.getPixel(319.4, 199.4), 0);
}

TEST(FillBox, IncludesBothCornersInAnyOrderAndClips) {
    HeadlessScreen s;
    s.screen.fillBox(3, 2, 1, 1, 7);
    EXPECT_EQ(asciiPicture(s.screen, {0, 0, 5, 4}), (std::vector<std::string>{".....", ".777.", ".777.", "....."}));
    s.screen.fillBox(-1e30, -1e30, 1e30, 1e30, 4);
    EXPECT_EQ(countPixels(s.screen, 4), 64000);
    s.screen.fillBox(0, 0, 320, 200, 0);
    EXPECT_EQ(countPixels(s.screen, 0), 64000);
}

TEST(FloodFill, PaintsWhatTheBorderEnclosesAndStopsAtTheEdges) {
    HeadlessScreen s{DisplayMode::Mode256};
    s.screen.floodFill(1, 1, 31, -1);
    EXPECT_EQ(countPixels(s.screen, 31), 64000);

    HeadlessScreen ring;
    ring.screen.drawLine(1, 1, 5, 1, 9);
    ring.screen.drawLine(5, 1, 5, 4, 9);
    ring.screen.drawLine(5, 4, 1, 4, 9);
    ring.screen.drawLine(1, 4, 1, 1, 9);
    ring.screen.setPixel(3, 2, 4);  // paint colour inside: passed through, not a wall
    ring.screen.floodFill(2, 2, 4, 9);
    EXPECT_EQ(asciiPicture(ring.screen, {0, 0, 7, 6}),
              (std::vector<std::string>{".......", ".99999.", ".94449.", ".94449.", ".99999.", "......."}));
    ring.screen.floodFill(1, 1, 2, 9);   // starts on the border: nothing
    ring.screen.floodFill(-1, 0, 2, 9);  // starts off the screen: nothing
    EXPECT_EQ(countPixels(ring.screen, 2), 0);
    ring.screen.floodFill(0, 0, 6, 9);
    // The ring has 14 pixels and encloses 3 by 2, so the fill from outside reaches the rest.
    EXPECT_EQ(countPixels(ring.screen, 6), 64000 - 14 - 6);
}

TEST(FloodFill, MatchesAPlainBreadthFirstFillOnAMaze) {
    HeadlessScreen s;
    scatterMaze(s.screen);
    // A copy, taken before the fill, so that both fills start from the same maze.
    PixelPage expected = s.screen.drawingPage();
    fillBreadthFirst(expected, 160, 100, 5, 3);
    s.screen.floodFill(160, 100, 5, 3);
    EXPECT_EQ(s.screen.drawingPage(), expected);
}
