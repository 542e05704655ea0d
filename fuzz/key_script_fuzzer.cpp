// libFuzzer target for the key script parser: any bytes are either a script or a ScriptError that
// names a place inside the text; nothing else may escape, crash or hang, and the text fed in two
// pieces gives exactly what it gives whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keyscript/key_script.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// What a parse gave, comparable: each step with its bytes, or the error's message.
std::string outcome(std::string_view text, bool shotsAllowed, std::optional<std::size_t> split) {
    try {
        KeyScriptParser parser(shotsAllowed);
        if (split) {
            parser.feed(text.substr(0, *split));
            parser.feed(text.substr(*split));
        } else {
            parser.feed(text);
        }
        const KeyScript script = parser.finish();
        std::string steps;
        for (const ScriptStep& step : script.steps()) {
            check(step.count >= 1);
            if (step.kind == ScriptStep::Kind::keys) {
                std::string_view keys = script.bytes(step);
                check(!keys.empty());
                while (!keys.empty()) {
                    check(keys.front() != '\0' || keys.size() >= 2);
                    keys.remove_prefix(frontKey(keys).size());
                }
            }
            steps += std::to_string(int(step.kind)) + " " + std::to_string(int(step.command)) + " " +
                     std::to_string(step.count) + " " + std::to_string(step.hundredths) + " " +
                     std::string(script.bytes(step)) + "\n";
        }
        return steps;
    } catch (const ScriptError& error) {
        const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
        check(error.line >= 1 && error.line <= lines);
        check(error.column >= 1 && static_cast<std::size_t>(error.column) <= text.size() + 1);
        return std::string("error ") + error.what();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
    for (const bool shotsAllowed : {false, true}) {
        check(outcome(text, shotsAllowed, std::nullopt) == outcome(text, shotsAllowed, split));
    }
    return 0;
}
