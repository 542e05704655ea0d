/*
 * Checks what the editor draws. The marker tests call drawWaveMarker directly and compare the
 * page, pixel for pixel, with one built from known corners, or look at single dots. The frame
 * tests go through startTest and runEditor with scripts whose waits move the clock, and then look
 * for ink in the rows of text.
 */
#include <gtest/gtest.h>

#include "common/clock.h"
#include "editor/editor.h"
#include "editor/start_test.h"
#include "tests/support/headless_screen.h"
#include "tests/support/wave_sets.h"

namespace {

struct Corner {
    int x, y;
};

// The wedge drawn from whole-pixel points: centre to both sides, tip to both sides, then the dot.
PixelPage expectedMarker(Corner centre, Corner left, Corner right, Corner tip, int dot) {
    HeadlessScreen s;
    s.screen.drawLine(centre.x, centre.y, left.x, left.y, 15);
    s.screen.drawLine(centre.x, centre.y, right.x, right.y, 15);
    s.screen.drawLine(tip.x, tip.y, right.x, right.y, 15);
    s.screen.drawLine(tip.x, tip.y, left.x, left.y, 15);
    // Comes last, since two of the lines start on this pixel and would cover the dot.
    s.screen.setPixel(centre.x, centre.y, dot);
    return s.screen.drawingPage();
}

WaveSet oneWave(float angle, float size) {
    return makeWaves({{160, 100, angle, size, 5}});
}

// Rows count from 1 and are 8 pixels high, so row 22 is y 168 to 175. Only colour 5, that of the
// text, counts as ink.
int inkInTextRow(const Screen& screen, int row) {
    int ink = 0;
    for (int y = (row - 1) * 8; y < row * 8; ++y) {
        for (int x = 0; x < 320; ++x) ink += screen.visiblePicture().at(x, y) == 5;
    }
    return ink;
}

}  // namespace

TEST(WaveMarker, IsAWedgeOpeningTowardsTheWavesDirection) {
    struct Case {
        const char* name;
        float angle, size;
        Corner left, right, tip;
    };
    // At angle 90 and size 50 the tip lies 50 above the centre. The sides lie at 45 degrees to it,
    // 50 * 0.707 = 35 across and up: (125, 65) and (195, 65). A negative size mirrors all three
    // points through the centre, which also swaps left and right.
    const Case cases[] = {
        {"angle 90 opens upward", 90, 50, {125, 65}, {195, 65}, {160, 50}},
        {"angle 0 opens to the left", 0, 50, {125, 135}, {125, 65}, {110, 100}},
        {"angle 95 has turned clockwise", 95, 50, {128, 62}, {198, 68}, {164, 50}},
        {"negative size lies on the other side", 90, -50, {195, 135}, {125, 135}, {160, 150}},
        {"angle 450 draws like 90", 450, 50, {125, 65}, {195, 65}, {160, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessScreen s;
        drawWaveMarker(s.screen, oneWave(c.angle, c.size), 1);
        // Dot colour 2 marks the current wave; another wave's dot is 1.
        EXPECT_EQ(s.screen.drawingPage(), expectedMarker({160, 100}, c.left, c.right, c.tip, 2));
    }
}

TEST(WaveMarker, SizeZeroIsTheCentreDotAlone) {
    HeadlessScreen s;
    WaveSet waves = oneWave(90, 0);
    drawWaveMarker(s.screen, waves, 1);
    EXPECT_EQ(countPixels(s.screen, 2), 1);
    // The page has 320 * 200 = 64,000 pixels, so all but the dot are untouched.
    EXPECT_EQ(countPixels(s.screen, 0), 63999);
    waves.currentWave = 2;
    drawWaveMarker(s.screen, waves, 1);
    EXPECT_EQ(s.screen.getPixel(160, 100), 1);
}

TEST(WaveMarker, TheHighestSlotOnACentreSetsItsDot) {
    HeadlessScreen s;
    WaveSet waves = makeWaves({{160, 100, 90, 50, 5}, {160, 100, 200, 30, 5}});
    waves.currentWave = 1;
    // Drawn in rising order, so slot 2 sets the shared pixel last.
    for (std::size_t slot = 1; slot <= 2; ++slot) drawWaveMarker(s.screen, waves, slot);
    EXPECT_EQ(s.screen.getPixel(160, 100), 1);  // the current wave lies under the other's blue dot
}

TEST(EditorFrame, ShowsTheWavelengthAndTheTitleTextsForThreeSeconds) {
    struct Case {
        const char* name;
        const char* script;
        double clockStart;
        bool title, help;
    };
    // 86390 is ten seconds before midnight. Five seconds on, the texts are gone; ten more bring
    // the clock round to about 5, less than at the start, and both are expected again.
    const Case cases[] = {
        {"first frame", "<esc>", noonSeconds, true, true},
        {"after three seconds", "<wait 3> <idle> <esc>", noonSeconds, false, false},
        // The two texts read the clock apart, so at the boundary the first may show alone.
        {"the boundary between the two readings", "<wait 2.96> <idle> <esc>", noonSeconds, true, false},
        {"gone before midnight", "<wait 5> <idle> <esc>", 86390, false, false},
        {"back after midnight", "<wait 5> <idle> <wait 10> <idle> <esc>", 86390, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessScreen s{DisplayMode::Mode16Paged, c.script, c.clockStart};
        WaveSet waves;
        EditorState editor;
        startTest(s.screen, waves, editor);
        runEditor(s.screen, waves, editor);
        EXPECT_GT(inkInTextRow(s.screen, 1), 0);
        EXPECT_EQ(inkInTextRow(s.screen, 22) > 0, c.title);
        EXPECT_EQ(inkInTextRow(s.screen, 23) > 0, c.help);
    }
}

TEST(EditorFrame, TheNumberAtTheTopIsTheCurrentWavesWavelength) {
    HeadlessScreen expected;
    expected.screen.setTextColour(5);
    // 5.5 is the default 5 and one b on the second wave. The first wave still has 5, so showing
    // the wrong wave would be noticed.
    expected.screen.printNumber(5.5F);
    HeadlessScreen s{DisplayMode::Mode16Paged, "<space> y b <idle> <esc>"};
    WaveSet waves;
    EditorState editor;
    startTest(s.screen, waves, editor);
    runEditor(s.screen, waves, editor);
    const PageArea topRow{0, 0, 320, 8};
    s.screen.showPage();
    EXPECT_EQ(asciiPicture(s.screen, topRow), asciiPicture(expected.screen, topRow));
}
