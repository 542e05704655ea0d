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

// A screen tells its guide at every pass; the page hears of it only when it changed, as each change
// costs the browser a layout and a paint.
void WebPlatform::showGuide(const ScreenGuide& guide) {
    pointer_.showGuide(guide);
    std::string json = guideJson(guide);
    if (json == shownGuide_) return;
    shownGuide_ = std::move(json);
    showGuideOnPage(shownGuide_.c_str());
}
