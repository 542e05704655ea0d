// The guide goes to the page as JSON, which shows it under the canvas and makes touch keys of it.
#include <emscripten.h>

#include <string>
#include <utility>

#include "platform/web/guide_json.h"
#include "platform/web/web_platform.h"

// JavaScript inside: clang-format would split its operators.
// clang-format off
EM_JS(void, showGuideOnPage, (const char* json), {
    if (Module["showGuide"]) Module["showGuide"](JSON.parse(UTF8ToString(json)));
});
// clang-format on

// The page hears of a guide when it next gets a turn, as it could not show it before: a key
// script's keys may change it at every key. It hears only of a change, as each costs the browser
// a layout and a paint.
void WebPlatform::showSessionGuide(const ScreenGuide& guide, const std::vector<CommandKey>& commands) {
    // The pointer acts on the program's screen as it is now, whenever the page hands it an event.
    pointer_.showGuide(guide);
    view_.showWaves(guide.waves);
    pendingGuide_ = guide;
    pendingCommands_ = commands;
    guidePending_ = true;
}

// In ruler mode the guide names the ruler's keys in place of the program's that it takes.
void WebPlatform::showPendingGuide() {
    const bool ruled = pointer_.ruler().active();
    if (!guidePending_ && ruled == guideRuled_) return;
    guidePending_ = false;
    guideRuled_ = ruled;
    std::string json = guideJson(ruled ? guideWithRuler(pendingGuide_) : pendingGuide_, pendingCommands_);
    if (json == shownGuide_) return;
    shownGuide_ = std::move(json);
    showGuideOnPage(shownGuide_.c_str());
}
