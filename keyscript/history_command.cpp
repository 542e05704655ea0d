/*
 * Translates the history commands to and from their two spellings by searching one small table, so
 * a row added there is known to all the lookups.
 */
#include "keyscript/history_command.h"

#include <algorithm>
#include <array>

namespace {

struct NamedCommand {
    std::string_view scriptName, browserName;
    HistoryCommand command;
};

// Each HistoryCommand needs a row here: scriptNameForCommand dereferences what its search finds
// without testing for the end.
constexpr std::array<NamedCommand, 3> commands{{
    {"undo", "Undo", HistoryCommand::undo},
    {"redo", "Redo", HistoryCommand::redo},
    {"edit-again", "EditAgain", HistoryCommand::editAgain},
}};

// The first row that satisfies matches wins. Names are compared exactly, so "Undo" is no script
// name and gives nullopt.
template <typename Matches>
std::optional<HistoryCommand> findCommand(Matches matches) {
    const auto found = std::find_if(commands.begin(), commands.end(), matches);
    if (found == commands.end()) return std::nullopt;
    return found->command;
}

}  // namespace

std::optional<HistoryCommand> historyCommandForScriptName(std::string_view name) {
    return findCommand([name](const NamedCommand& each) { return each.scriptName == name; });
}

std::string_view scriptNameForCommand(HistoryCommand command) {
    return std::find_if(commands.begin(), commands.end(),
                        [command](const NamedCommand& each) { return each.command == command; })
        ->scriptName;
}

std::optional<HistoryCommand> historyCommandForBrowserName(std::string_view name) {
    return findCommand([name](const NamedCommand& each) { return each.browserName == name; });
}
