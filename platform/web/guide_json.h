// A guide as the browser page reads it: one JSON object,
//   {"screen": "...", "line": "...", "state": "...",
//    "keys": [{"label": "...", "action": "...", "name": "...", "code": N}, ...],
//    "groups": [{"label": "...", "action": "..."}, ...], "anyKey": B, "stateParts": ["...", ...]}
// where keys are the screen's then the history's commands, line is guideKeysLine of them all, and
// code is what the page queues (keyCodeForText, or pageCodeForCommand in platform/web/browser_key.h);
// anyKey says whether any key goes on (goesOnAtAnyKey), and stateParts are guideStateParts.
#pragma once

#include <string>

#include "screen/screen_guide.h"
#include "session/session_source.h"

[[nodiscard]] std::string guideJson(const ScreenGuide& guide, const std::vector<CommandKey>& commands = {});
