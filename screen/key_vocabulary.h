// The names of keys, in one table that the key script parser, the window's and the browser's key
// translation, the session recorder and the tests all read; and code page 437, the program's
// character set, for text that a keyboard types.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "screen/key_text.h"

struct NamedKey {
    std::string_view scriptName;   // in a key script, between angle brackets: <esc>
    std::string_view browserName;  // KeyboardEvent.key in a browser: "Escape"
    KeyText text;
};

// Every key that has a name, each key once.
[[nodiscard]] std::span<const NamedKey> namedKeys();

[[nodiscard]] std::optional<KeyText> keyForScriptName(std::string_view name);
[[nodiscard]] std::optional<KeyText> keyForBrowserName(std::string_view name);
// The name a key script gives the key, if it has one.
[[nodiscard]] std::optional<std::string_view> scriptNameForKey(const KeyText& key);

// The byte that code page 437 has for a character, if it has one that a keyboard types: printable
// ASCII and the upper half without its line-drawing and shading characters (176..223).
[[nodiscard]] std::optional<std::uint8_t> codePage437Byte(char32_t character);

// Each character of the UTF-8 text that code page 437 has, as its byte there; control characters,
// characters it lacks and malformed sequences are dropped.
[[nodiscard]] std::string utf8ToCodePage437(std::string_view utf8);
