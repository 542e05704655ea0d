// A guide as the browser page reads it: one JSON object,
//   {"screen": "...", "line": "...", "state": "...",
//    "keys": [{"label": "...", "action": "...", "code": N}, ...]}
// where line is guideKeysLine and code is the page's key code: the code page 437 character
// 0..255, or 256 + the scan code of a key without a character (-1 for an empty key text).
#pragma once

#include <string>

#include "screen/screen_guide.h"

[[nodiscard]] std::string guideJson(const ScreenGuide& guide);

// The page's code for a key text.
[[nodiscard]] int pageKeyCode(const KeyText& key);
