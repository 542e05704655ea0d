// Typed text as the program reads it: one code page 437 byte per character.
#pragma once

#include <string>
#include <string_view>

// Each character of the UTF-8 text that code page 437 has, as its byte there; control characters,
// characters it lacks and malformed sequences are dropped.
[[nodiscard]] std::string utf8ToCodePage437(std::string_view utf8);
