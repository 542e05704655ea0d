// A guide as the browser page reads it: one JSON object,
//   {"screen": "...", "line": "...", "state": "...",
//    "keys": [{"label": "...", "action": "...", "code": N}, ...]}
// where line is guideKeysLine and code is the key as the page queues it (keyCodeForText).
#pragma once

#include <string>

#include "screen/screen_guide.h"

[[nodiscard]] std::string guideJson(const ScreenGuide& guide);
