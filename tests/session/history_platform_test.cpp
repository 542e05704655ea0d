#include "session/history_platform.h"

#include <gtest/gtest.h>

#include <string>

#include "keyscript/key_script.h"
#include "program/run_program.h"
#include "session/scripted_start_platform.h"
#include "session/session_recording_platform.h"
#include "tests/support/recording_platform.h"
#include "tests/support/run_to_the_end.h"

namespace {

// The guide and the history's commands beside it, as the backend was last given them.
class LatestGuide final : public SessionFilter {
public:
    using SessionFilter::SessionFilter;
    void showSessionGuide(const ScreenGuide& guide, const std::vector<CommandKey>& commands) override {
        this->guide = guide;
        this->commands = commands;
        inner_.showSessionGuide(guide, commands);
    }
    ScreenGuide guide;
    std::vector<CommandKey> commands;
};

// How many answers each replay was to feed the program.
class ReplayLengths final : public SessionFilter {
public:
    using SessionFilter::SessionFilter;
    void replayStarting(std::size_t answers) override {
        if (answers > 0) this->answers.push_back(answers);
        inner_.replayStarting(answers);
    }
    std::vector<std::size_t> answers;
};

struct Outcome {
    StoredPicture picture;           // the last one shown before the script ran out
    ScreenGuide guide;               // the program's last, as the backend was given it
    std::vector<CommandKey> offers;  // the history's commands beside it
};

Outcome runThroughHistory(const std::string& script) {
    RecordingPlatform headless(script);
    LatestGuide guides(headless);
    HistoryPlatform history(guides);
    untilBreak([&] { history.run(runProgramOrRest); });
    return {headless.shown, guides.guide, guides.commands};
}

}  // namespace

// Each session with steps taken back ends as the same session written without them: the same
// picture, on the same screen with the same state.
TEST(HistoryPlatform, ASessionSteppedBackStandsAsIfItsStepsWereNeverTaken) {
    struct Case {
        const char* name;
        const char* stepped;
        const char* without;
    } const cases[] = {
        {"editor: a move", "x <right>*3 <undo>", "x <right>*2"},
        {"editor: every move and turn", "x <right> . n <undo>*3", "x"},
        {"editor: a key that changed nothing goes with the step before it", "x <right> q <undo>", "x"},
        {"editor: forward again", "x <right>*2 <undo>*2 <redo>", "x <right>"},
        {"editor: a new key ends going forward", "x <right> <right> <undo> <left> <redo>", "x <right> <left> <idle>"},
        {"opening title: its key is a step too", "x <undo>", ""},
        {"opening title: nothing to step back to", "<undo> x <right>", "<idle> x <right>"},
        {"add-wave question", "x <space> <undo>", "x"},
        {"add-wave question: the wave added, taken back", "x <space> y <undo>", "x <space>"},
        {"a wave added, then the next one made current", "x <space> y z <undo>", "x <space> y"},
        {"pattern: back to the editor", "x <right> <esc> <undo>", "x <right>"},
        {"pattern: edit the waves again", "x <right> <esc> <edit-again>", "x <right>"},
        {"colour key", "x <esc> x <undo>", "x <esc>"},
        {"menu: edit the waves again", "x <up> <esc> x x <edit-again>", "x <up>"},
        {"menu: and forward again", "x <up> <esc> x x <edit-again> <redo>", "x <up> <esc> x x"},
        {"3D view: a turn", "x <esc> x x 3 <left> <right> <undo>", "x <esc> x x 3 <left>"},
        {"3D view: edit the waves again", "x . <esc> x x 3 <left> <edit-again>", "x ."},
        {"closing title: back to the menu", "x <esc> x x q <undo>", "x <esc> x x"},
        {"closing title: edit the waves again", "x <right> <esc> x x q <edit-again>", "x <right>"},
        {"the second test's editor", "x <esc> x x n <down> <esc> x <edit-again>", "x <esc> x x n <down>"},
        {"no editor left yet: edit again is a poll", "x <right> <edit-again>", "x <right> <idle>"},
        {"a later test: a move, from its start", "x <esc> x x n <right> <down> <undo>", "x <esc> x x n <right>"},
        {"a later test: its title texts, on the same clock", "x <esc> x x n <idle>*140 <right> <undo>",
         "x <esc> x x n <idle>*140"},
        {"back across the start of a test", "x <right> <esc> x x n <undo>", "x <right> <esc> x x"},
        {"back across two", "x <esc> x x n <esc> x x n <up> <undo>*5", "x <esc> x x n"},
        {"a later test's waves edited again", "x <esc> x x n <up> <esc> x x n <down> <esc> <edit-again>",
         "x <esc> x x n <up> <esc> x x n <down>"},
        {"forward again across a test start", "x <esc> x x n <left> <undo>*2 <redo>*2", "x <esc> x x n <left>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome stepped = runThroughHistory(c.stepped), without = runThroughHistory(c.without);
        EXPECT_TRUE(stepped.picture.matches(without.picture.view()));
        EXPECT_EQ(stepped.guide.screen, without.guide.screen);
        EXPECT_EQ(stepped.guide.state, without.guide.state);
    }
}

// A session of many short tests keeps a bounded number of the places where tests start, and every
// step back from it, within the last test, across test starts or back to a test's waves, replays
// only from the latest kept before where it lands, and ends as the session written without it.
TEST(HistoryPlatform, StepsBackInALongSessionReplayFromATestStartAndStandAsIfNeverTaken) {
    // Tests of one to three moves, so that where a step back lands shows in the picture.
    // More test starts than are kept, at some 80 answers a test.
    const int tests = 500;
    std::vector<std::string> keys{"x"};
    std::size_t lastTenTests = 0;
    for (int test = 0; test < tests; ++test) {
        const int moves = 1 + test % 3;
        for (int move = 0; move < moves; ++move) keys.push_back("<right>");
        for (const char* key : {"<esc>", "x", "x", "n"}) keys.push_back(key);
        if (test >= tests - 10) lastTenTests += std::size_t(moves) + 4;
    }
    const auto script = [&keys](std::size_t dropped, const std::string& then) {
        std::string text;
        for (std::size_t key = 0; key + dropped < keys.size(); ++key) text += keys[key] + " ";
        return text + then;
    };
    // Back over the last ten tests and one move of the test before them, which has three.
    const std::size_t dropped = lastTenTests + 1;
    struct Case {
        const char* name;
        std::string stepped, without;
    } const cases[] = {
        {"within the last test", script(0, "<up> <down> <undo>"), script(0, "<up>")},
        {"across many test starts", script(0, "<up> <undo>*" + std::to_string(dropped + 1)), script(dropped, "")},
        {"the last test's waves edited again", script(0, "<up> <esc> x <edit-again>"), script(0, "<up>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPlatform headless(c.stepped);
        ReplayLengths replays(headless);
        HistoryPlatform history(replays);
        untilBreak([&] { history.run(runProgramOrRest); });
        EXPECT_LE(history.resumePoints().kept().size(), ResumePoints::maxKept);
        ASSERT_FALSE(replays.answers.empty());
        EXPECT_LT(replays.answers.back(), history.answers().size() / 10);
        const Outcome without = runThroughHistory(c.without);
        EXPECT_TRUE(headless.shown.matches(without.picture.view()));
    }
}

// Beside the guide, the history offers the commands that step back where they help; the program's
// own guide is left as it gave it.
TEST(HistoryPlatform, TheGuideNamesUndoInTheEditorAndEditingAgainAfterIt) {
    struct Case {
        const char* script;
        std::vector<CommandKey> offers;
    } const cases[] = {
        {"", {}},
        {"x", {{"Ctrl+Z", "undo", HistoryCommand::undo}}},
        {"x <right>", {{"Ctrl+Z", "undo", HistoryCommand::undo}}},
        {"x <right> <esc>", {{"Ctrl+Backspace", "edit these waves again", HistoryCommand::editAgain}}},
        {"x <esc> x x", {{"Ctrl+Backspace", "edit these waves again", HistoryCommand::editAgain}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome outcome = runThroughHistory(c.script);
        EXPECT_EQ(outcome.offers, c.offers);
        for (const GuideKey& key : outcome.guide.keys) EXPECT_FALSE(key.key.empty()) << key.label;
    }
}

// Keys that a script typed before the user are where the user's steps back stop.
TEST(HistoryPlatform, NothingStepsBackPastTheScriptTypedFirst) {
    RecordingPlatform headless("<undo> <edit-again>");
    KeyScript start = parseKeyScript("x <right> <esc>", false);
    ScriptedStartPlatform scripted(headless, std::move(start), {});
    HistoryPlatform history(scripted);
    EXPECT_THROW(history.run(runProgramOrRest), BreakRequested);
    const Outcome pattern = runThroughHistory("x <right> <esc>");
    EXPECT_TRUE(headless.shown.matches(pattern.picture.view()));
}

// A record of a session that stepped back replays as the session now stands, whatever was taken
// back, and never holds the history's commands.
TEST(HistoryPlatform, ARecordHoldsTheSessionAsItStands) {
    struct Case {
        const char* name;
        const char* stepped;
        const char* without;
    } const cases[] = {
        {"a move taken back, then another", "x <right> <right> <undo> <left>", "x <right> <left>"},
        {"forward again", "x <right> <down> <undo> <redo> <up>", "x <right> <down> <up>"},
        {"the waves edited again", "x <right> <esc> x <edit-again> <up>", "x <right> <up>"},
        {"two steps back, one forward", "x <right> <down> <up> <undo>*2 <redo> <left>", "x <right> <down> <left>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyScriptRecorder recorder("test", 0);
        double seconds = 0;
        {
            RecordingPlatform headless(c.stepped);
            SessionRecordingPlatform recording(
                headless, recorder, [] {}, [&seconds] { return seconds += 0.01; });
            HistoryPlatform history(recording, {[&recording](std::size_t kept) { recording.steppedBack(kept); },
                                                [&recording] { recording.steppedForward(); }});
            EXPECT_THROW(history.run(runProgramOrRest), BreakRequested);
        }
        const std::string record = recorder.text();
        EXPECT_EQ(record.find("<undo"), std::string::npos) << record;
        EXPECT_EQ(record.find("<edit"), std::string::npos) << record;
        const Outcome replayed = runThroughHistory(record), without = runThroughHistory(c.without);
        EXPECT_TRUE(replayed.picture.matches(without.picture.view())) << record;
        EXPECT_EQ(replayed.guide.state, without.guide.state) << record;
    }
}

// Every extended key reaches the program as itself, the codes that once stood for the history's
// commands too: the editor ignores all but the arrows, so a session with one typed anywhere in it
// ends as the session without it.
TEST(HistoryPlatform, EveryExtendedKeyIsTheProgramsAndNeverACommand) {
    const std::string without = "Q m m*2 <idle>*2 <esc>";
    const Outcome expected = runThroughHistory(without);
    for (int scan = 1; scan <= 255; ++scan) {
        if (scan == keys::upScan || scan == keys::downScan || scan == keys::leftScan || scan == keys::rightScan)
            continue;
        const std::string ext = " <ext " + std::to_string(scan) + "> ";
        for (const std::string& with : {"Q" + ext + "m m*2 <idle>*2 <esc>", "Q m" + ext + "m*2 <idle>*2 <esc>"}) {
            SCOPED_TRACE(with);
            const Outcome outcome = runThroughHistory(with);
            EXPECT_TRUE(outcome.picture.matches(expected.picture.view()));
            EXPECT_EQ(outcome.guide.screen, expected.guide.screen);
            EXPECT_EQ(outcome.guide.state, expected.guide.state);
        }
    }
}
