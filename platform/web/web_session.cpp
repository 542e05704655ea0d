#include "platform/web/web_session.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace {

// The script so far, for the page to read between polls.
std::string sessionScript;

double steadySeconds() {
    return emscripten_get_now() / 1000.0;
}

}  // namespace

EM_JS(char*, startKeysFromPage, (), {
    const text = Module["startKeys"] ? Module["startKeys"]() : "";
    const bytes = new TextEncoder().encode(text);
    const at = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, at);
    HEAPU8[at + bytes.length] = 0;
    return at;
});
EM_JS(void, refuseStartKeys, (const char* message, int length),
      { Module["startKeysRefused"](new TextDecoder().decode(HEAPU8.subarray(message, message + length))); });
extern "C" EMSCRIPTEN_KEEPALIVE const char* webSessionScript() {
    return sessionScript.c_str();
}

namespace {

std::string takePageText(char* text) {
    std::string copy(text);
    std::free(text);
    return copy;
}

// The link's script, or nothing when there is none or it has a fault, which the page is told.
std::optional<KeyScript> startScript() {
    const std::string text = takePageText(startKeysFromPage());
    if (text.empty()) return std::nullopt;
    try {
        return parseKeyScript(text, true);
    } catch (const ScriptError& error) {
        const std::string message = error.what();
        refuseStartKeys(message.c_str(), static_cast<int>(message.size()));
        return std::nullopt;
    }
}

Platform& startWith(Platform& page, std::optional<ScriptedStartPlatform>& scripted) {
    std::optional<KeyScript> script = startScript();
    if (!script) return page;
    // A page writes no files: a link's shots are passed over.
    return scripted.emplace(page, std::move(*script), nullptr);
}

}  // namespace

WebSession::WebSession(Platform& page)
    : recorder_(recordFirstLine("wave-simulator " WAVE_SIMULATOR_VERSION), steadySeconds()),
      recording_(
          startWith(page, scripted_), recorder_, [](const std::string& text) { sessionScript = text; }, steadySeconds) {
}
