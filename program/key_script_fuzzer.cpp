// libFuzzer target for the key script parser: any bytes are either a script or a ScriptError that
// names a place inside the text; nothing else may escape, crash or hang.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "screen/headless/key_script.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void parseOnce(std::string_view text, bool shotsAllowed) {
    try {
        const std::vector<ScriptStep> steps = parseKeyScript(text, shotsAllowed);
        for (const ScriptStep& step : steps) {
            check(step.count >= 1);
            if (step.kind == ScriptStep::Kind::key) check(!step.keys.empty());
        }
    } catch (const ScriptError& error) {
        const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        check(error.line >= 1 && error.line <= lines);
        check(error.column >= 1 && static_cast<std::size_t>(error.column) <= text.size() + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    parseOnce(text, false);
    parseOnce(text, true);
    return 0;
}
