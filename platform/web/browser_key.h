// What a key the page hands over means to the program: the page passes KeyboardEvent.key, and the
// portable key names and code page 437 turn it into the key text the window build would give.
#pragma once

#include <optional>
#include <string_view>

#include "keyscript/history_command.h"
#include "screen/key_text.h"

// A named key ("Escape", "F1", "ArrowUp") or one character that code page 437 has; nullopt for any
// other key ("Shift", "Dead", "€", "ab").
[[nodiscard]] std::optional<KeyText> keyForBrowserKey(std::string_view key);

// The page queues the history's commands beside the keys, as this flag and the command's number:
// never a key the program could be given.
inline constexpr int historyCommandFlag = 1 << 18;
[[nodiscard]] inline int pageCodeForCommand(HistoryCommand command) {
    return historyCommandFlag | static_cast<int>(command);
}
