/*
 * Checks keysBuildingWaveSet by a round trip: a wave set is turned into a key script, the script
 * is typed into a fresh headless editor, and the waves that come out must equal the first set bit
 * for bit. A second table holds sets that no acceptable script can build, for which the function
 * must return nothing. The helpers build the sets, replay the scripts and compare the results.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "editor/editor.h"
#include "editor/start_test.h"
#include "editor/wave_set_keys.h"
#include "tests/support/headless_screen.h"
#include "tests/support/wave_sets.h"

namespace {

// A fresh test's editor, headless, on the script and then Esc.
WaveSet replayed(const std::string& script) {
    // The keys are handed over when the screen is built, and the closing <esc> lets runEditor
    // return.
    HeadlessScreen s{DisplayMode::Mode16Paged, script + " <esc>"};
    WaveSet waves;
    EditorState editor;
    // Must come before runEditor, which works on the waves and editor state set up here. With an
    // empty script the result is expected to be the default wave.
    startTest(s.screen, waves, editor);
    runEditor(s.screen, waves, editor);
    return waves;
}

// Comparing bits tells -0.0 from 0.0, which == takes as equal, and lets a NaN match itself.
std::uint32_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

void expectSameBits(const WaveSet& actual, const WaveSet& expected) {
    // The count bounds the loop below, so a mismatch leaves this function at once. Slots start at
    // 1, and those past the count are not compared.
    ASSERT_EQ(bits(actual.waveCount), bits(expected.waveCount));
    EXPECT_EQ(bits(actual.currentWave), bits(expected.currentWave));
    for (std::size_t slot = 1; slot <= slotIndex(expected.waveCount); ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(bits(actual.x[slot]), bits(expected.x[slot]));
        EXPECT_EQ(bits(actual.y[slot]), bits(expected.y[slot]));
        EXPECT_EQ(bits(actual.angle[slot]), bits(expected.angle[slot]));
        EXPECT_EQ(bits(actual.size[slot]), bits(expected.size[slot]));
        EXPECT_EQ(bits(actual.wavelength[slot]), bits(expected.wavelength[slot]));
    }
}

// Every slot a test can hold, each shaped differently, with a wave in the middle current.
WaveSet fullSet() {
    WaveSet waves;
    for (std::size_t slot = 1; slot <= maxWaves; ++slot) {
        // Every value lies on the editor's steps: multiples of 5, and of 0.5 for the wavelength.
        // Slot 13, for example, gets x 190, y 85, angle 585, size 85 and wavelength 6.5.
        const auto n = static_cast<float>(slot);
        waves.x[slot] = 10 + 60 * static_cast<float>(slot % 5);
        waves.y[slot] = 15 + 35 * static_cast<float>(slot / 5);
        waves.angle[slot] = 45 * n;
        waves.size[slot] = 20 + 5 * n;
        waves.wavelength[slot] = 0.5F * n;
    }
    waves.waveCount = maxWaves;
    waves.currentWave = 13;
    return waves;
}

// Takes the set by value and does not check the number, so a case can name a wave that does not
// exist.
WaveSet withCurrent(WaveSet waves, float current) {
    waves.currentWave = current;
    return waves;
}

}  // namespace

TEST(WaveSetKeys, EachScriptTypedIntoAFreshEditorGivesTheSameFloats) {
    struct Case {
        const char* name;
        WaveSet waves;
        std::optional<std::string> script;  // nothing when any script that arrives will do
    };
    // From the default {160, 100, 90, 50, 5}, three <right> give x 175 and two b give wavelength
    // 6. Angles are not reduced to one turn: 90 + 5 * 400 must come back as 2090. In the last case
    // one <right> per added wave gives 160, 165 and 170, so a new wave starts where the one before
    // stands, and one z goes from wave 3 round to wave 1.
    const Case cases[] = {
        {"the default wave needs no keys", defaultWave(), ""},
        {"a moved and turned wave", makeWaves({{175, 85, 85, 65, 6}}), "<right>*3 <up>*3 , m*3 b*2"},
        {"every slot", fullSet(), std::nullopt},
        {"turned many times round", makeWaves({{160, 100, 90 + 5 * 400, 50, 5}, {160, 100, -725, 50, 5}}),
         std::nullopt},
        {"sizes shrunk through zero", makeWaves({{160, 100, 90, 0, 5}, {160, 100, 90, -45, 5}}), std::nullopt},
        {"wavelengths on their floor", makeWaves({{160, 100, 90, 50, 0.5F}, {100, 40, 90, 50, 0.5F}}),
         "v*9 <space> y <left>*12 <up>*12 v*9"},
        {"waves off the screen", makeWaves({{-400, 900, 90, 50, 5}, {2000, -1000, 90, 50, 5}}), std::nullopt},
        {"the first of three current",
         withCurrent(makeWaves({{160, 100, 90, 50, 5}, {165, 100, 90, 50, 5}, {170, 100, 90, 50, 5}}), 1),
         "<space> y <right> <space> y <right> z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> script = keysBuildingWaveSet(c.waves);
        // The script is dereferenced below, so the test stops if there is none.
        ASSERT_TRUE(script.has_value());
        if (c.script) {
            EXPECT_EQ(*script, *c.script);
        }
        // The replay is checked even where the exact text is left open.
        expectSameBits(replayed(*script), c.waves);
    }
}

TEST(WaveSetKeys, WavesNoKeyCountsReachGiveNoScript) {
    constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        WaveSet waves;
    };
    // 160.5 is no whole number of 5-steps from 160, and 0.7 falls between 0.5 and 1. The long run
    // ends at 10000100, which a float holds exactly and two million steps would reach, so it is
    // refused for its length alone.
    const Case cases[] = {
        {"a position between steps", makeWaves({{160.5F, 100, 90, 50, 5}})},
        {"an angle between steps", makeWaves({{160, 100, 90.1F, 50, 5}})},
        {"a wavelength under the floor", makeWaves({{160, 100, 90, 50, 0.25F}})},
        {"a wavelength between steps", makeWaves({{160, 100, 90, 50, 0.7F}})},
        {"the grid's positions", waveGrid(40)},
        {"minus zero, which steps up from below never give", makeWaves({{-0.0F, 100, 90, 50, 5}})},
        {"a run far longer than anyone types", makeWaves({{160, 100 + 5 * 2'000'000, 90, 50, 5}})},
        {"too far for a key count", makeWaves({{160, 1e30F, 90, 50, 5}})},
        {"not a number", makeWaves({{notANumber, 100, 90, 50, 5}})},
        {"no waves", WaveSet{}},
        {"a current wave past the last", withCurrent(defaultWave(), 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(keysBuildingWaveSet(c.waves).has_value());
    }
}
