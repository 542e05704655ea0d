// The probe's and the ruler's readings against values worked out by hand, to the digits shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pointer/view_readings.h"

namespace {

// Two round sources 20 pixels apart with the default wavelength, 5 (lambda 31.4159).
const std::vector<GuideWave> pair = {{150, 100, 0, 400, 5}, {170, 100, 0, 400, 5}};
// The same, with lambda = 2 pi x 6.3662 = 40 = twice their distance.
const std::vector<GuideWave> halfApart = {{150, 100, 0, 400, 6.3662F}, {170, 100, 0, 400, 6.3662F}};
// Fans pointing right (the program's angle 180); the first one's back is to every point right of it.
const std::vector<GuideWave> fans = {{250, 100, 180, 400, 5}, {150, 100, 180, 400, 5}, {100, 100, 180, 400, 5}};

struct PathCase {
    const char* name;
    const std::vector<GuideWave>* waves;
    bool roundSources;
    PicturePixel at;
    const char* text;
};

// r1 = |P - S1|, r2 = |P - S2| by Pythagoras; the angle atan(along / across) from the midpoint.
const PathCase pathCases[] = {
    // On the bisector: r = sqrt(10^2 + 50^2) = 50.990 for both.
    {"bisector", &pair, true, {160, 150}, "r1 51.0 · r2 51.0 px · difference 0.0 px = 0.00 λ: loud line · angle 0.0°"},
    // (20, 30) and (0, 30) from the sources: 36.056 and 30; 6.056 / 31.416 = 0.193; atan(10 / 30) = 18.43.
    {"off the bisector", &pair, true, {170, 130}, "r1 36.1 · r2 30.0 px · difference 6.1 px = 0.19 λ · angle 18.4°"},
    // (0, 50) and (-20, 50): 50 and 53.852; 3.852 / 31.416 = 0.123; atan(-10 / 50) = -11.31.
    {"towards the first", &pair, true, {150, 150}, "r1 50.0 · r2 53.9 px · difference 3.9 px = 0.12 λ · angle -11.3°"},
    // On the line through both, beyond the second: the difference is their distance, half a lambda.
    {"quiet line",
     &halfApart,
     true,
     {200, 100},
     "r1 50.0 · r2 30.0 px · difference 20.0 px = 0.50 λ: quiet line · angle 90.0°"},
    // The fans: the first has its back to the point, so the second and third reach it.
    {"fans", &fans, false, {200, 100}, "r1 50.0 · r2 100.0 px · difference 50.0 px = 1.59 λ · angle -90.0°"},
    // Round, all three reach it equally and the first two by number are named.
    {"round", &fans, true, {200, 100}, "r1 50.0 · r2 50.0 px · difference 0.0 px = 0.00 λ: loud line"},
};

TEST(ViewReadings, PathDifferenceAndAngleAtKnownPoints) {
    for (const PathCase& c : pathCases) {
        const std::optional<PathReading> reading = pathReading(*c.waves, c.roundSources, c.at);
        ASSERT_TRUE(reading) << c.name;
        EXPECT_EQ(pathText(*reading), c.text) << c.name;
    }
}

TEST(ViewReadings, NoPathWhereFewerThanTwoWavesReach) {
    EXPECT_FALSE(pathReading({pair.front()}, true, {200, 100}));
    // Behind both fans.
    EXPECT_FALSE(pathReading(fans, false, {50, 100}));
    // Past the sizes.
    EXPECT_FALSE(pathReading({{0, 0, 0, 10, 5}, {5, 0, 0, 10, 5}}, true, {300, 190}));
}

TEST(ViewReadings, DifferentWavelengthsGivePixelsOnly) {
    const std::optional<PathReading> reading =
        pathReading({{150, 100, 0, 400, 5}, {170, 100, 0, 400, 4}}, true, {200, 100});
    ASSERT_TRUE(reading);
    EXPECT_EQ(pathText(*reading), "r1 50.0 · r2 30.0 px · difference 20.0 px · angle 90.0°");
}

TEST(ViewReadings, SteadyProbeSaysQuietWhereTheWavesCancel) {
    WaveViewFrame frame;
    const WaveViewStyle steady{WaveLook::steady, true};
    renderWaveView(halfApart, steady, 0, 320, 200, frame);
    const double loudest = loudestAmplitude(frame);
    EXPECT_NEAR(loudest, 2, 1e-3);  // the two in step somewhere on the screen
    EXPECT_EQ(viewProbeLine(halfApart, steady, frame, loudest, {200, 100}),
              "x 200 · y 100 · amplitude 0 % · quiet · r1 50.0 · r2 30.0 px · difference 20.0 px = 0.50 λ: quiet line"
              " · angle 90.0°");
    // On the bisector they arrive in step: all of the loudest.
    EXPECT_TRUE(viewProbeLine(halfApart, steady, frame, loudest, {160, 150})
                    .starts_with("x 160 · y 150 · amplitude 100 % · r1"));
}

TEST(ViewReadings, MovingProbeReadsTheFramesLevel) {
    WaveViewFrame frame;
    const WaveViewStyle still{WaveLook::still, true};
    renderWaveView(pair, still, 0, 640, 400, frame);  // a frame twice the picture's size
    const std::size_t index = std::size_t(201) * 640 + 401;
    EXPECT_TRUE(
        viewProbeLine(pair, still, frame, 0, {200, 100})
            .starts_with("x 200 · y 100 · level " + std::to_string(frame.levels[index]) + " (31 is calm) · r1"));
}

struct RulerCase {
    PicturePixel from, to;
    float wavelength;
    const char* text;
};

// sqrt(319^2 + 199^2) = 375.984 = 11.968 lambda; atan(199 / 319) = 31.958 degrees.
const RulerCase rulerCases[] = {
    {{0, 0}, {319, 199}, 5, "ruler 376.0 px = 11.97 λ · angle -32.0°"},
    {{0, 199}, {319, 0}, 5, "ruler 376.0 px = 11.97 λ · angle 32.0°"},
    {{319, 100}, {0, 100}, 5, "ruler 319.0 px = 10.15 λ · angle 180.0°"},
    {{160, 100}, {160, 50}, 6.3662F, "ruler 50.0 px = 1.25 λ · angle 90.0°"},
    {{10, 10}, {10, 10}, 5, "ruler 0.0 px = 0.00 λ · angle 0.0°"},
    {{150, 100}, {170, 100}, 0, "ruler 20.0 px · angle 0.0°"},
};

TEST(ViewReadings, RulerLengthAndAngle) {
    for (const RulerCase& c : rulerCases) EXPECT_EQ(rulerText(rulerReading(c.from, c.to, c.wavelength)), c.text);
}

// A drag from corner to corner of the picture's rectangle, however the window shapes its pixels,
// and past its edges, reads the picture's own corners.
TEST(ViewReadings, RulerIsExactAtThePictureEndsWhateverTheWindowsShape) {
    const PictureRect shapes[] = {{0, 0, 640, 480}, {7, 3, 1000, 300}, {0, 0, 320, 200}, {12.5, 0, 331, 1999}};
    for (const PictureRect& rect : shapes) {
        const auto pixel = [&](double x, double y) {
            return *pixelUnder(clampedToPicture(pointOnPicture(x, y, rect)));
        };
        const PicturePixel from = pixel(rect.x, rect.y);
        const PicturePixel to = pixel(rect.x + rect.width + 5, rect.y + rect.height);
        EXPECT_EQ(from, (PicturePixel{0, 0}));
        EXPECT_EQ(to, (PicturePixel{319, 199}));
        EXPECT_EQ(rulerText(rulerReading(from, to, 5)), "ruler 376.0 px = 11.97 λ · angle -32.0°");
    }
}

TEST(ViewReadings, MarksAtTheCentresAndTheNamedMidpoint) {
    const std::vector<ViewMark> marks = viewMarks(fans, pathReading(fans, false, {200, 100}));
    ASSERT_EQ(marks.size(), 4U);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(marks[i].kind, ViewMark::Kind::centre) << i;
    EXPECT_EQ(marks[0].x, 250.5);
    EXPECT_EQ(marks[0].y, 100.5);
    EXPECT_EQ(marks[3].kind, ViewMark::Kind::midpoint);
    EXPECT_EQ(marks[3].x, 125.5);
    EXPECT_EQ(marks[3].y, 100.5);
    const std::vector<ViewMark> unnamed = viewMarks(pair, std::nullopt);
    EXPECT_TRUE(std::none_of(unnamed.begin(), unnamed.end(),
                             [](const ViewMark& mark) { return mark.kind == ViewMark::Kind::midpoint; }));
}

}  // namespace
