// The session history's commands, as key scripts write them (<undo>, <redo>, <edit-again>) and the
// page names them. They are never keys: the program has no way to be given one
// (session/session_source.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class HistoryCommand : std::uint8_t {
    undo,       // back one step
    redo,       // forward again one step, until a new key is typed
    editAgain,  // back to just before the Esc that last left the editor
};

[[nodiscard]] std::optional<HistoryCommand> historyCommandForScriptName(std::string_view name);
[[nodiscard]] std::string_view scriptNameForCommand(HistoryCommand command);
// The page's names, the first two as keyboards that have such keys report them.
[[nodiscard]] std::optional<HistoryCommand> historyCommandForBrowserName(std::string_view name);
