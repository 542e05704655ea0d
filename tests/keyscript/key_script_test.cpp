/*
 * Drives the key-script parser with short texts and checks what comes out at three depths: the
 * answers a headless platform gives to polls, the actions a cursor steps through, and the merged
 * steps held in the parsed script. Refused texts are checked by the line, column and message of
 * the ScriptError they raise. Two helpers carry much of this, one playing a script to its end and
 * one returning the fault as a value. Later tests feed the parser in pieces and push its limits on
 * size, counts and token length.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "keyscript/key_script.h"
#include "keyscript/key_script_cursor.h"
#include "platform/headless/headless_platform.h"
#include "screen/key_vocabulary.h"

namespace {

// Every poll's answer until the script ends, "" for a poll that found no key.
std::vector<KeyText> pollAll(std::string_view script) {
    // The parse stands outside the try, so a refused script throws ScriptError out to the test and
    // is not mistaken for a script that gave no keys. Shots are not allowed here.
    HeadlessPlatform platform(parseKeyScript(script, false), "");
    std::vector<KeyText> keys;
    try {
        // The loop has no exit of its own: takeKey throws BreakRequested when the script is used
        // up. The throw comes before push_back runs, so the last poll adds no element.
        for (;;) keys.push_back(platform.takeKey());
    } catch (const BreakRequested&) {}
    return keys;
}

// The fault a script is refused for, or nothing when it is accepted.
std::optional<ScriptError> refusal(std::string_view script, bool shotsAllowed = false) {
    try {
        (void)parseKeyScript(script, shotsAllowed);
    } catch (const ScriptError& error) {
        // Returned by value, so its line, column and message outlive the handler.
        return error;
    }
    return std::nullopt;
}

}  // namespace

TEST(KeyScript, EveryKeyNameIsAToken) {
    // Reads the vocabulary's own table, so a key added there is tested without a change here.
    for (const NamedKey& key : namedKeys()) {
        SCOPED_TRACE(std::string(key.scriptName));
        std::string token = "<";
        token.append(key.scriptName).append(">");  // GCC 12 misreads "<" + name + ">" as an overlapping copy
        EXPECT_EQ(pollAll(token), std::vector<KeyText>{key.text});
    }
}

TEST(KeyScript, TokensBecomeTheKeysPollGives) {
    struct Case {
        const char* script;
        std::vector<KeyText> keys;
    };
    // A count repeats its whole token: ab*2 gives a, b, a, b, not a, b, b. In "* **2" the first
    // star is a key and **2 is the star key twice, three stars in total. A wait gives no answer to
    // a poll, whereas an idle gives an empty one.
    const Case cases[] = {
        {"x", {"x"}},
        {"yes", {"y", "e", "s"}},
        {"<esc> <enter> <space>", {keys::esc, keys::enter, " "}},
        {"<pound> \xC2\xA3", {keys::pound, keys::pound}},
        {"<char 65> <ext 200>", {"A", extendedKey(200)}},
        {"<idle> x", {"", "x"}},
        {".*3 <left>*2 ab*2", {".", ".", ".", keys::left, keys::left, "a", "b", "a", "b"}},
        {"< > * **2", {"<", ">", "*", "*", "*"}},
        {"a # b c\n d  #e\n#f", {"a", "d"}},
        {"<wait 2.5> x <wait 1>*4", {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(pollAll(c.script), c.keys);
    }
}

// The history's commands are polls of their own, never keys; <ext N> is always the key.
TEST(KeyScript, HistoryCommandsArePollsThatGiveNoKey) {
    // The cursor is read directly because pollAll keeps just the key texts, which cannot tell a
    // command from an idle.
    KeyScriptCursor cursor(parseKeyScript("<undo> <redo>*2 <edit-again> <ext 240> <ext 241>", false));
    std::vector<std::pair<ScriptAction::Kind, std::string>> polls;
    std::vector<HistoryCommand> commands;
    for (ScriptAction action = cursor.next(); action.kind != ScriptAction::Kind::end; action = cursor.next()) {
        polls.emplace_back(action.kind, action.key);
        if (action.kind == ScriptAction::Kind::command) commands.push_back(action.command);
    }
    using Kind = ScriptAction::Kind;
    // Five tokens make six polls, since <redo>*2 unfolds into two. Commands carry an empty key.
    EXPECT_EQ(polls, (std::vector<std::pair<Kind, std::string>>{{Kind::command, ""},
                                                                {Kind::command, ""},
                                                                {Kind::command, ""},
                                                                {Kind::command, ""},
                                                                {Kind::key, extendedKey(240)},
                                                                {Kind::key, extendedKey(241)}}));
    EXPECT_EQ(commands, (std::vector<HistoryCommand>{HistoryCommand::undo, HistoryCommand::redo, HistoryCommand::redo,
                                                     HistoryCommand::editAgain}));
    EXPECT_THROW(parseKeyScript("<undo 2>", false), ScriptError);
}

TEST(KeyScript, MalformedScriptsNameTheLineAndColumn) {
    struct Case {
        const char* script;
        int line, column;
    };
    const Case cases[] = {
        {"x <nope>", 1, 3},  {"x\n  <left", 2, 3}, {"<char 0>", 1, 1},   {"<char 256>", 1, 1}, {"<ext x>", 1, 1},
        {"<wait -1>", 1, 1}, {"<wait 1.>", 1, 1},  {"x*0", 1, 2},        {"<esc>*", 1, 6},     {"<shot a>", 1, 1},
        {"<esc>x", 1, 6},    {"\xC3\xA9", 1, 1},   {"a\tb\n\x01", 2, 1}, {"<idle 3>", 1, 1},   {"<shot>", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::optional<ScriptError> error = refusal(c.script);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->line, c.line);
        EXPECT_EQ(error->column, c.column);
    }
    // With shots allowed, the name itself is judged.
    EXPECT_THROW((void)parseKeyScript("<shot bad/name>", true), ScriptError);
    EXPECT_NO_THROW((void)parseKeyScript("<shot good-name_2>", true));
}

TEST(HeadlessClock, ReadsAdvanceAHundredthWaitsAddAndMidnightWraps) {
    HeadlessPlatform platform(parseKeyScript("<wait 1.5> x <wait 100>*3 y <break>", false), "", 86399.98);
    EXPECT_DOUBLE_EQ(platform.clockSeconds(), 86399.98);
    EXPECT_DOUBLE_EQ(platform.clockSeconds(), 86399.99);
    // A read returns the time and then adds 0.01, so the third would be 86400.00, which wraps to 0
    // and leaves the clock at 0.01.
    EXPECT_DOUBLE_EQ(platform.clockSeconds(), 0);
    EXPECT_EQ(platform.takeKey(), "x");
    // The wait before x was spent inside takeKey: 0.01 + 1.5 = 1.51. The poll itself adds nothing.
    EXPECT_DOUBLE_EQ(platform.clockSeconds(), 1.51);
    EXPECT_EQ(platform.takeKey(), "y");
    // The last read left 1.52, and three waits of 100 seconds make 301.52.
    EXPECT_DOUBLE_EQ(platform.clockSeconds(), 301.52);
    EXPECT_THROW((void)platform.takeKey(), BreakRequested);
}

TEST(KeyScript, AStarAfterATokensFirstCharacterBeginsItsCountAndNothingElse) {
    struct Case {
        const char* script;
        std::int64_t column;
    };
    // The fault lies at the star that begins the count, even when a later character spoils it:
    // <idle>*2*3 is reported at column 7, not at the second star in column 9. In *** the first
    // star is the key, so the count begins at column 2.
    const Case cases[] = {{"x*-1", 2}, {"x*2*3", 2},    {"x**5", 2},         {"<idle>*2*3", 7}, {"x*", 2},
                          {"ab*c", 3}, {"<esc>**2", 6}, {"x*1000000001", 2}, {"***", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::optional<ScriptError> error = refusal(c.script);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->column, c.column);
        EXPECT_NE(std::string(error->what()).find("bad repeat count: *1 to *1000000000"), std::string::npos)
            << error->what();
    }
    EXPECT_EQ(pollAll("* **2 a*3"), (std::vector<KeyText>{"*", "*", "*", "a", "a", "a"}));
    // The largest count is accepted; one more is refused in the table above.
    EXPECT_EQ(parseKeyScript("x*1000000000", false).steps()[0].count, 1'000'000'000u);
}

TEST(KeyScript, MessagesShowControlBytesEscapedAndLongTokensCut) {
    struct Case {
        std::string script;
        std::string message;
    };
    // The script with a zero byte needs its length given, or the string would end at that byte.
    // Printable UTF-8 such as \xc3\xa9 passes through unchanged, while \xc2\x9b, a control
    // character in two bytes, is escaped.
    const Case cases[] = {
        {"x <\x1b]0;owned\x07>", "line 1, column 3: unknown key name <\\x1b]0;owned\\x07>"},
        {std::string("<a\0b>", 5), "unknown key name <a\\x00b>"},
        {"<wait \xc3\xa9>", "bad number of seconds in <wait \xc3\xa9>"},
        {"<char \xc2\x9b>", "bad number in <char \\xc2\\x9b>: 1 to 255"},
        {"<" + std::string(1'000'000, 'a') + ">", "unknown key name <" + std::string(40, 'a') + "...>"},
        {"<shot " + std::string(101, 'a') + ">", "bad shot name: at most 100 characters, not 101"},
        {"<shot ../x>", "bad shot name: letters, digits, - and _ only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::optional<ScriptError> error = refusal(c.script, true);
        ASSERT_TRUE(error);
        const std::string what = error->what();
        EXPECT_NE(what.find(c.message), std::string::npos) << what;
        // Holds even for the name of a million letters, of which the message keeps 40.
        EXPECT_LT(what.size(), 120u);
        // Where char is signed, the bytes of \xc3\xa9 are negative and would fail the comparison
        // without the cast.
        for (char byte : what) EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F) << what;
    }
    EXPECT_NO_THROW((void)parseKeyScript("<shot " + std::string(100, 'a') + ">", true));
}

// A '<' inside <...> is where the token went wrong, not part of a name or a value: the message
// stops there rather than taking in the rest of the line.
TEST(KeyScript, ALessThanInsideANameIsTheFaultWhereItStands) {
    struct Case {
        const char* script;
        std::int64_t column;
        const char* message;
    };
    // The column is that of the second '<', and the message drops the space before it: in "<left
    // <right>" the fault is at column 7, yet the text quoted is <left.
    const Case cases[] = {
        {"<< <break>", 2, "'<' after '<': the < key is typed as < or <*2"},
        {"x <<", 4, "'<' after '<': the < key is typed as < or <*2"},
        {"<left <right>", 7, "missing '>' after <left"},
        {"<wait 1 <idle> x", 9, "missing '>' after <wait 1"},
        {"<shot a<idle>", 8, "missing '>' after <shot a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::optional<ScriptError> error = refusal(c.script, true);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->line, 1);
        EXPECT_EQ(error->column, c.column);
        EXPECT_EQ(std::string(error->what()), "line 1, column " + std::to_string(c.column) + ": " + c.message);
    }
    EXPECT_NE(std::string(refusal("<left 3>")->what()).find("<left> takes no value"), std::string::npos);
    EXPECT_EQ(pollAll("< <*2 <"), (std::vector<KeyText>{"<", "<", "<", "<"}));
}

TEST(KeyScript, RepeatedKeysAreOneStepWithACountAndRunsOfKeysOneStep) {
    struct Case {
        std::string script;
        std::vector<std::pair<std::string, std::uint32_t>> steps;  // bytes and count; "" for an idle
    };
    // Equal neighbours add their counts, also across tokens: ab and ab*2 make ab three times. The
    // limit of 1000000000 binds one token, not the sum, which reaches 2000000001 and still fits 32
    // bits. Differing keys with no repeats join into one step, as xyzz. The arrow keys begin with
    // a zero byte, hence the explicit lengths.
    const Case cases[] = {
        {"x x x", {{"x", 3}}},
        {"x*1000000000 x*1000000000 x", {{"x", 2'000'000'001u}}},
        {"x y zz", {{"xyzz", 1}}},
        {"<up> <up>*2 <down>", {{std::string("\0H", 2), 3}, {std::string("\0P", 2), 1}}},
        {"ab ab*2 <idle> <idle>*4 x", {{"ab", 3}, {"", 5}, {"x", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const KeyScript script = parseKeyScript(c.script, false);
        std::vector<std::pair<std::string, std::uint32_t>> steps;
        for (const ScriptStep& step : script.steps()) steps.emplace_back(script.bytes(step), step.count);
        EXPECT_EQ(steps, c.steps);
    }
    std::string alternating;
    for (int i = 0; i < 100'000; ++i) alternating += "x y <left> ";
    // No two neighbours are equal among these 300,000 keys, so they stay one run.
    EXPECT_EQ(parseKeyScript(alternating, false).steps().size(), 1u);
}

TEST(KeyScript, PiecesParseAsTheWholeAndAFaultShowsAsSoonAsItsBytesCome) {
    // Fed bytewise, this splits names, counts, a comment and a two-byte character between calls.
    // The closing '<' could still open a token, so it becomes a key just when finish tells the
    // parser that nothing follows.
    const std::string text = "x <right>*3 ab\xc2\xa3 # note\n<wait 1.5> <shot a>*2 <idle> <";
    const KeyScript whole = parseKeyScript(text, true);
    KeyScriptParser parser(true);
    // The view covers the loop variable and is good for this one call.
    for (char byte : text) parser.feed(std::string_view(&byte, 1));
    const KeyScript bytewise = parser.finish();
    ASSERT_EQ(bytewise.steps().size(), whole.steps().size());
    for (std::size_t i = 0; i < whole.steps().size(); ++i) {
        EXPECT_EQ(bytewise.bytes(bytewise.steps()[i]), whole.bytes(whole.steps()[i]));
        EXPECT_EQ(bytewise.steps()[i].count, whole.steps()[i].count);
    }

    // These fail in feed, without finish, because the bytes at hand already decide: \xc2 cannot be
    // followed by x, and a newline cannot stand inside <...>.
    const std::string soon[] = {std::string(1, '\0'), "x <nope>", "x*2y", "<esc>x", "\xc2x", "x\n  <left\n"};
    for (const std::string& start : soon) {
        SCOPED_TRACE(start);
        KeyScriptParser fed(false);
        EXPECT_THROW(fed.feed(start), ScriptError);
    }
}

TEST(KeyScript, AScriptMayHoldSixteenMebibytesAndNotOneByteMore) {
    const std::string line(1024 * 1024 - 1, ' ');
    KeyScriptParser parser(false);
    for (int i = 0; i < 16; ++i) parser.feed(line + "\n");
    try {
        parser.feed("x");
        ADD_FAILURE() << "accepted";
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.line, 17);
        EXPECT_EQ(error.column, 1);
        EXPECT_NE(std::string(error.what()).find("16777216 bytes"), std::string::npos) << error.what();
    }
    // The same bytes without the extra one are accepted, and blanks make no steps.
    KeyScriptParser full(false);
    for (int i = 0; i < 16; ++i) full.feed(line + "\n");
    EXPECT_TRUE(full.finish().steps().empty());
}

TEST(KeyScript, LongTokensParseInOnePass) {
    // Nothing is timed, but rereading the token at each star would take some 500,000,000,000 looks
    // and show as a test that hardly ends.
    EXPECT_THROW((void)parseKeyScript("x" + std::string(1'000'000, '*'), false), ScriptError);
    EXPECT_THROW((void)parseKeyScript("x" + std::string(200'000, '*'), false), ScriptError);
    // The count comes after four million letters and applies to them all, so the word must be held
    // whole until its end is seen.
    const KeyScript word = parseKeyScript(std::string(4'000'000, 'w') + "*2", false);
    ASSERT_EQ(word.steps().size(), 1u);
    EXPECT_EQ(word.steps()[0].count, 2u);
    EXPECT_EQ(word.bytes(word.steps()[0]).size(), 4'000'000u);
    // Zeros beyond the hundredths are accepted and change nothing: 1.000... seconds is 100
    // hundredths.
    EXPECT_EQ(parseKeyScript("<wait 1." + std::string(1'000'000, '0') + ">", false).steps()[0].hundredths, 100u);
}
