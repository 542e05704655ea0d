// Text from outside the program (a key script's bytes, a path) made safe for a one-line message on
// a terminal: control bytes, invalid UTF-8 and backslashes show as \xNN escapes (\\ for a
// backslash), so that no escape sequence reaches the terminal and a NUL cuts nothing short.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// At most maxCharacters characters of text, then "..." when there was more.
[[nodiscard]] std::string printableText(std::string_view text, std::size_t maxCharacters = std::string_view::npos);
