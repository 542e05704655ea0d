#include "screen/sdl/code_page_437.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage437, TranslatesTypedText) {
    struct Case {
        const char* utf8;
        std::string expected;
    } const cases[] = {
        {"Az 09~ ", "Az 09~ "},
        {"\xC2\xA3", "\x9C"},                                            // pound sign
        {"\xC3\xA9\xC3\xA4\xC3\xB6\xC3\xBC", "\x82\x84\x94\x81"},        // e-acute, a o u umlaut
        {"\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F", "\x8E\x99\x9A\xE1"},        // A O U umlaut, sharp s
        {"\xC3\xA7\xC3\xB1\xC2\xB0", "\x87\xA4\xF8"},                    // c-cedilla, n-tilde, degree
        {"\xE2\x82\xAC" "a\xC3\xBE" "b\xF0\x9F\x98\x80", "ab"},          // euro, thorn, emoji: none in 437
        {"\r\t\x1B\x7F" "c", "c"},                                       // control characters
        {"\xC3" "d\x80" "e\xE2\x82", "de"},                              // malformed sequences
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(utf8ToCodePage437(c.utf8), c.expected);
    }
}

}  // namespace
