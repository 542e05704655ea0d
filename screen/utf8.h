// UTF-8, strictly: the one decoder for text from outside the program (key script bytes, the
// browser's key names, messages about either).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

struct Utf8Character {
    char32_t code;
    std::size_t length;  // bytes, 1 to 4
};

// The character at the front of text. nullopt when text is empty or starts with a malformed
// sequence: a stray continuation byte, a truncated sequence, an overlong form, a surrogate
// (U+D800 to U+DFFF) or a code past U+10FFFF.
[[nodiscard]] std::optional<Utf8Character> decodeUtf8(std::string_view text);
