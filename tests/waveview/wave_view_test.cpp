// The wave view against its plain double-precision reference, and against the physics it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "interference/pattern.h"
#include "tests/support/headless_screen.h"
#include "tests/support/reference_wave_view.h"
#include "tests/support/wave_sets.h"
#include "waveview/view_rows.h"
#include "waveview/wave_view.h"

namespace {

// Each look with and without round sources, so a scene run over this table is drawn six times.
const WaveViewStyle everyStyle[] = {{WaveLook::moving, false}, {WaveLook::moving, true}, {WaveLook::steady, false},
                                    {WaveLook::steady, true},  {WaveLook::still, false}, {WaveLook::still, true}};

// The look's enum value picks the name, so the names must stand in the order WaveLook declares its
// values.
std::string nameOf(WaveViewStyle style) {
    const char* looks[] = {"moving", "steady", "still"};
    return std::string(looks[int(style.look)]) + (style.roundSources ? ", round sources" : ", fans");
}

// Up to 25 waves anywhere near the screen, some far off it, sizes from below zero to beyond the
// screen, any angle, wavelengths from the editor's 0.5 steps (so that some are equal) and others.
std::vector<GuideWave> randomWaves(std::mt19937& random) {
    // Half steps of 1 to 30 give wavelengths from 0.5 to 15. Kinds 0 to 3 each replace part of the
    // wave, so about six waves in ten stay as first drawn.
    std::uniform_int_distribution<int> count(1, 25), halfSteps(1, 30), kind(0, 9);
    std::uniform_real_distribution<float> x(-200, 520), y(-150, 350), angle(-720, 720), size(-20, 450);
    std::vector<GuideWave> waves(static_cast<std::size_t>(count(random)));
    for (GuideWave& wave : waves) {
        // A braced list is evaluated from left to right, so the fields take their draws from the
        // engine in a fixed order; function arguments would leave that order open.
        wave = {x(random), y(random), angle(random), size(random), 0.5F * float(halfSteps(random))};
        switch (kind(random)) {
            case 0:  // far away, and large enough to reach the screen
                wave.x = 3000;
                wave.size = 3200;
                break;
            case 1:
                wave.size = 0;
                break;
            case 2:
                wave.wavelength = std::uniform_real_distribution<float>(0.5F, 40)(random);
                break;
            case 3:  // on the centre of a sample
                wave.x = 160;
                wave.y = 100;
                break;
            default:
                break;
        }
    }
    return waves;
}

// Every level of the frame within one of the reference's, leaving out the points by an edge; the
// first miss is told.
void expectNearReference(const WaveViewFrame& frame, const ReferenceView& reference) {
    // Stops this helper on a size mismatch, as the loop indexes both views by the frame's size;
    // the caller goes on to its next frame.
    ASSERT_EQ(frame.levels.size(), reference.levels.size());
    int misses = 0;
    for (std::size_t i = 0; i < frame.levels.size(); ++i) {
        if (reference.nearEdge[i]) continue;
        const int difference = int(frame.levels[i]) - int(reference.levels[i]);
        // The && counts a miss just where the difference exceeds 1, and the count's old value lets
        // the first one through to the message. Five misses give one report of a place, then the
        // total below.
        if (std::abs(difference) > 1 && misses++ == 0) {
            const auto width = std::size_t(frame.width);
            ADD_FAILURE() << "at output pixel (" << i % width << ", " << i / width << "): " << int(frame.levels[i])
                          << ", reference " << int(reference.levels[i]);
        }
    }
    EXPECT_EQ(misses, 0);
}

// From every pass this processor runs.
void expectNearReference(const std::vector<GuideWave>& waves, WaveViewStyle style, double seconds, int width,
                         int height) {
    const ReferenceView reference = referenceWaveView(waves, style, seconds, width, height);
    for (const ViewRowPasses* passes : viewRowPassesThisProcessorRuns()) {
        WaveViewFrame frame;
        renderWaveView(waves, style, seconds, width, height, frame, *passes);
        expectNearReference(frame, reference);
    }
}

}  // namespace

TEST(WaveView, EveryLevelLiesWithinOneOfThePlainReference) {
    std::mt19937 random(34);
    for (int set = 0; set < 12; ++set) {
        // Every third set is 160 x 100, two screen units a pixel; set 1 is 72 x 50, pixels about
        // 4.4 units wide and 4 high. At 0.37 s a set, set 0 is checked at time zero.
        const std::vector<GuideWave> waves = randomWaves(random);
        // Sizes that give whole, fractional and tall or wide pixels.
        const int width = set % 3 == 0 ? 160 : 57 + 15 * set, height = set % 3 == 0 ? 100 : 41 + 9 * set;
        for (const WaveViewStyle style : everyStyle) {
            SCOPED_TRACE("wave set " + std::to_string(set) + ", " + nameOf(style));
            expectNearReference(waves, style, 0.37 * set, width, height);
        }
    }
}

TEST(WaveView, TheExtremesLieWithinOneOfThePlainReference) {
    const GuideWave loud{160, 100, 90, 400, 0.5F};
    struct Case {
        std::string name;
        std::vector<GuideWave> waves;
    };
    const Case cases[] = {
        {"25 waves on one centre, clamped at both ends", std::vector<GuideWave>(25, loud)},
        {"the default wave", {{160, 100, 90, 50, 5}}},
        {"sizes at and below zero, and below a pixel",
         {{160, 100, 90, 0, 5}, {100, 50, 0, -50, 5}, {200, 50, 0, 0.4F, 1}}},
        {"a long wavelength and a short one", {{0, 0, 225, 500, 1000}, {319, 199, 45, 500, 0.5F}}},
        {"every angle the editor reaches, far beyond a turn", {{160, 100, 3605, 120, 2}, {60, 40, -3595, 120, 2}}},
        {"the most waves, every which way",
         [] {
             std::vector<GuideWave> waves;
             const WaveSet grid = waveGrid(400);
             // WaveSet slots are read from 1, while the vector fills from 0. The wavelengths rise
             // from 0.75 in steps of 0.25, so no two waves share one.
             for (std::size_t slot = 1; slot <= maxWaves; ++slot) {
                 waves.push_back(
                     {grid.x[slot], grid.y[slot], grid.angle[slot], grid.size[slot], 0.5F + 0.25F * float(slot)});
             }
             return waves;
         }()},
    };
    for (const Case& c : cases) {
        for (const WaveViewStyle style : everyStyle) {
            SCOPED_TRACE(c.name + ", " + nameOf(style));
            expectNearReference(c.waves, style, 1.5, 200, 125);
        }
    }
}

TEST(WaveView, TwoRoundSourcesInStepAreQuietWhereTheirDistancesDifferByHalfACrestSpacingAndMore) {
    const float wavelength = 2;
    // About 12.57 here, so quiet lines lie where the distances differ by 6.28, 18.85 or 31.42 (m =
    // 0, 1, 2). The next, 43.98, cannot occur: the sources are 40 apart, and the difference is at
    // most that.
    const double crestSpacing = 2 * std::numbers::pi * wavelength;
    const GuideWave left{140, 100, 0, 1000, wavelength}, right{180, 100, 0, 1000, wavelength};
    WaveViewFrame frame;
    renderWaveView({left, right}, {WaveLook::steady, true}, 0, 320, 200, frame);
    const auto levelAt = [&](int x, int y) { return int(frame.levels[std::size_t(y * 320 + x)]); };
    bool found[3][2] = {};
    // Along rows away from the line through the sources, where the quiet lines cross the rows.
    for (int y = 0; y < 200; y += 5) {
        // On the sources' own line, beyond them, r1 - r2 stays at 40 in size, so its rate is zero
        // and the division below would mean nothing. This leaves out rows 85 to 115.
        if (std::abs(y - 100) < 20) continue;
        for (int x = 1; x < 319; ++x) {
            const int level = levelAt(x, y);
            // Keeps a dark local minimum, no lighter than its left neighbour and strictly darker
            // than its right one, so a flat run counts once, at its right end: in 3, 1, 1, 2 the
            // second 1. The bounds of x keep both neighbours in the row.
            if (level > 2 || level > levelAt(x - 1, y) || level >= levelAt(x + 1, y)) continue;
            const double r1 = std::hypot(x - double(left.x), y - double(left.y));
            const double r2 = std::hypot(x - double(right.x), y - double(right.y));
            // The quiet line's number: 18.85 / 12.57 - 0.5 is 1. Midway between the sources, where
            // the waves agree, it is -0.5, which rounds to -1 and fails the first check below.
            const double m = std::abs(r1 - r2) / crestSpacing - 0.5;
            const double nearest = std::round(m);
            // How far the point lies from that quiet line, by the rate r1 - r2 changes along the row.
            const double rate = std::abs((x - double(left.x)) / r1 - (x - double(right.x)) / r2);
            SCOPED_TRACE("quiet at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
            // These end the test rather than just report, as nearest goes on to index the three
            // rows of found.
            ASSERT_GE(nearest, 0);
            ASSERT_LE(nearest, 2);
            // The error in distance over its rate of change is a step along the row in pixels: 0.6
            // at a rate of 1.2 is half a pixel.
            EXPECT_LE(std::abs(m - nearest) * crestSpacing / rate, 1.0);
            found[int(nearest)][x < 160 ? 0 : 1] = true;
        }
    }
    // Without this a picture with no dark minimum would pass, as the loop above would have checked
    // nothing.
    for (int m = 0; m <= 2; ++m) {
        EXPECT_TRUE(found[m][0]) << "no quiet line m = " << m << " on the left";
        EXPECT_TRUE(found[m][1]) << "no quiet line m = " << m << " on the right";
    }
}

TEST(WaveView, MovingAtTimeZeroIsTheStillViewAndMovesAfterIt) {
    const WaveSet grid = waveGrid(150);
    std::vector<GuideWave> waves;
    for (std::size_t slot = 1; slot <= maxWaves; ++slot)
        waves.push_back({grid.x[slot], grid.y[slot], grid.angle[slot], grid.size[slot], 1 + float(slot % 4)});
    for (const bool round : {false, true}) {
        WaveViewFrame moving, still, later;
        renderWaveView(waves, {WaveLook::moving, round}, 0, 480, 360, moving);
        // The still view gets a different time, 17 s, which must change nothing: its levels must
        // equal the moving view's at 0 exactly, not just within one.
        renderWaveView(waves, {WaveLook::still, round}, 17, 480, 360, still);
        renderWaveView(waves, {WaveLook::moving, round}, 0.25, 480, 360, later);
        EXPECT_EQ(moving.levels, still.levels);
        EXPECT_NE(moving.levels, later.levels);
    }
}

// A frame kept from one call to the next, as the backends keep theirs, the moving view's fields
// with it, shows the waves of each call, whatever changed since the last; each step is drawn for
// three frames in a row, as the view keeps its fields from the second on.
TEST(WaveView, AFrameKeptBetweenCallsShowsTheWavesOfEachCall) {
    const std::vector<GuideWave> two{{120, 195, 90, 230, 4}, {200, 195, 90, 230, 4}};
    std::vector<GuideWave> moved = two;
    // Each list copies the one before and changes one value, so fields wrongly kept from the last
    // step would show up as a difference from the reference.
    moved[1].x = 190;
    std::vector<GuideWave> longer = moved;
    longer[0].wavelength = 4.5F;
    struct Step {
        std::string name;
        std::vector<GuideWave> waves;
        WaveViewStyle style;
        int width, height;
    };
    const WaveViewStyle moving{WaveLook::moving, false}, round{WaveLook::moving, true};
    const Step steps[] = {
        {"two sources", two, moving, 240, 150},
        {"a wave moved", moved, moving, 240, 150},
        {"a wavelength changed", longer, moving, 240, 150},
        {"round sources", longer, round, 240, 150},
        {"the steady view", longer, {WaveLook::steady, true}, 240, 150},
        {"moving again, larger", longer, round, 250, 160},
        {"two wavelengths, too many to keep at this size", longer, round, 1920, 1080},
        {"back to two", two, moving, 250, 160},
        {"no waves", {}, moving, 250, 160},
        {"two again", two, moving, 250, 160},
    };
    WaveViewFrame kept;
    double seconds = 0;
    for (const Step& step : steps) {
        // The clock runs on across the steps, 0.3 s a frame over 30 frames, so no two frames share
        // a time.
        for (int frame = 0; frame < 3; ++frame, seconds += 0.3) {
            SCOPED_TRACE(step.name + ", frame " + std::to_string(frame));
            renderWaveView(step.waves, step.style, seconds, step.width, step.height, kept);
            expectNearReference(kept, referenceWaveView(step.waves, step.style, seconds, step.width, step.height));
        }
    }
}

TEST(WaveView, TheSteadyViewAndTheMovingOneDoNotDependOnTheOrderOfTheWaves) {
    std::mt19937 random(35);
    for (int set = 0; set < 4; ++set) {
        std::vector<GuideWave> waves = randomWaves(random);
        for (const WaveViewStyle style :
             {WaveViewStyle{WaveLook::steady, false}, WaveViewStyle{WaveLook::moving, true}}) {
            WaveViewFrame given, shuffled;
            renderWaveView(waves, style, 0.5, 320, 240, given);
            std::vector<GuideWave> reordered = waves;
            // Shuffles a copy, so the next style starts from the given order again. Floating-point
            // sums can depend on their order, so the exact comparison below is stricter than the
            // tolerance of one level used elsewhere.
            std::shuffle(reordered.begin(), reordered.end(), random);
            renderWaveView(reordered, style, 0.5, 320, 240, shuffled);
            EXPECT_EQ(given.levels, shuffled.levels) << nameOf(style);
        }
    }
}

TEST(WaveView, MovingAndStillShowThePatternsOwnColoursAndSteadyGrowsLighterAllTheWay) {
    HeadlessScreen s{DisplayMode::Mode256};
    installPatternPalette(s.screen);
    for (const WaveLook look : {WaveLook::moving, WaveLook::still}) {
        for (std::size_t level = 0; level < 64; ++level)
            EXPECT_EQ(waveViewPalette(look)[level], s.screen.palette()[level]);
    }
    const WaveViewPalette& steady = waveViewPalette(WaveLook::steady);
    // The weights add up to 1, so a grey of 63 in each channel gives 63; the last steady colour
    // must pass 55 on that scale.
    const auto lightness = [](Rgb6 c) { return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue; };
    EXPECT_EQ(steady.front(), (Rgb6{0, 0, 0}));
    EXPECT_GT(lightness(steady.back()), 55);
    for (std::size_t level = 1; level < 64; ++level) EXPECT_GT(lightness(steady[level]), lightness(steady[level - 1]));
}
