/*
 * Plays key scripts into the wave editor on a headless screen and compares the wave set that
 * results. For each script startTest sets up the first wave and runEditor then takes keys until
 * Esc ends it. The table runs every case on fresh objects, while the last test starts twice on the
 * same ones to show that nothing carries over.
 */
#include <gtest/gtest.h>

#include "editor/editor.h"
#include "editor/start_test.h"
#include "tests/support/headless_screen.h"

namespace {

// Sets up a test and runs the editor on the keys of a script that ends with Esc.
WaveSet editWith(std::string_view script) {
    HeadlessScreen s{DisplayMode::Mode16Paged, script};
    WaveSet waves;
    EditorState editor;
    startTest(s.screen, waves, editor);
    runEditor(s.screen, waves, editor);
    return waves;
}

// The defaults are the one wave of a new test, so a case names only what its keys change and {}
// means that nothing did.
struct Expected {
    float waveCount = 1, currentWave = 1;
    std::size_t slot = 1;  // the wave whose values are checked
    float x = 160, y = 100, angle = 90, size = 50, wavelength = 5;
};

}  // namespace

TEST(EditorCommands, KeySequencesGiveTheExpectedWaveSet) {
    struct Case {
        const char* name;
        std::string script;
        Expected expected;
    };
    // With the wave already there, 24 additions make 25, the most the editor takes.
    std::string add24;
    for (int i = 0; i < 24; ++i) add24 += "<space> y ";
    // Arrows, turns and sizes go in steps of 5, wavelengths in steps of 0.5. Two left and five
    // right give 160 - 10 + 25 = 175; 72 turns give 90 + 360 = 450; nine times v gives 5 - 4.5 =
    // 0.5. Presses at that floor are not saved up, so one b after twelve v gives 1. An added wave
    // takes the place of the current one but the default shape.
    const Case cases[] = {
        {"arrows move by 5", "<down> <left>*2 <right>*5 <up>*4 <esc>", {.x = 175, .y = 85}},
        {"a wave driven off the screen", "<left>*33 <esc>", {.x = -5}},
        {"and brought back", "<left>*33 <right>*33 <esc>", {}},
        {"comma and full stop turn", ", , . <esc>", {.angle = 85}},
        {"angle passes 360 unwrapped", ".*72 <esc>", {.angle = 450}},
        {"size through zero", "n*10 <esc>", {.size = 0}},
        {"size below zero", "n*11 <esc>", {.size = -5}},
        {"m grows", "m*3 <esc>", {.size = 65}},
        {"wavelength floor reached after nine", "v*9 <esc>", {.wavelength = 0.5F}},
        {"wavelength stays at the floor", "v*12 <esc>", {.wavelength = 0.5F}},
        {"the floor then b", "v*12 b <esc>", {.wavelength = 1}},
        {"upper case and brackets do nothing", "N M V B Z < > <enter> <char 80> <f1> <esc>", {}},
        {"space and y add a wave on the current one",
         "<left> <space> y <esc>",
         {.waveCount = 2, .currentWave = 2, .slot = 2, .x = 155}},
        {"the new wave has the default shape",
         "n . v b*3 <space> Y <esc>",
         {.waveCount = 2, .currentWave = 2, .slot = 2}},
        {"n refuses", "<space> n <esc>", {}},
        {"N refuses", "<space> N <esc>", {}},
        {"Esc as the answer adds and does not end the editor",
         "<space> <esc> <down> <esc>",
         {.waveCount = 2, .currentWave = 2, .slot = 2, .y = 105}},
        {"any other answer adds", "<space> <up> <esc>", {.waveCount = 2, .currentWave = 2, .slot = 2}},
        {"z with one wave", "z <esc>", {}},
        {"z steps 1 2 3 1",
         "<space> y <space> y z <right> <esc>",
         {.waveCount = 3, .currentWave = 1, .slot = 1, .x = 165}},
        {"z steps on from the last",
         "<space> y <space> y z z <right> <esc>",
         {.waveCount = 3, .currentWave = 2, .slot = 2, .x = 165}},
        {"the key that closes the help is discarded",
         "<space> y ? z <esc>",
         {.waveCount = 2, .currentWave = 2, .slot = 2}},
        {"every help key", "? a / a h a H a <right> <esc>", {.x = 165}},
        {"Esc closes the help without ending the editor", "? <esc> <right> <esc>", {.x = 165}},
        {"the 25th wave", add24 + "<esc>", {.waveCount = 25, .currentWave = 25, .slot = 25}},
        {"the 26th is refused and its key discarded",
         add24 + "<space> z <right> <esc>",
         {.waveCount = 25, .currentWave = 25, .slot = 25, .x = 165}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WaveSet waves = editWith(c.script);
        const Expected& e = c.expected;
        EXPECT_EQ(waves.waveCount, e.waveCount);
        EXPECT_EQ(waves.currentWave, e.currentWave);
        // Exact comparison is sound for these floats: multiples of 5 and of 0.5 of this size have
        // no rounding error.
        EXPECT_EQ(waves.x[e.slot], e.x);
        EXPECT_EQ(waves.y[e.slot], e.y);
        EXPECT_EQ(waves.angle[e.slot], e.angle);
        EXPECT_EQ(waves.size[e.slot], e.size);
        EXPECT_EQ(waves.wavelength[e.slot], e.wavelength);
    }
}

TEST(EditorCommands, ANewTestStartsAgainFromOneDefaultWave) {
    // One script serves both tests: the first runEditor stops at the first <esc> that ends it, and
    // the second reads on from there.
    HeadlessScreen s{DisplayMode::Mode16Paged, "<left> m v <space> y <right>*3 , <esc> <space> y <esc>"};
    WaveSet waves;
    EditorState editor;
    startTest(s.screen, waves, editor);
    runEditor(s.screen, waves, editor);
    ASSERT_EQ(waves.waveCount, 2);
    // The first test left slot 1 at x 155 with size 55 and wavelength 4.5; all three must be back
    // at their defaults.
    startTest(s.screen, waves, editor);
    EXPECT_EQ(waves.waveCount, 1);
    EXPECT_EQ(waves.currentWave, 1);
    EXPECT_EQ(waves.x[1], 160);
    EXPECT_EQ(waves.size[1], 50);
    EXPECT_EQ(waves.wavelength[1], 5);
    runEditor(s.screen, waves, editor);  // the pending Esc of the last test is acted on as nothing
    EXPECT_EQ(waves.waveCount, 2);
    // Slot 2 held x 170 (155 + 3 * 5) and angle 85 from the first test, so 160 and 90 show that
    // the slot was written anew.
    EXPECT_EQ(waves.x[2], 160);
    EXPECT_EQ(waves.angle[2], 90);
    EXPECT_EQ(waves.size[2], 50);
}
