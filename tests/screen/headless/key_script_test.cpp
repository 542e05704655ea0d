/*
 * Checks how script text becomes the answers to polls, where errors are reported, and how the
 * headless clock runs. For the key tests pollAll is the common path: it parses a script, gives it
 * to a platform and takes keys until the platform throws.
 */
#include <gtest/gtest.h>

#include "screen/headless/headless_platform.h"
#include "screen/headless/key_script.h"
#include "screen/key_vocabulary.h"

namespace {

// Every poll's answer until the script ends, "" for a poll that found no key.
std::vector<KeyText> pollAll(std::string_view script) {
    HeadlessPlatform platform(parseKeyScript(script, false), "");
    std::vector<KeyText> keys;
    try {
        // BreakRequested at the end of the script is the way out of this loop.
        for (;;) keys.push_back(platform.takeKey());
    } catch (const BreakRequested&) {
    }
    return keys;
}

}  // namespace

TEST(KeyScript, EveryKeyNameIsAToken) {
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
    // A repeat applies to the whole token before it, so ab*2 gives a, b, a, b, and **2 is two
    // stars. A # starts a comment up to the end of the line, and a wait gives no answer of its
    // own.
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

TEST(KeyScript, MalformedScriptsNameTheLineAndColumn) {
    struct Case {
        const char* script;
        int line, column;
    };
    // Lines and columns count from 1. The column is that of the token's start, or of the first
    // wrong part after a good start: x*0 fails at 2, the repeat.
    const Case cases[] = {
        {"x <nope>", 1, 3},          {"x\n  <left", 2, 3},       {"<char 0>", 1, 1},
        {"<char 256>", 1, 1},        {"<ext x>", 1, 1},          {"<wait -1>", 1, 1},
        {"<wait 1.>", 1, 1},         {"x*0", 1, 2},              {"<esc>*", 1, 6},
        {"<shot a>", 1, 1},          {"<esc>x", 1, 6},           {"\xC3\xA9", 1, 1},
        {"a\tb\n\x01", 2, 1},        {"<idle 3>", 1, 1},         {"<shot>", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            (void)parseKeyScript(c.script, false);
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line, c.line);
            EXPECT_EQ(error.column, c.column);
        }
    }
    // The flag decides whether shots are allowed; with it set, the name is still checked.
    EXPECT_THROW((void)parseKeyScript("<shot bad/name>", true), ScriptError);
    EXPECT_NO_THROW((void)parseKeyScript("<shot good-name_2>", true));
}

TEST(HeadlessClock, ReadsAdvanceAHundredthWaitsAddAndMidnightWraps) {
    // Each read returns the time and then adds 0.01, so the third read is 86400 wrapped to 0. That
    // leaves 0.01, and the wait of 1.5 makes 1.51; its read leaves 1.52, and three waits of 100
    // make 301.52.
    HeadlessPlatform platform(parseKeyScript("<wait 1.5> x <wait 100>*3 y <break>", false), "", 86399.98);
    EXPECT_DOUBLE_EQ(platform.clockSeconds(), 86399.98);
    EXPECT_DOUBLE_EQ(platform.clockSeconds(), 86399.99);
    EXPECT_DOUBLE_EQ(platform.clockSeconds(), 0);
    EXPECT_EQ(platform.takeKey(), "x");
    EXPECT_DOUBLE_EQ(platform.clockSeconds(), 1.51);
    EXPECT_EQ(platform.takeKey(), "y");
    EXPECT_DOUBLE_EQ(platform.clockSeconds(), 301.52);
    EXPECT_THROW((void)platform.takeKey(), BreakRequested);
}
