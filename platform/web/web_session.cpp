#include "platform/web/web_session.h"

#include <emscripten.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

// The session, whose scripts the page reads between polls, and the copy of the one last handed over.
const WebSession* openSession = nullptr;
std::string handedScript;

double steadySeconds() {
    return emscripten_get_now() / 1000.0;
}

}  // namespace

// JavaScript inside: clang-format would split its operators.
// clang-format off
EM_JS(char*, startKeysFromPage, (int* length), {
    const text = Module["startKeys"] ? Module["startKeys"]() : "";
    const bytes = new TextEncoder().encode(text);
    const at = _malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, at);
    HEAP32[length >> 2] = bytes.length;
    return at;
});
EM_JS(void, startKeysPlayed, (), { if (Module["startKeysPlayed"]) Module["startKeysPlayed"](); });
EM_JS(void, refuseStartKeys, (const char* message, int length),
      { Module["startKeysRefused"](new TextDecoder().decode(HEAPU8.subarray(message, message + length))); });
// clang-format on
extern "C" EMSCRIPTEN_KEEPALIVE const char* webSessionScript() {
    handedScript = openSession ? openSession->script() : std::string();
    return handedScript.c_str();
}
extern "C" EMSCRIPTEN_KEEPALIVE const char* webReopeningScript() {
    std::optional<std::string> script = openSession ? openSession->reopeningScript() : std::nullopt;
    if (!script) return nullptr;
    handedScript = std::move(*script);
    return handedScript.c_str();
}

namespace {

// The script is passed with its length, not as a C string: a NUL in it is a fault of the script,
// which the parser reports as --play does, not its end.
std::string takeStartKeys() {
    int length = 0;
    char* text = startKeysFromPage(&length);
    std::string copy(text, static_cast<std::size_t>(length));
    std::free(text);
    return copy;
}

// The link's script, or nothing when there is none or it has a fault, which the page is told.
std::optional<KeyScript> startScript() {
    const std::string text = takeStartKeys();
    if (text.empty()) return std::nullopt;
    try {
        return parseKeyScript(text, true);
    } catch (const ScriptError& error) {
        const std::string message = error.what();
        refuseStartKeys(message.c_str(), static_cast<int>(message.size()));
        return std::nullopt;
    }
}

}  // namespace

// The page asks for the script when it needs it, so nothing is saved as it grows.
// A page writes no files: a link's shots are passed over.
WebSession::WebSession(SessionSource& page, ReopeningKeys reopeningKeys)
    : recorder_(recordFirstLine("wave-simulator " WAVE_SIMULATOR_VERSION), steadySeconds()),
      reopeningKeys_(std::move(reopeningKeys)),
      stack_(page, {.startScript = startScript(),
                    .startScriptPlayed = startKeysPlayed,
                    .recorder = &recorder_,
                    .save = [] {},
                    .seconds = steadySeconds}) {
    openSession = this;
}

WebSession::~WebSession() {
    openSession = nullptr;
}
