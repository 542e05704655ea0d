// The real binary, run headless as a user or CI would run it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "interference/pattern.h"
#include "output/picture_png.h"
#include "tests/support/headless_screen.h"
#include "tests/support/program_runs.h"
#include "tests/support/wave_sets.h"

namespace {

namespace fs = std::filesystem;

// Status is the program's exit status and errors is the text it wrote to standard error; standard
// output is thrown away.
struct PlayResult {
    int status;
    std::string errors;
};

class PlayTest : public ::testing::Test {
protected:
    // Writes the script to a file, runs the program through the shell with standard error
    // redirected to errors.txt, and takes that file's text back from runReading. The options are
    // spliced in unquoted, so one string can hold several arguments. Each call writes the same two
    // files again, which is why the result carries its own copy of the text.
    PlayResult play(const std::string& script, const std::string& options = "") {
        const fs::path scriptPath = directory_ / "script.txt", errors = directory_ / "errors.txt";
        writeWholeFile(scriptPath, script);
        const CommandRun run = runReading(
            programBinary + " --play " + scriptPath.string() + " " + options + " 2>" + errors.string() + " >/dev/null",
            errors);
        return {run.status, run.output};
    }

    const ScratchFolder scratch_;
    // Refers to the path scratch_ hands out, so it must stay declared after scratch_: members are
    // initialised in the order of their declaration.
    const fs::path& directory_ = scratch_.path();
};

}  // namespace

TEST_F(PlayTest, ShotsOfTheDefaultPatternAreTheRenderedPictureAndRepeatByteForByte) {
    const std::string shots = "--shots " + (directory_ / "a").string();
    // The test creates neither folder a nor folder b, so the program has to. The assertions stop
    // the test here, as the comparisons below mean nothing without both pictures.
    ASSERT_EQ(play("x <esc> <shot pattern> x", shots).status, 0);
    ASSERT_EQ(play("x <esc> <shot pattern> x", "--shots " + (directory_ / "b").string()).status, 0);
    const std::string first = readWholeFile(directory_ / "a" / "pattern.png");
    // Two empty strings would also compare equal, so the first picture must be shown to have
    // content.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, readWholeFile(directory_ / "b" / "pattern.png"));

    // The same wave is drawn and encoded inside the test process. The comparison is of whole
    // files, so the PNG encoding has to agree as well as the pixels.
    HeadlessScreen s;
    renderInterferencePattern(s.screen, defaultWave());
    writePicturePng(s.screen.visiblePicture(), (directory_ / "expected.png").string());
    EXPECT_EQ(first, readWholeFile(directory_ / "expected.png"));
}

// A record made in the window keeps its screenshots as shots; filmed without --shots they are
// passed over, writing nothing, and the film comes out whole.
TEST_F(PlayTest, AGifOfARecordWithShotsPassesOverThemWithoutShots) {
    const fs::path gif = directory_ / "run.gif";
    const PlayResult run = play("x <shot title> <esc> <shot pattern> x", "--gif " + gif.string());
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    // Taking the first six characters from position 0 does not throw on a shorter or empty file;
    // the comparison simply fails.
    EXPECT_EQ(readWholeFile(gif).substr(0, 6), "GIF89a");
    for (const fs::directory_entry& entry : fs::directory_iterator(directory_)) {
        EXPECT_NE(entry.path().extension(), ".png") << entry.path();
    }
}

TEST_F(PlayTest, EndsWithStatusZeroWhenTheScriptRunsOutOrOnBreak) {
    EXPECT_EQ(play("").status, 0);
    EXPECT_EQ(play("x <right>*3").status, 0);
    // An x still follows <break>, so this run ends with part of its script unread.
    EXPECT_EQ(play("x <break> x").status, 0);
    EXPECT_EQ(play("x <esc> a b q x").status, 0);
    EXPECT_EQ(play("x <esc> a b 3 <left> <up> 0 a <esc> x").status, 0);
}

// A script that steps back is played with a history to step in; one that does not goes without.
TEST_F(PlayTest, AScriptThatStepsBackShowsWhatTheSessionWithoutTheStepShows) {
    // Each pair should end in the same state: three steps right less one undone is two, and two
    // undone twice with one redone is one.
    struct Case {
        const char* stepped;
        const char* without;
    } const cases[] = {
        {"x <right>*3 <undo> <shot s>", "x <right>*2 <shot s>"},
        {"x <right>*2 <undo>*2 <redo> <shot s>", "x <right> <shot s>"},
        {"x <up> <esc> x x <edit-again> <shot s>", "x <up> <shot s>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepped);
        // Every case writes s.png into the same two folders. A failed run ends the test, so a
        // picture left by the case before is not compared in its place.
        ASSERT_EQ(play(c.stepped, "--shots " + (directory_ / "stepped").string()).status, 0);
        ASSERT_EQ(play(c.without, "--shots " + (directory_ / "without").string()).status, 0);
        EXPECT_EQ(readWholeFile(directory_ / "stepped" / "s.png"), readWholeFile(directory_ / "without" / "s.png"));
    }
}

TEST_F(PlayTest, RejectsBadScriptsAndArgumentsBeforeAnythingRuns) {
    struct Case {
        const char* script;
        const char* options;
        const char* message;
    };
    const Case cases[] = {
        {"x\n  <nope>", "", "line 2, column 3: unknown key name <nope>"},
        {"<shot a>", "", "line 1, column 1: <shot> needs --shots DIR, or --gif FILE to film the run without its shots"},
        {"x", "--clock-start noon", "--clock-start wants a number"},
        {"x", "--scale 3", "window options do not go with --play"},
        {"x", "--screenshots shots", "window options do not go with --play"},
        {"x", "--windowed", "window options do not go with --play"},
        {"x", "--scaling smooth", "--scaling wants sharp or nearest, not 'smooth'"},
        {"x", "--frobnicate", "unknown option '--frobnicate'"},
        {"x", "--view loud", "--view wants moving, steady or still, not 'loud'"},
        {"x", "--view-time 2", "--view-time, --view-size and --round-sources go with --view"},
        {"x", "--no-view", "window options do not go with --play"},
        {"x", "--view steady --view-size 960", "--view-size wants WxH, such as 960x720, not '960'"},
        {"x", "--view steady --view-size 0x720", "--view-size wants a number from 1 to 4096, not '0'"},
        {"x", "--view moving --view-time -1", "--view-time wants a number from 0 to 1e+06, not '-1'"},
        {"x", "--view moving --gif v.gif --gif-scale 2",
         "--gif-scale goes without --view, whose GIF takes --view-size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const PlayResult run = play(c.script, c.options);
        // Bad input gives status 2, unlike the 1 of a window that cannot open.
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        // Exactly one newline means the message stands alone, with no usage text or second error
        // after it.
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
}

TEST_F(PlayTest, WithoutADisplayTheWindowSaysSoAndNamesPlay) {
    const fs::path errors = directory_ / "errors.txt";
    // SDL_VIDEODRIVER is removed along with the display variables because it could select an SDL
    // driver that needs no display.
    const CommandRun run = runReading("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + programBinary + " 2>" +
                                          errors.string() + " </dev/null >/dev/null",
                                      errors);
    EXPECT_EQ(run.status, 1);
    const std::string& text = run.output;
    // Only the mention of --play and the single line are checked, so the test also holds for a
    // build without the window module, whose message is worded differently.
    EXPECT_NE(text.find("--play"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}
