// The guide each screen gives the backend, as the headless backend holds it through a whole run:
// what the screen is, its keys, and its state after every command.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "keyscript/key_script.h"
#include "platform/headless/headless_platform.h"
#include "program/run_program.h"
#include "screen/key_vocabulary.h"
#include "tests/support/guide_history.h"
#include "tests/support/run_to_the_end.h"

namespace {

// The middle dot that stands between the parts of a state or a key line. The expected texts are
// compared whole, so a changed separator or a missing space fails the test.
const std::string dot = "\u00B7";

// The crest spacing follows each wavelength: 2 pi wavelengths, whole pixels from 10 up.
std::string crests(const std::string& wavelength) {
    // Written out by hand rather than computed, and holding just the wavelengths the tests below
    // reach. 1.5 gives 9.42 and keeps one decimal as 9.4, while 2 gives 12.57 and is rounded to
    // 13. A test that steps to another wavelength needs its row here first.
    const std::pair<std::string, std::string> spacings[] = {{"0.5", "3.1"}, {"1", "6.3"},  {"1.5", "9.4"}, {"2", "13"},
                                                            {"4", "25"},    {"4.5", "28"}, {"5", "31"}};
    for (const auto& [given, spacing] : spacings) {
        if (given == wavelength) return wavelength + " (magenta) " + dot + " crests " + spacing + " px apart";
    }
    // ADD_FAILURE records the failure and goes on, since the fatal macros return without a value
    // and can't be used in a function that returns a string. The text given back has no spacing,
    // so the caller's comparison is likely to fail as well.
    ADD_FAILURE() << "no crest spacing for wavelength " << wavelength;
    return wavelength;
}

// The numbers are passed as text so that their format is tested too: "4.5" but "5", not "5.0", and
// "-5" with its sign. The off-screen note stands between y and the angle. Waves are counted from
// 1.
std::string editorState(int wave, int waves, const std::string& x, const std::string& y, const std::string& angle,
                        const std::string& size, const std::string& wavelength, bool offScreen = false) {
    return "wave " + std::to_string(wave) + " of " + std::to_string(waves) + " " + dot + " x " + x + " " + dot + " y " +
           y + (offScreen ? " " + dot + " off screen" : "") + " " + dot + " angle " + angle + "\u00B0 " + dot +
           " size " + size + " " + dot + " wavelength setting " + crests(wavelength);
}

// Each value counts from the 0 the view opens with, so a key's step shows directly: one <left>
// makes the turn "-15" and one "a" makes the zoom "1".
std::string viewState(const std::string& turn, const std::string& tilt, const std::string& spin,
                      const std::string& zoom) {
    return "turn " + turn + " " + dot + " tilt " + tilt + " " + dot + " spin " + spin + " " + dot + " zoom " + zoom;
}

struct Given {
    std::string screen, state;
    std::string answeredBy;  // the key of the first poll answered under the guide; "" for none
};

// The guides of a run in the order given, each with the key that first answered a poll under it.
// The run may end with the script, before the closing title.
std::vector<Given> runGuides(const std::vector<std::string>& tokens) {
    // Each token must answer exactly one poll, because the loop below uses a poll's number as an
    // index into the tokens. A repeat such as "<right>*8" in one token would answer eight polls
    // and shift every key after it.
    std::string script;
    for (const std::string& token : tokens) script += token + " ";
    HeadlessPlatform headless(parseKeyScript(script, false), "", 43200);
    GuideHistory platform(headless);
    runToTheEnd(platform);
    const auto& guides = platform.guides();
    std::vector<Given> given;
    for (std::size_t i = 0; i < guides.size(); ++i) {
        const auto poll = static_cast<std::size_t>(guides[i].firstPoll);
        // A guide was answered only if the next one came at a later poll. The mosaic and the menu
        // after it both have poll 24 in the whole run below, so the mosaic gets "" and the menu
        // gets token 24, "3". The last guide has no successor to compare with. The bound on the
        // poll covers a script that ends while a screen still waits, where there is no token to
        // read.
        const bool answered =
            (i + 1 == guides.size() || guides[i + 1].firstPoll > guides[i].firstPoll) && poll < tokens.size();
        given.push_back({guides[i].guide.screen, guides[i].guide.state, answered ? tokens[poll] : ""});
    }
    return given;
}

}  // namespace

TEST(ScreenGuides, EveryScreenOfAWholeRunAndTheEditorAfterEachCommand) {
    // The first four arrows go round a square back to 160, 100, so each direction shows its own
    // step of 5 before the wave is left at 165, 105. The 31 keys give 32 guides, as the mosaic
    // takes none.
    const std::vector<std::string> tokens{"x", "<right>", "<down>", "<left>",  "<up>", "<right>", "<down>",  ",",
                                          ".", "n",       "m",      "v",       "v",    "b",       "<space>", "y",
                                          "z", "?",       "x",      "<space>", "n",    "<esc>",   "x",       "x",
                                          "3", "<left>",  "<up>",   "0",       "a",    "<esc>",   "x"};
    // The rows also fix what adding does: the new wave takes the current one's place, 165, 105,
    // but the default angle, size and wavelength, so it shows 5 where wave 1 has 4.5. From wave 2
    // of 2, z goes round to wave 1. The key n makes a wave smaller in the editor, but at the
    // question it declines and leaves the state as it was.
    const std::vector<Given> expected{
        {"opening title", "", "x"},
        {"editor", editorState(1, 1, "160", "100", "90", "50", "5"), "<right>"},
        {"editor", editorState(1, 1, "165", "100", "90", "50", "5"), "<down>"},
        {"editor", editorState(1, 1, "165", "105", "90", "50", "5"), "<left>"},
        {"editor", editorState(1, 1, "160", "105", "90", "50", "5"), "<up>"},
        {"editor", editorState(1, 1, "160", "100", "90", "50", "5"), "<right>"},
        {"editor", editorState(1, 1, "165", "100", "90", "50", "5"), "<down>"},
        {"editor", editorState(1, 1, "165", "105", "90", "50", "5"), ","},
        {"editor", editorState(1, 1, "165", "105", "85", "50", "5"), "."},
        {"editor", editorState(1, 1, "165", "105", "90", "50", "5"), "n"},
        {"editor", editorState(1, 1, "165", "105", "90", "45", "5"), "m"},
        {"editor", editorState(1, 1, "165", "105", "90", "50", "5"), "v"},
        {"editor", editorState(1, 1, "165", "105", "90", "50", "4.5"), "v"},
        {"editor", editorState(1, 1, "165", "105", "90", "50", "4"), "b"},
        {"editor", editorState(1, 1, "165", "105", "90", "50", "4.5"), "<space>"},
        {"add a wave", "any key but n adds it " + dot + " Ctrl+Z takes a wave back", "y"},
        {"editor", editorState(2, 2, "165", "105", "90", "50", "5"), "z"},
        {"editor", editorState(1, 2, "165", "105", "90", "50", "4.5"), "?"},
        {"editor help", "", "x"},
        {"editor", editorState(1, 2, "165", "105", "90", "50", "4.5"), "<space>"},
        {"add a wave", "any key but n adds it " + dot + " Ctrl+Z takes a wave back", "n"},
        {"editor", editorState(1, 2, "165", "105", "90", "50", "4.5"), "<esc>"},
        {"pattern", "", "x"},
        {"colour key", "one wave period: level against phase " + dot + " level 0 darkest, 31 calm, 63 brightest", "x"},
        {"mosaic", "the menu follows", ""},
        {"menu", "Esc quits too", "3"},
        {"3D view", viewState("0", "0", "0", "0"), "<left>"},
        {"3D view", viewState("-15", "0", "0", "0"), "<up>"},
        {"3D view", viewState("-15", "15", "0", "0"), "0"},
        {"3D view", viewState("-15", "15", "15", "0"), "a"},
        {"3D view", viewState("-15", "15", "15", "1"), "<esc>"},
        {"closing title", "the program ends", "x"},
    };
    const std::vector<Given> given = runGuides(tokens);
    // Fatal, because the loop indexes both lists with the same number and would read past the end
    // of a shorter one.
    ASSERT_EQ(given.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("guide " + std::to_string(i) + ", answered by " + expected[i].answeredBy);
        EXPECT_EQ(given[i].screen, expected[i].screen);
        EXPECT_EQ(given[i].state, expected[i].state);
        EXPECT_EQ(given[i].answeredBy, expected[i].answeredBy);
    }
}

TEST(ScreenGuides, TheMaximumNoticeSaysSoAndTheEditorCountsTheWaves) {
    std::vector<std::string> tokens{"x"};
    // The test starts with one wave, so 24 additions fill it to 25. The next <space> then brings
    // the notice in place of the question, x leaves it and <esc> draws the pattern.
    for (int added = 0; added < 24; ++added) tokens.insert(tokens.end(), {"<space>", "y"});
    tokens.insert(tokens.end(), {"<space>", "x", "<esc>"});
    const std::vector<Given> given = runGuides(tokens);
    ASSERT_GE(given.size(), 3U);
    // Counted from the end, whatever the number of guides before: the notice, the editor it
    // returns to, and the pattern, which is still waiting when the script runs out. The wave count
    // is still 25, so the refused <space> added nothing.
    EXPECT_EQ(given[given.size() - 3].screen, "maximum waves");
    EXPECT_EQ(given[given.size() - 3].state, "25 waves is the most a test holds");
    EXPECT_EQ(given[given.size() - 2].state, editorState(25, 25, "160", "100", "90", "50", "5"));
    EXPECT_EQ(given.back().screen, "pattern");
}

// Takes two kinds of run. One goes to a screen and reads the keys its guide offers; then, for each
// of those keys, a fresh run takes the same road with that key added, and its last guide must
// differ in screen or state. Starting afresh keeps one key's effect from hiding another's.
TEST(ScreenGuides, EveryKeyAGuideOffersDoesSomethingThere) {
    // Keys reaching each screen; the editor has two waves, so that "next wave" has one to go to.
    const std::vector<std::vector<std::string>> roads{{},
                                                      {"x", "<space>", "y"},
                                                      {"x", "?"},
                                                      {"x", "<space>"},
                                                      {"x", "<esc>"},
                                                      {"x", "<esc>", "x"},
                                                      {"x", "<esc>", "x", "x"},
                                                      {"x", "<esc>", "x", "x", "3"},
                                                      {"x", "<esc>", "x", "x", "q"}};
    for (const auto& road : roads) {
        // The <idle> answers a poll without a key, so the run stays on the screen the road leads
        // to until the script is used up. That is why a break is expected here, even on the
        // closing title.
        const ScreenGuide there = [&] {
            std::string script;
            for (const std::string& token : road) script += token + " ";
            HeadlessPlatform headless(parseKeyScript(script + "<idle>", false), "", 43200);
            GuideHistory platform(headless);
            EXPECT_THROW(runProgram(platform), BreakRequested);
            return platform.latest();
        }();
        for (const GuideKey& key : there.keys) {
            SCOPED_TRACE(there.screen + ", " + key.label);
            // Keys with a name in the script language are written in angle brackets; the others
            // stand for themselves. A bare space, for one, would be lost among the spaces that
            // separate the tokens.
            const auto name = scriptNameForKey(key.key);
            std::vector<std::string> tokens = road;
            tokens.push_back(name ? "<" + std::string(*name) + ">" : key.key);
            const std::vector<Given> given = runGuides(tokens);
            ASSERT_FALSE(given.empty());
            // The closing title's key ends the program, so no other guide follows and the last one
            // is unchanged. This is the one screen where that counts as an effect.
            const bool ended = there.screen == "closing title";
            EXPECT_TRUE(ended || given.back().screen != there.screen || given.back().state != there.state);
        }
    }
}

TEST(ScreenGuides, SayWhichKeysActOnEachScreen) {
    const std::vector<std::string> tokens{"x",     "?", "x", "<space>", "n",     "<space>", "y",
                                          "<esc>", "x", "x", "3",       "<esc>", "x"};
    struct Case {
        std::string screen, line;
    };
    const Case cases[] = {
        {"opening title", "any key: start"},
        {"editor", "arrows move " + dot + " , turn left " + dot + " . turn right " + dot + " n smaller " + dot +
                       " m bigger " + dot + " v shorter waves " + dot + " b longer waves " + dot + " space add " + dot +
                       " z next wave " + dot + " ? help " + dot + " Esc draw the pattern"},
        {"editor help", "any key: back to the editor"},
        {"add a wave", "n no " + dot + " y add it"},
        {"pattern", "any key: colour key"},
        {"colour key", "any key: go on"},
        {"mosaic", ""},
        {"menu", "n new test " + dot + " 3 3D view " + dot + " q quit"},
        {"3D view", "\u2190 \u2192 turn " + dot + " \u2191 \u2193 tilt " + dot + " 0 spin clockwise " + dot +
                        " 1 spin anticlockwise " + dot + " a zoom in " + dot + " z zoom out " + dot +
                        " Esc end (the program ends)"},
        {"closing title", "any key: end"},
    };
    std::string script;
    for (const std::string& token : tokens) script += token + " ";
    HeadlessPlatform headless(parseKeyScript(script, false), "", 43200);
    GuideHistory platform(headless);
    EXPECT_NO_THROW(runProgram(platform));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        bool seen = false;
        // The editor's guide comes up several times, with one wave and with two, and each must
        // give the same line. So "z next wave" is listed even while there is just one wave.
        for (const auto& given : platform.guides()) {
            if (given.guide.screen != c.screen) continue;
            seen = true;
            EXPECT_EQ(guideKeysLine(given.guide), c.line);
        }
        // Without this, a screen the run didn't reach would pass with nothing compared.
        EXPECT_TRUE(seen);
    }
}

// Each arrow moves the centre by 5 pixels from 160, 100. So 32 steps left reach 0, still on the
// screen, and the 33rd gives -5; to the right, 31 steps give 315 and the 32nd gives 320, past 319.
TEST(ScreenGuides, TheEditorSaysWhereAWaveWentAndHowFarApartItsCrestsLie) {
    const auto times = [](int count, const std::string& token) { return std::vector<std::string>(count, token); };
    const auto then = [](std::vector<std::string> first, const std::vector<std::string>& more) {
        first.insert(first.end(), more.begin(), more.end());
        return first;
    };
    // The wavelength falls by 0.5 a key, from 5 to 0.5 after nine. The last case shows that
    // further presses at the limit are not saved up: after twelve v, two b give 1.5, where a value
    // that had gone on falling to -1 would be back at 0.
    struct Case {
        std::vector<std::string> keys;  // after the opening title
        std::string state;
    };
    // The centre's pixel leaves the screen past x 0 to 319 and y 0 to 199; the wavelength stops at 0.5.
    const Case cases[] = {
        {times(32, "<left>"), editorState(1, 1, "0", "100", "90", "50", "5")},
        {times(33, "<left>"), editorState(1, 1, "-5", "100", "90", "50", "5", true)},
        {then(times(33, "<left>"), {"<right>"}), editorState(1, 1, "0", "100", "90", "50", "5")},
        {times(31, "<right>"), editorState(1, 1, "315", "100", "90", "50", "5")},
        {times(32, "<right>"), editorState(1, 1, "320", "100", "90", "50", "5", true)},
        {times(20, "<up>"), editorState(1, 1, "160", "0", "90", "50", "5")},
        {times(21, "<up>"), editorState(1, 1, "160", "-5", "90", "50", "5", true)},
        {times(19, "<down>"), editorState(1, 1, "160", "195", "90", "50", "5")},
        {times(20, "<down>"), editorState(1, 1, "160", "200", "90", "50", "5", true)},
        {times(6, "v"), editorState(1, 1, "160", "100", "90", "50", "2")},
        {times(8, "v"), editorState(1, 1, "160", "100", "90", "50", "1")},
        {times(9, "v"), editorState(1, 1, "160", "100", "90", "50", "0.5")},
        {times(12, "v"), editorState(1, 1, "160", "100", "90", "50", "0.5")},
        {then(times(12, "v"), {"b", "b"}), editorState(1, 1, "160", "100", "90", "50", "1.5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.front() + " and " + std::to_string(c.keys.size() - 1) + " more");
        // The x takes the run past the opening title. The script ends in the editor, so the last
        // guide holds the state after all the keys.
        const std::vector<Given> given = runGuides(then({"x"}, c.keys));
        ASSERT_FALSE(given.empty());
        EXPECT_EQ(given.back().screen, "editor");
        EXPECT_EQ(given.back().state, c.state);
    }
}

// What each screen is travels as its kind: one kind a screen, and those that go on at any key are
// the screens whose only key is the any key.
TEST(ScreenGuides, EachScreenHasOneKindAndTheAnyKeyScreensAreKnownByIt) {
    HeadlessPlatform headless(parseKeyScript("x ? x <space> y <esc> x x 3 <esc> x", false), "", 43200);
    GuideHistory platform(headless);
    runToTheEnd(platform);
    std::map<ScreenKind, std::string> names;
    for (const auto& given : platform.guides()) {
        const ScreenGuide& guide = given.guide;
        SCOPED_TRACE(guide.screen);
        // emplace leaves an entry that is already there alone, so a kind keeps the first name it
        // came with. A second screen using the same kind would then differ from that name.
        const auto [named, first] = names.emplace(guide.kind, guide.screen);
        EXPECT_EQ(named->second, guide.screen);
        // The size is tested first, as the mosaic has no keys and keys[0] would be out of range.
        // The any key is built with the guide's own action, so its wording, such as "start" or
        // "end", doesn't affect the comparison.
        const bool onlyAnyKey = guide.keys.size() == 1 && guide.keys[0] == anyKey(guide.keys[0].action);
        EXPECT_EQ(goesOnAtAnyKey(guide.kind), onlyAnyKey);
    }
    // Two kinds sharing one name would get past the check in the loop, but would make this count
    // too high.
    EXPECT_EQ(names.size(), 10U) << "every screen but the note that a test holds no more waves";
}

TEST(ScreenGuides, TheEditorAndThePatternCarryEveryWaveAsTheProgramHoldsIt) {
    // Wave 2 is made, turned, shrunk, shortened and moved; then wave 1 is made current again.
    const std::vector<std::string> tokens{"x", "<space>", "y", ",", "n", "v", "<left>", "z", "<esc>", "x", "x"};
    std::string script;
    for (const std::string& token : tokens) script += token + " ";
    HeadlessPlatform headless(parseKeyScript(script + "<idle>", false), "", 43200);
    GuideHistory platform(headless);
    EXPECT_THROW(runProgram(platform), BreakRequested);
    // Listed by wave number, not by which is current. Wave 2 starts at 160, 100 with 90, 50 and 5,
    // and one step of each key brings it to 155, 85, 45 and 4.5. These values are exact in single
    // precision, so they can be compared for equality.
    const std::vector<GuideWave> waves{{160, 100, 90, 50, 5}, {155, 100, 85, 45, 4.5F}};
    using Place = GuideWaveSet::Place;
    bool editorSeen = false, patternSeen = false;
    for (const auto& given : platform.guides()) {
        const ScreenGuide& guide = given.guide;
        SCOPED_TRACE(guide.screen + " " + guide.state);
        // Only the editor's guide after z fits. The earlier ones have a single wave, or wave 2 as
        // the current one while it is still being changed, and are passed over without a check.
        if (guide.screen == "editor" && guide.state.starts_with("wave 1 of 2")) {
            editorSeen = true;
            EXPECT_EQ(guide.waves, (GuideWaveSet{waves, 0, Place::underPicture}));
        } else if (guide.screen == "pattern") {
            patternSeen = true;
            EXPECT_EQ(guide.waves, (GuideWaveSet{waves, 0, Place::insteadOfPicture}));
        } else if (guide.screen != "editor") {
            // The waves belong to the editor and the pattern alone. The question, the colour key
            // and the menu come while the program has waves too, and must still carry none.
            EXPECT_FALSE(guide.waves.has_value());
        }
    }
    // The comparisons above run only for guides that match, so these two make sure that both were
    // met.
    EXPECT_TRUE(editorSeen);
    EXPECT_TRUE(patternSeen);
}
