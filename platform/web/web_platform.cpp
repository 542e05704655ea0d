#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/web/browser_key.h"
#include "screen/stored_picture.h"

namespace {

constexpr double longestRestMilliseconds = 24.0 * 60 * 60 * 1000;
constexpr int noKey = -1;
// An animated screen polls at the display's pace. The polls that fall due while the page waits run
// one after another when it wakes, at most as often as the page draws (12 times a second), which
// costs the browser far less than waking for each; a key still wakes the page at once.
constexpr double pollMilliseconds = 16;
constexpr double wakeMilliseconds = 83;
// A still screen checks the clock less often.
constexpr double stillMilliseconds = 100;
// Work that only rests for no time (a key script's keys) gives the page a turn this often, so that
// it stays alive without a turn, and its cost, for every key.
constexpr double busyMilliseconds = 8;

}  // namespace

EM_JS(void, showPictureOnPage, (const std::uint8_t* indices, const std::uint8_t* colours, int colourCount),
      { Module["showPicture"](indices, colours, colourCount); });
EM_JS(int, takeKeyFromPage, (), { return Module["takeKey"](); });
EM_ASYNC_JS(void, waitForKeyOrTime, (double milliseconds), { await Module["waitForKeyOrTime"](milliseconds); });
EM_ASYNC_JS(void, notePageOfReplay, (), { await Module["replayStarting"](); });
EM_JS(int, pageRequestsBreak, (), { return Module["breakRequested"]() ? 1 : 0; });
EM_JS(int, hundredthsOfLocalDay, (), {
    const now = new Date();
    const seconds = (now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds();
    return seconds * 100 + Math.floor(now.getMilliseconds() / 10);
});

extern "C" EMSCRIPTEN_KEEPALIVE int webKeyCode(const char* key) {
    if (const auto command = historyCommandForBrowserName(key)) return pageCodeForCommand(*command);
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

// A long replay shows nothing until it ends: the page says so first, and has drawn it before the
// replay begins.
void WebPlatform::replayStarting(std::size_t answers) {
    if (answers >= noticeableReplayAnswers) notePageOfReplay();
}

// The page hears of a picture when it next gets a turn: a key script's keys come faster than the
// page could show them. Nothing draws between a present() and the rest or poll after it, so the
// picture then is the one presented.
void WebPlatform::present(const Picture& visible) {
    pendingMode_ = visible.mode;
    pendingPixels_ = &visible.pixels;
    pendingPalette_ = &visible.palette;
}

// A picture goes to the page only when the page gets its turn: of the polls that fall due together,
// only the last one's picture could be drawn, so the others cost the page nothing.
void WebPlatform::keepPendingPicture() {
    if (pendingPixels_ == nullptr) return;
    const Picture visible{pendingMode_, *pendingPixels_, *pendingPalette_};
    pendingPixels_ = nullptr;
    if (!keepIfNew(shown_, visible)) return;
    changedSincePoll_ = true;
    unsent_ = true;
    pointer_.picture(shown_->view());
}

void WebPlatform::sendPicture() {
    keepPendingPicture();
    if (!unsent_) return;
    unsent_ = false;
    const Picture shown = shown_->view();
    writePaletteColours(shown, shownColours_);
    showPictureOnPage(shown.pixels.data(), shownColours_.data(), shown.paletteSize());
}

// A poll that finds no key waits for one, which paces every polling loop, lets the browser draw
// meanwhile and hands over a key without delay. A screen whose picture changed since the poll before
// is animated: its poll is due a display frame after the one before, and one already due returns at
// once unless the page has not had a turn for a wake's time. A still one waits longer.
SessionInput WebPlatform::takeInput() {
    throwIfBreak();
    keepPendingPicture();
    pointer_.polled();
    const bool animating = changedSincePoll_;
    changedSincePoll_ = false;
    int code = takeKeyFromPage();
    if (code == noKey) {
        const double now = emscripten_get_now();
        double wait = stillMilliseconds;
        if (animating) {
            // Never more than a wake's polls behind, however long a poll took.
            nextPollDue_ = std::max(nextPollDue_ + pollMilliseconds, now - wakeMilliseconds);
            if (nextPollDue_ <= now && now - lastTurn_ < wakeMilliseconds) return {};
            wait = std::max({nextPollDue_, lastTurn_ + wakeMilliseconds, now}) - now;
        }
        beforeTurn();
        waitForKeyOrTime(wait);
        lastTurn_ = emscripten_get_now();
        throwIfBreak();
        code = takeKeyFromPage();
    }
    if (code == noKey) return {};
    if ((code & historyCommandFlag) != 0) return {{}, {}, static_cast<HistoryCommand>(code & ~historyCommandFlag)};
    const bool continues = pointer_.took((code & pointerKeyFlag) != 0, (code & pointerContinuesFlag) != 0);
    return {keyTextForCode(code & ~(pointerKeyFlag | pointerContinuesFlag)), {continues, false}, std::nullopt};
}

double WebPlatform::clockSeconds() {
    return hundredthsOfLocalDay() / 100.0;
}

void WebPlatform::rest(double seconds) {
    const double milliseconds = std::ceil(seconds * 1000);
    // NaN and negative rests still give the page its turns, so that even a tight loop of them lets
    // the page live.
    if (milliseconds > 0) {
        beforeTurn();
        emscripten_sleep(static_cast<unsigned>(std::min(milliseconds, longestRestMilliseconds)));
        lastTurn_ = emscripten_get_now();
    } else if (emscripten_get_now() - lastTurn_ >= busyMilliseconds) {
        beforeTurn();
        waitForKeyOrTime(0);
        lastTurn_ = emscripten_get_now();
    }
    throwIfBreak();
}

void WebPlatform::beforeTurn() {
    sendPicture();
    showPendingGuide();
    view_.beforeTurn();
}
