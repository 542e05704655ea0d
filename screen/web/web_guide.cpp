// The guide goes to the page as JSON, which shows it under the canvas and makes touch keys of it.
#include <emscripten.h>

#include "screen/web/guide_json.h"
#include "screen/web/web_platform.h"

EM_JS(void, showGuideOnPage, (const char* json), {
    if (Module["showGuide"]) Module["showGuide"](JSON.parse(UTF8ToString(json)));
});

void WebPlatform::showGuide(const ScreenGuide& guide) { showGuideOnPage(guideJson(guide).c_str()); }
