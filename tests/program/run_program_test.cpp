#include <gtest/gtest.h>

#include "interference/pattern.h"
#include "program/run_program.h"
#include "tests/support/headless_screen.h"
#include "tests/support/recording_platform.h"
#include "tests/support/wave_sets.h"

TEST(RunProgram, BothRoadsLeadThroughTheClosingTitleToTheEnd) {
    // Every screen takes one key a poll, so a run that ends on the closing title's key answers one
    // poll for each key and <idle> of its script: a screen that read a key twice, or skipped one,
    // would change the count.
    struct Case {
        const char* name;
        const char* script;
        std::int64_t polls;  // the script's keys
    };
    const Case cases[] = {
        {"menu quit", "x <esc> a b q x", 6},
        {"menu Esc", "x <idle> <esc> <idle> a b <up> <esc> <idle>*3 x", 12},
        {"3D view, then Esc", "x <space> y <right>*8 . <esc> a b 3 <left> <up> 0 a <esc> x", 22},
        {"new tests, then quit", "x <esc> a b n <esc> a b N <esc> a b Q x", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPlatform platform(c.script);
        EXPECT_NO_THROW(runProgram(platform));
        EXPECT_EQ(platform.pollsAnswered(), c.polls);
        EXPECT_EQ(platform.shown.mode, DisplayMode::Mode16Paged);
    }
}

TEST(RunProgram, ASecondTestShowsOnlyItsOwnWaves) {
    // The script ends while the second pattern waits for its key.
    RecordingPlatform platform("x <space> y <right>*8 m*4 <esc> a b n <left>*4 <esc>");
    EXPECT_THROW(runProgram(platform), BreakRequested);
    HeadlessScreen expected;
    renderInterferencePattern(expected.screen, makeWaves({{140, 100, 90, 50, 5}}));
    EXPECT_EQ(platform.shown.mode, DisplayMode::Mode256);
    EXPECT_EQ(platform.shown.pixels, expected.screen.drawingPage());
    EXPECT_EQ(platform.shown.palette, expected.screen.palette());
}

TEST(RunProgram, BreakEndsItAnywhere) {
    for (const char* script :
         {"<break>", "x <break>", "x <right> <break>", "x <esc> a <break>", "x <esc> a b 3 <break>"}) {
        SCOPED_TRACE(script);
        RecordingPlatform platform(script);
        EXPECT_THROW(runProgram(platform), BreakRequested);
    }
}
