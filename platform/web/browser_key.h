// What a key the page hands over means to the program: the page passes KeyboardEvent.key, and the
// portable key names and code page 437 turn it into the key text the window build would give.
#pragma once

#include <optional>
#include <string_view>

#include "screen/key_text.h"

// A named key ("Escape", "F1", "ArrowUp") or one character that code page 437 has; nullopt for any
// other key ("Shift", "Dead", "€", "ab").
[[nodiscard]] std::optional<KeyText> keyForBrowserKey(std::string_view key);
