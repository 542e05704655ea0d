// The browser backend: pictures go to the page's canvas, keys come from the page's queue, the clock
// is the page's local time, and every wait hands the browser its turn (the build uses ASYNCIFY).
//
// The page provides the hooks on its Module object:
//   showPicture(indices, colours, colourCount)  addresses of a changed picture: one colour index a
//       pixel, and the palette's colours as 8-bit red, green, blue
//   takeKey()            -1 when none waits, else a key as keyCodeForText gives it, or a history
//       command (platform/web/browser_key.h)
//   waitForKeyOrTime(milliseconds)  a promise that settles on the next key, or at the latest after
//       that long; after 0, at the page's next turn, without the clamp of chained zero timers
//   breakRequested()
//   replayStarting()     a promise that settles once the page shows that a long step back runs
//   showGuide(guide)     if the page has it: what the screen is and its keys (platform/web/guide_json.h)
//   pointerReady(handle), pushPointerKey(code), showProbe(text), showRuler(ruler)  for the pointer
//       and its ruler (web_pointer.h)
//   showWaves(handle, place)  for the wave view (web_view.h)
// and calls webKeyCode(KeyboardEvent.key) to learn whether, and as what, the program reads a key
// (or, for "Undo", "Redo" and "EditAgain", the history's command),
// and webWriteRgba(indices, colours, colourCount, rgba) to have a picture's RGBA for the canvas.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/web/picture_rgba.h"
#include "platform/web/web_pointer.h"
#include "platform/web/web_view.h"
#include "screen/stored_picture.h"
#include "session/session_source.h"

class WebPlatform final : public SessionSource {
public:
    void present(const Picture& visible) override;
    SessionInput takeInput() override;
    double clockSeconds() override;
    void rest(double seconds) override;
    // platform/web/web_guide.cpp
    void showSessionGuide(const ScreenGuide& guide, const std::vector<CommandKey>& commands) override;
    void replayStarting(std::size_t answers) override;

private:
    void keepPendingPicture();
    void sendPicture();
    void showPendingGuide();  // platform/web/web_guide.cpp
    // What is due before the page gets a turn.
    void beforeTurn();

    // The picture presented last, until the page hears of it.
    DisplayMode pendingMode_ = DisplayMode::Mode256;
    const PixelPage* pendingPixels_ = nullptr;
    const Palette* pendingPalette_ = nullptr;
    // The picture last kept from the program, so that an unchanged one is not drawn again, and
    // whether the page has yet to hear of it.
    std::optional<StoredPicture> shown_;
    bool unsent_ = false;
    bool changedSincePoll_ = false;
    // Page times (performance.now(), in milliseconds): when the next animated poll is due, and when
    // the page last had a turn.
    double nextPollDue_ = 0;
    double lastTurn_ = 0;
    PaletteColours shownColours_{};
    ScreenGuide pendingGuide_;
    std::vector<CommandKey> pendingCommands_;
    bool guidePending_ = false;
    bool guideRuled_ = false;  // the guide shown is the one of ruler mode
    std::string shownGuide_;   // as JSON
    WebPointer pointer_;
    WebView view_{shown_, pointer_};
};
