/*
 * Feeds byte strings to decodeUtf8, which gives the first character's code and its length in
 * bytes, or nothing when the bytes are malformed. In the table a length of 0 stands for nothing,
 * so the empty string belongs there too. E2 86 90 followed by x must give 0x2190 with length 3,
 * leaving the x uncounted.
 */
#include "screen/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, DecodesWellFormedCharactersAndRefusesEveryMalformedOne) {
    struct Case {
        const char* name;
        std::string_view bytes;
        char32_t code;       // when well formed
        std::size_t length;  // 0: malformed
    } const cases[] = {
        {"ASCII", "a!", U'a', 1},
        {"two bytes, the smallest", "\xC2\x80", 0x80, 2},
        {"three bytes", "\xE2\x86\x90x", 0x2190, 3},
        {"four bytes, the largest", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"empty", "", 0, 0},
        {"a stray continuation byte", "\x80", 0, 0},
        {"overlong two bytes", "\xC0\xA0", 0, 0},
        {"overlong three bytes", "\xE0\x80\xA0", 0, 0},
        {"overlong four bytes", "\xF0\x80\x80\xA0", 0, 0},
        {"a surrogate", "\xED\xA0\x80", 0, 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
        {"a lead byte no character has", "\xF8\x88\x80\x80\x80", 0, 0},
        {"cut short", "\xE2\x86", 0, 0},
        {"a continuation missing", "\xE2x\x90", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Utf8Character> decoded = decodeUtf8(c.bytes);
        ASSERT_EQ(decoded.has_value(), c.length != 0);
        // A refused input ends here, since there is no character to read a code or length from.
        if (!decoded) continue;
        EXPECT_EQ(decoded->code, c.code);
        EXPECT_EQ(decoded->length, c.length);
    }
}

}  // namespace
