// The browser backend: pictures go to the page's canvas, keys come from the page's queue, the clock
// is the page's local time, and every wait hands the browser its turn (the build uses ASYNCIFY).
//
// The page provides the hooks on its Module object:
//   showPicture(rgba, indices, paletteRgb, colours)  addresses of a changed picture: RGBA for the
//       canvas, one colour index a pixel, and the palette's colours as 8-bit red, green, blue
//   takeKey()            -1 when none waits, else a key as keyCodeForText gives it
//   waitForKeyOrFrame()  a promise that settles on the next key, or on the next display frame
//   breakRequested(), programEnded()
// and calls webKeyCode(KeyboardEvent.key) to learn whether, and as what, the program reads a key.
//   showGuide(guide)     if the page has it: what the screen is and its keys (screen/web/guide_json.h)
#pragma once

#include <array>
#include <cstdint>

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
    [[nodiscard]] bool isShown(const Picture& visible) const;

    // The picture last handed to the page, kept so that an unchanged one is not drawn again.
    bool anyShown_ = false;
    DisplayMode shownMode_ = DisplayMode::Mode256;
    PixelPage shownPixels_{};
    Palette shownPalette_{};
    std::array<std::uint8_t, 256 * 3> shownColours_{};
    RgbaPixels rgba_{};
};

// Lets the page say that the program has ended and offer to start it again.
void announceProgramEnded();
