/*
 * Checks the two translations between a keyboard and the program: typed UTF-8 to bytes of code
 * page 437, and named keys to the text that stands for them. Samples fix particular results, while
 * a sweep over characters and a walk over the named keys look for duplicates and gaps.
 */
#include "screen/key_vocabulary.h"

#include <array>
#include <set>

#include <gtest/gtest.h>

namespace {

TEST(CodePage437, TranslatesTypedText) {
    struct Case {
        // Some literals are split in two because a hex escape runs on through any hex digits after
        // it: \xAC followed directly by the letter a would be read as one escape.
        const char* utf8;
        std::string expected;
    } const cases[] = {
        {"Az 09~ ", "Az 09~ "},
        {"\xC2\xA3", "\x9C"},                                      // pound sign
        {"\xC3\xA9\xC3\xA4\xC3\xB6\xC3\xBC", "\x82\x84\x94\x81"},  // e-acute, a o u umlaut
        {"\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F", "\x8E\x99\x9A\xE1"},  // A O U umlaut, sharp s
        {"\xC3\xA7\xC3\xB1\xC2\xB0", "\x87\xA4\xF8"},              // c-cedilla, n-tilde, degree
        {"\xE2\x82\xAC"
         "a\xC3\xBE"
         "b\xF0\x9F\x98\x80",
         "ab"},  // euro, thorn, emoji: none in 437
        {"\r\t\x1B\x7F"
         "c",
         "c"},  // control characters
        {"\xC3"
         "d\x80"
         "e\xE2\x82",
         "de"},  // malformed sequences
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(utf8ToCodePage437(c.utf8), c.expected);
    }
}

// Each byte that a keyboard can type comes from exactly one character, and no other byte comes
// from any.
TEST(CodePage437, EachTypedByteComesFromOneCharacter) {
    std::array<int, 256> sources{};
    // 0x30000 covers the first three planes of Unicode, so a second character there that maps to
    // the same byte would push its count to 2.
    for (char32_t character = 0; character < 0x30000; ++character) {
        if (const auto byte = codePage437Byte(character)) ++sources[*byte];
    }
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        // Printable ASCII, then the upper half without 176 to 223, which hold the page's line and
        // block characters.
        const bool typeable = (byte >= 32 && byte < 127) || (byte >= 128 && byte < 176) || byte >= 224;
        EXPECT_EQ(sources[static_cast<std::size_t>(byte)], typeable ? 1 : 0);
    }
}

TEST(KeyNames, NameEachKeyOnceAndBothWays) {
    std::set<std::string_view> scriptNames, browserNames;
    std::set<KeyText> texts;
    for (const NamedKey& key : namedKeys()) {
        SCOPED_TRACE(std::string(key.scriptName));
        // insert reports false for a duplicate, which would make a lookup by that name ambiguous.
        EXPECT_TRUE(scriptNames.insert(key.scriptName).second);
        EXPECT_TRUE(texts.insert(key.text).second);
        EXPECT_EQ(keyForScriptName(key.scriptName), key.text);
        EXPECT_EQ(scriptNameForKey(key.text), key.scriptName);
        // Keys without a browser name are skipped, or their empty names would count as duplicates.
        if (key.browserName.empty()) continue;
        EXPECT_TRUE(browserNames.insert(key.browserName).second);
        EXPECT_EQ(keyForBrowserName(key.browserName), key.text);
    }
    EXPECT_EQ(keyForScriptName("escape"), std::nullopt);
    EXPECT_EQ(keyForBrowserName(""), std::nullopt);
    EXPECT_EQ(scriptNameForKey("a"), std::nullopt);
}

// The codes the program's screens and older scripts rely on.
TEST(KeyNames, KeepTheirCodes) {
    // F10 is 68 but F11 is 133, so the codes cannot be found by counting on from F1.
    struct Case {
        std::string_view name;
        KeyText text;
    } const cases[] = {
        {"esc", "\x1b"},
        {"enter", "\r"},
        {"space", " "},
        {"tab", "\t"},
        {"backspace", "\b"},
        {"pound", "\x9c"},
        {"up", extendedKey(72)},
        {"down", extendedKey(80)},
        {"left", extendedKey(75)},
        {"right", extendedKey(77)},
        {"home", extendedKey(71)},
        {"end", extendedKey(79)},
        {"pgup", extendedKey(73)},
        {"pgdn", extendedKey(81)},
        {"ins", extendedKey(82)},
        {"del", extendedKey(83)},
        {"f1", extendedKey(59)},
        {"f10", extendedKey(68)},
        {"f11", extendedKey(133)},
        {"f12", extendedKey(134)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(keyForScriptName(c.name), c.text);
    }
}

}  // namespace
