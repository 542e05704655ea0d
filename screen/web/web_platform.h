// The browser backend: pictures go to the page's canvas, keys come from the page's queue, the clock
// is the page's local time, and every wait hands the browser its turn (the build uses ASYNCIFY).
//
// The page provides the hooks on its Module object: showPicture(rgbaBytes), takeKey() (-1 when
// none waits, a code page 437 character 0..255, or 256 + the scan code of a key without one),
// breakRequested() and programEnded(); and showGuide(json), if the page has it (screen/guide_json.h).
#pragma once

#include "screen/platform.h"
#include "screen/web/picture_rgba.h"

class WebPlatform final : public Platform {
public:
    void present(const Picture& visible) override;
    KeyText takeKey() override;
    double clockSeconds() override;
    void rest(double seconds) override;
    void showGuide(const ScreenGuide& guide) override;  // screen/web/web_guide.cpp

private:
    RgbaPixels rgba_{};
};

// Lets the page say that the program has ended and offer to start it again.
void announceProgramEnded();
