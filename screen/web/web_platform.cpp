#include "screen/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// One display frame: how long a poll that finds no key waits for one, which paces every polling
// loop at the display rate and lets the browser draw and deliver keys meanwhile.
constexpr unsigned frameMilliseconds = 16;
constexpr double longestRestMilliseconds = 24.0 * 60 * 60 * 1000;
constexpr int noKey = -1, extendedBase = 256;

}  // namespace

EM_JS(void, showPictureOnPage, (const std::uint8_t* rgba, std::size_t size),
      { Module["showPicture"](HEAPU8.subarray(rgba, rgba + size)); });
EM_JS(int, takeKeyFromPage, (), { return Module["takeKey"](); });
EM_JS(int, pageRequestsBreak, (), { return Module["breakRequested"]() ? 1 : 0; });
EM_JS(void, tellPageProgramEnded, (), { Module["programEnded"](); });
EM_JS(int, hundredthsOfLocalDay, (), {
    const now = new Date();
    const seconds = (now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds();
    return seconds * 100 + Math.floor(now.getMilliseconds() / 10);
});

namespace {

void throwIfBreak() {
    if (pageRequestsBreak() != 0) throw BreakRequested{};
}

KeyText keyText(int code) { return code < extendedBase ? characterKey(code) : extendedKey(code - extendedBase); }

}  // namespace

void WebPlatform::present(const Picture& visible) {
    writeRgba(visible, rgba_);
    showPictureOnPage(rgba_.data(), rgba_.size());
}

KeyText WebPlatform::takeKey() {
    throwIfBreak();
    int code = takeKeyFromPage();
    if (code == noKey) {
        emscripten_sleep(frameMilliseconds);
        throwIfBreak();
        code = takeKeyFromPage();
    }
    return code == noKey ? KeyText{} : keyText(code);
}

double WebPlatform::clockSeconds() { return hundredthsOfLocalDay() / 100.0; }

void WebPlatform::rest(double seconds) {
    const double milliseconds = std::ceil(seconds * 1000);
    // NaN and negative rests still yield, so that even a tight loop of them lets the page live.
    emscripten_sleep(milliseconds > 0 ? static_cast<unsigned>(std::min(milliseconds, longestRestMilliseconds)) : 0);
    throwIfBreak();
}

void announceProgramEnded() { tellPageProgramEnded(); }
