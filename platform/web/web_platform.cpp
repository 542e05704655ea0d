#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/web/browser_key.h"

namespace {

constexpr double longestRestMilliseconds = 24.0 * 60 * 60 * 1000;
constexpr int noKey = -1;

}  // namespace

// JavaScript inside: clang-format would split its operators.
// clang-format off
EM_JS(void, showPictureOnPage, (const std::uint8_t* indices, const std::uint8_t* colours, int colourCount),
      { Module["showPicture"](indices, colours, colourCount); });
EM_JS(int, takeKeyFromPage, (), { return Module["takeKey"](); });
EM_ASYNC_JS(void, waitForKeyOrFrame, (int animating), { await Module["waitForKeyOrFrame"](animating !== 0); });
EM_JS(int, pageRequestsBreak, (), { return Module["breakRequested"]() ? 1 : 0; });
EM_JS(void, tellPageProgramEnded, (int canStepBack), { Module["programEnded"](canStepBack !== 0); });
EM_JS(int, hundredthsOfLocalDay, (), {
    const now = new Date();
    const seconds = (now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds();
    return seconds * 100 + Math.floor(now.getMilliseconds() / 10);
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE int webKeyCode(const char* key) {
    const auto text = keyForBrowserKey(key);
    return text ? keyCodeForText(*text) : noKey;
}

// The page asks for the colours of a picture only when it draws one, which an animation does less
// often than it changes.
extern "C" EMSCRIPTEN_KEEPALIVE void webWriteRgba(const PixelPage* pixels, const PaletteColours* colours,
                                                  int colourCount, RgbaPixels* rgba) {
    writeRgba(*pixels, *colours, colourCount, *rgba);
}

namespace {

void throwIfBreak() {
    if (pageRequestsBreak() != 0) throw BreakRequested{};
}

}  // namespace

void WebPlatform::present(const Picture& visible) {
    if (shown_ && shown_->matches(visible)) return;
    changedSincePoll_ = true;
    shown_.emplace(visible);
    writePaletteColours(visible, shownColours_);
    showPictureOnPage(shown_->pixels.data(), shownColours_.data(), visible.paletteSize());
    pointer_.picture(visible);
}

// A poll that finds no key waits for one until the next display frame, which paces every polling
// loop at the display rate, lets the browser draw meanwhile and hands over a key without delay.
// A screen whose picture changed since the poll before is animated, and waits for the browser's
// next frame; a still one only for a frame's time, which costs the browser far less.
KeyText WebPlatform::takeKey() {
    throwIfBreak();
    pointer_.polled();
    const bool animating = changedSincePoll_;
    changedSincePoll_ = false;
    int code = takeKeyFromPage();
    if (code == noKey) {
        waitForKeyOrFrame(animating ? 1 : 0);
        throwIfBreak();
        code = takeKeyFromPage();
    }
    if (code == noKey) return {};
    history_.continuesGesture = pointer_.took((code & pointerKeyFlag) != 0, (code & pointerContinuesFlag) != 0);
    return keyTextForCode(code & ~(pointerKeyFlag | pointerContinuesFlag));
}

double WebPlatform::clockSeconds() {
    return hundredthsOfLocalDay() / 100.0;
}

void WebPlatform::rest(double seconds) {
    const double milliseconds = std::ceil(seconds * 1000);
    // NaN and negative rests still yield, so that even a tight loop of them lets the page live.
    emscripten_sleep(milliseconds > 0 ? static_cast<unsigned>(std::min(milliseconds, longestRestMilliseconds)) : 0);
    throwIfBreak();
}

void announceProgramEnded(bool canStepBack) {
    tellPageProgramEnded(canStepBack ? 1 : 0);
}
