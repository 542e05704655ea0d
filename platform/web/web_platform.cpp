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

EM_JS(void, showPictureOnPage, (const std::uint8_t* indices, const std::uint8_t* colours, int colourCount),
      { Module["showPicture"](indices, colours, colourCount); });
EM_JS(int, takeKeyFromPage, (), { return Module["takeKey"](); });
EM_ASYNC_JS(void, waitForKeyOrFrame, (int animating), { await Module["waitForKeyOrFrame"](animating > 0); });
EM_JS(int, pageRequestsBreak, (), { return Module["breakRequested"]() ? 1 : 0; });
EM_JS(void, tellPageProgramEnded, (), { Module["programEnded"](); });
EM_JS(int, hundredthsOfLocalDay, (), {
    const now = new Date();
    const seconds = (now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds();
    return seconds * 100 + Math.floor(now.getMilliseconds() / 10);
});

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

bool WebPlatform::isShown(const Picture& visible) const {
    return anyShown_ && visible.mode == shownMode_ && visible.pixels == shownPixels_ &&
           visible.palette == shownPalette_;
}

void WebPlatform::present(const Picture& visible) {
    if (isShown(visible)) return;
    changedSincePoll_ = true;
    anyShown_ = true;
    shownMode_ = visible.mode;
    shownPixels_ = visible.pixels;
    shownPalette_ = visible.palette;
    writePaletteColours(visible, shownColours_);
    showPictureOnPage(shownPixels_.data(), shownColours_.data(), visible.paletteSize());
}

// A poll that finds no key waits for one until the next display frame, which paces every polling
// loop at the display rate, lets the browser draw meanwhile and hands over a key without delay.
// A screen whose picture changed since the poll before is animated, and waits for the browser's
// next frame; a still one only for a frame's time, which costs the browser far less.
KeyText WebPlatform::takeKey() {
    throwIfBreak();
    const bool animating = changedSincePoll_;
    changedSincePoll_ = false;
    int code = takeKeyFromPage();
    if (code == noKey) {
        waitForKeyOrFrame(animating ? 1 : 0);
        throwIfBreak();
        code = takeKeyFromPage();
    }
    return code == noKey ? KeyText{} : keyTextForCode(code);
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

void announceProgramEnded() {
    tellPageProgramEnded();
}
