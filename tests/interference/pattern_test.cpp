#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "interference/pattern.h"
#include "output/picture_png.h"
#include "tests/support/headless_screen.h"
#include "tests/support/reference_pattern.h"
#include "tests/support/wave_sets.h"

namespace {

// Arcs that lie wholly more than two pixels off the screen change no pixel, and their points share
// no floors with a point that rounds onto it. A wave too large for the plain renderer to go round
// every arc is therefore drawn the same when its size is cut a few pixels past its farthest corner.
WaveSet withinThePlainRenderersReach(WaveSet waves) {
    for (std::size_t slot = 1; slot <= static_cast<std::size_t>(waves.waveCount); ++slot) {
        const double dx = std::max(std::fabs(waves.x[slot] + 1.0), std::fabs(waves.x[slot] - 320.0));
        const double dy = std::max(std::fabs(waves.y[slot] + 1.0), std::fabs(waves.y[slot] - 200.0));
        waves.size[slot] = std::min(waves.size[slot], toSingle(std::floor(std::hypot(dx, dy)) + 4));
    }
    return waves;
}

// One to six waves of every kind a test can hold: mostly on and around the screen, some far off
// it, with huge angles, sizes far past the screen, and wavelengths from 0 (no number: the level
// drops) through 0.5 to sizes that make every contribution tiny, or nearly a tie.
WaveSet randomWaves(std::mt19937& random) {
    const auto uniform = [&](double low, double high) {
        return toSingle(std::uniform_real_distribution<double>(low, high)(random));
    };
    const auto oneIn = [&](int n) { return std::uniform_int_distribution<int>(1, n)(random) == 1; };
    WaveSet waves;
    waves.waveCount = static_cast<float>(std::uniform_int_distribution<int>(1, 6)(random));
    for (std::size_t slot = 1; slot <= static_cast<std::size_t>(waves.waveCount); ++slot) {
        const bool far = oneIn(8);
        waves.x[slot] = far ? uniform(-2e6, 2e6) : uniform(-150, 470);
        waves.y[slot] = far ? uniform(-2e6, 2e6) : uniform(-150, 350);
        waves.angle[slot] = oneIn(6) ? uniform(-1e9, 1e9) : oneIn(5) ? uniform(-1e7, 1e7) : uniform(-720, 720);
        waves.size[slot] = oneIn(6) && !far ? uniform(1e3, 1e7) : oneIn(4) ? uniform(-10, 3) : uniform(3, 350);
        const float wavelengths[] = {0.5F, 0, 1e30F, uniform(1e5, 1e8), uniform(0.5, 3), uniform(0.5, 30)};
        waves.wavelength[slot] = wavelengths[std::uniform_int_distribution<std::size_t>(0, 5)(random)];
    }
    waves.currentWave = waves.waveCount;
    return waves;
}

// The first pixel where the two pages differ, for a readable failure.
std::string firstDifference(const PixelPage& actual, const PixelPage& expected) {
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i]) {
            return "pixel (" + std::to_string(i % 320) + ", " + std::to_string(i / 320) +
                   "): " + std::to_string(actual[i]) + " instead of " + std::to_string(expected[i]);
        }
    }
    return "none";
}

}  // namespace

TEST(Pattern, MatchesThePlainRenderingPixelForPixel) {
    struct Case {
        const char* name;
        WaveSet waves;
    };
    const Case cases[] = {
        {"the default wave", makeWaves({{160, 100, 90, 50, 5}})},
        {"two overlapping fans", makeWaves({{160, 100, 90, 50, 5}, {170, 100, 95, 50, 5}})},
        {"clamping where many fans pile up", makeWaves({{160, 100, 90, 120, 0.5F},
                                                        {160, 100, 90, 120, 0.5F},
                                                        {160, 100, 90, 120, 0.5F},
                                                        {160, 100, 270, 120, 0.5F},
                                                        {160, 100, 270, 120, 0.5F}})},
        {"negative, zero and fractional sizes",
         makeWaves({{100, 50, 10, -50, 5}, {200, 150, 45, 0, 3}, {50, 60, 300, 0.5F, 3}, {60, 60, 200, 7.9F, 1}})},
        {"centres off the screen and arcs that leave it",
         makeWaves(
             {{-150, 100, 180, 300, 4}, {500, -80, 45, 420, 6}, {160, 400, 90, 260, 2.5F}, {20, 20, -30, 400, 9}})},
        {"large angles", makeWaves({{160, 100, 450, 60, 5}, {100, 100, -7200, 80, 5}, {220, 100, 1e6F, 70, 5}})},
        {"wavelength steps", makeWaves({{80, 150, 45, 90, 0.5F}, {240, 150, 135, 90, 12.5F}})},
        {"directions half a degree apart on arcs millions of pixels across",
         makeWaves({{160, 100, 5e6F, 1e7F, 5}, {300, 20, 6e6F + 90, 16777216.0F, 7}, {10, 190, 4194304.5F, 3e6F, 2}})},
        {"contributions near a tie, on one, and not a number",
         makeWaves({{90, -51.5F, 4116498.5F, 202.4F, 22.75F},
                    {99.45F, 274.5F, -296.5F, 3169704.5F, 21622884},
                    {139.5F, -61.3F, 153.5F, 267.1F, 1e30F},
                    {-55.1F, -19.5F, -140.4F, 260.6F, 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessScreen fast, plain;
        renderInterferencePattern(fast.screen, c.waves);
        renderReferencePattern(plain.screen, withinThePlainRenderersReach(c.waves));
        EXPECT_EQ(firstDifference(fast.screen.drawingPage(), plain.screen.drawingPage()), "none");
        EXPECT_EQ(fast.screen.palette(), plain.screen.palette());
    }
}

TEST(Pattern, MatchesThePlainRenderingOnRandomWaveSets) {
    std::mt19937 random(20261223);
    for (int n = 0; n < 300; ++n) {
        const WaveSet waves = randomWaves(random);
        SCOPED_TRACE(testing::Message() << "wave set " << n);
        HeadlessScreen fast, plain;
        renderInterferencePattern(fast.screen, waves);
        renderReferencePattern(plain.screen, withinThePlainRenderersReach(waves));
        ASSERT_EQ(firstDifference(fast.screen.drawingPage(), plain.screen.drawingPage()), "none");
    }
}

// The renderer's inner pass is built for each vector unit, and the widest the processor has is
// taken; the screen is drawn in as many bands of rows as the processor has cores to spare, up to
// eight: each gives the same pixels, whatever the machine that runs the tests.
TEST(Pattern, EveryArcPassTheProcessorRunsDrawsTheSamePixelsInAnyBands) {
    const std::vector<ArcPass> passes = arcPassesThisProcessorRuns();
    std::mt19937 random(20261225);
    for (int n = 0; n < 100; ++n) {
        const WaveSet waves = n == 0 ? waveGrid(400) : randomWaves(random);
        SCOPED_TRACE(testing::Message() << "wave set " << n);
        HeadlessScreen plain;
        renderReferencePattern(plain.screen, withinThePlainRenderersReach(waves));
        for (std::size_t pass = 0; pass < passes.size(); ++pass) {
            for (const unsigned bands : {1U, 2U, 3U, 8U, 200U}) {
                SCOPED_TRACE(testing::Message()
                             << "pass " << pass << " of " << passes.size() << ", " << bands << " bands");
                HeadlessScreen fast;
                renderInterferencePattern(fast.screen, waves, passes[pass], bands);
                ASSERT_EQ(firstDifference(fast.screen.drawingPage(), plain.screen.drawingPage()), "none");
            }
        }
    }
}

TEST(Pattern, StartsFromWhatAScreenAlreadyInTheModeHolds) {
    // The fill stops at level 31: a closed ring of it keeps its inside, and pixels of other levels
    // inside the ring stay as they are.
    const WaveSet waves = makeWaves({{160, 100, 90, 80, 5}, {100, 60, 200, 120, 3}});
    HeadlessScreen fast{DisplayMode::Mode256}, plain{DisplayMode::Mode256};
    for (Screen* screen : {&fast.screen, &plain.screen}) {
        screen->fillBox(140, 40, 200, 90, 31);
        screen->fillBox(141, 41, 199, 89, 0);
        screen->fillBox(150, 50, 160, 60, 9);
    }
    renderInterferencePattern(fast.screen, waves);
    renderReferencePattern(plain.screen, waves);
    EXPECT_EQ(firstDifference(fast.screen.drawingPage(), plain.screen.drawingPage()), "none");
    EXPECT_GT(countPixels(fast.screen, 0), 100);
}

TEST(Pattern, PaletteIsBlueWithGreenFromTheSingleDivisor) {
    HeadlessScreen s;
    renderInterferencePattern(s.screen, makeWaves({}));
    const int expectedGreen[64] = {0,  0,  1,  1,  2,  3,  3,  4,  4,  5,  6,  6,  7,  8,  8,  9,
                                   9,  10, 11, 11, 12, 13, 13, 14, 14, 15, 16, 16, 17, 18, 18, 19,
                                   19, 20, 21, 21, 22, 23, 23, 24, 24, 25, 26, 26, 27, 28, 28, 29,
                                   29, 30, 31, 31, 32, 33, 33, 34, 34, 35, 36, 36, 37, 38, 38, 39};
    for (int i = 0; i < 64; ++i) {
        const Rgb6 entry = s.screen.palette()[static_cast<std::size_t>(i)];
        EXPECT_EQ(entry.red, 0);
        EXPECT_EQ(entry.green, expectedGreen[i]) << "entry " << i;
        EXPECT_EQ(entry.blue, i);
    }
}

TEST(Pattern, TheDefaultWaveIsAnUpwardFanOnNeutralLevel) {
    HeadlessScreen s;
    renderInterferencePattern(s.screen, makeWaves({{160, 100, 90, 50, 5}}));
    int touched = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (s.screen.getPixel(x, y) == 31) continue;
            ++touched;
            // Within 50 pixels of the centre, above it, and at most 64 degrees either side of up.
            const double dx = x - 160.0, dy = 100.0 - y;
            ASSERT_LE(std::hypot(dx, dy), 50.8) << x << ", " << y;
            ASSERT_GE(dy, -0.5) << x << ", " << y;
            ASSERT_LE(std::fabs(std::atan2(dx, dy)) * 180 / std::numbers::pi,
                      64.5 + 40.0 / std::max(1.0, std::hypot(dx, dy)));
        }
    }
    EXPECT_GT(touched, 2000);
}

TEST(Pattern, WavesThatCannotEmitLeaveTheScreenNeutral) {
    for (const float size : {0.0F, 0.99F, -50.0F}) {
        HeadlessScreen s;
        renderInterferencePattern(s.screen, makeWaves({{160, 100, 90, size, 5}, {10, 10, 0, size, 5}}));
        EXPECT_EQ(countPixels(s.screen, 31), 64000) << size;
    }
}

TEST(Pattern, LoopsThatNoLongerAdvanceStillEnd) {
    // From 2^24 a radius step of 1, and past about 2^23 a direction step of 0.3, no longer changes
    // the single that counts it.
    HeadlessScreen huge, limit;
    renderInterferencePattern(huge.screen, makeWaves({{160, 100, 90, 33554432.0F, 5}, {160, 100, 1e9F, 200, 5}}));
    renderInterferencePattern(limit.screen, makeWaves({{160, 100, 90, 16777216.0F, 5}, {160, 100, 1e9F, 200, 5}}));
    EXPECT_EQ(huge.screen.drawingPage(), limit.screen.drawingPage());
    EXPECT_LT(countPixels(huge.screen, 31), 64000);
}
