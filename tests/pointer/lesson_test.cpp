// The README's worked lesson: lesson-two-sources played headless, its quiet lines found on the
// steady view and read with the probe, against the README's numbers and against theory.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "keyscript/read_key_script.h"
#include "platform/headless/headless_platform.h"
#include "pointer/view_readings.h"
#include "program/run_program.h"
#include "tests/support/guide_history.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::filesystem::path source = WAVE_SOURCE_DIR;

std::vector<GuideWave> lessonWaves() {
    HeadlessPlatform headless(readKeyScript((source / "examples" / "lesson-two-sources.keys").string(), false), "");
    GuideHistory platform(headless);
    EXPECT_THROW(runProgram(platform), BreakRequested);
    return platform.latest().waves.value_or(GuideWaveSet{}).waves;
}

// Where on the row the distances to the two sources differ by exactly difference, right of the
// bisector: r1 - r2 grows along the row from 0 there.
double exactlyAt(const GuideWave& a, const GuideWave& b, double row, double difference) {
    double low = (double(a.x) + double(b.x)) / 2, high = 1e4;
    for (int i = 0; i < 200; ++i) {
        const double x = (low + high) / 2;
        const double r1 = std::hypot(x - a.x, row - a.y), r2 = std::hypot(x - b.x, row - b.y);
        (r1 - r2 < difference ? low : high) = x;
    }
    return low;
}

// The row the lesson reads its quiet lines on, 150 pixels above the sources.
constexpr int lessonRow = 45;

TEST(Lesson, TheQuietLinesLieWhereTheReadmeAndTheoryPutThem) {
    const std::vector<GuideWave> waves = lessonWaves();
    ASSERT_EQ(waves.size(), 2U);
    const std::string readme = readWholeFile(source / "README.md");
    const float wavelength = waves[0].wavelength;
    const double lambda = 2 * std::numbers::pi * double(wavelength);
    const PicturePixel first{int(waves[0].x), int(waves[0].y)}, second{int(waves[1].x), int(waves[1].y)};
    const std::string d = rulerText(rulerReading(first, second, wavelength));
    EXPECT_NE(readme.find(d), std::string::npos) << d;

    // Along the line through the sources, past the second, both waves run the same way: the still
    // view's crests there lie a crest spacing apart.
    WaveViewFrame still;
    renderWaveView(waves, {WaveLook::still, true}, 0, screenWidth, screenHeight, still);
    const auto level = [&](int x) { return still.levels[std::size_t(second.y) * screenWidth + x]; };
    std::vector<int> crests;
    for (int x = second.x + 5; x < screenWidth - 1 && crests.size() < 4; ++x)
        if (level(x) > level(x - 1) && level(x) >= level(x + 1) && level(x) > 31) crests.push_back(x);
    ASSERT_EQ(crests.size(), 4U);
    EXPECT_NEAR(crests[3] - crests[0], 3 * lambda, 1);
    const std::string across = rulerText(rulerReading({crests[0], second.y}, {crests[3], second.y}, wavelength));
    EXPECT_NE(readme.find(across), std::string::npos) << across << " from x " << crests[0];

    WaveViewFrame frame;
    const WaveViewStyle style{WaveLook::steady, true};
    renderWaveView(waves, style, 0, screenWidth, screenHeight, frame);
    const double loudest = loudestAmplitude(frame);
    const auto amplitude = [&](int x) { return frame.intensities[std::size_t(lessonRow) * screenWidth + x]; };
    int x = (first.x + second.x) / 2;
    for (int m = 0; m < 2; ++m) {
        SCOPED_TRACE(m);
        // The next quietest point along the row: down the slope, then to its foot.
        while (amplitude(x + 1) >= amplitude(x)) ++x;
        while (amplitude(x + 1) < amplitude(x)) ++x;
        const double theory = exactlyAt(waves[0], waves[1], lessonRow, (m + 0.5) * lambda);
        EXPECT_NEAR(x, theory, 1);
        const std::string probe = viewProbeLine(waves, style, frame, loudest, {x, lessonRow});
        EXPECT_NE(readme.find(probe), std::string::npos) << probe;
        // Far from the sources d sin(angle) = (m + 1/2) lambda, within the lesson's row's reach.
        const std::optional<PathReading> path = pathReading(waves, true, {x, lessonRow});
        ASSERT_TRUE(path && path->angle);
        const double far = std::asin((m + 0.5) * lambda / 60) * (180 / std::numbers::pi);
        EXPECT_NEAR(*path->angle, far, 1.5) << "far " << far;
        ++x;
    }
}

}  // namespace
