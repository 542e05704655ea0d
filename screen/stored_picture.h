// A picture that owns its pixels and palette. The Picture given to present() refers to the
// screen's memory, which changes as soon as the program draws again; a backend that keeps what it
// was shown (for a later shot, or to show it at the next refresh) keeps one of these.
#pragma once

#include "screen/picture.h"

struct StoredPicture {
    DisplayMode mode = DisplayMode::Mode16Paged;
    PixelPage pixels{};
    Palette palette{};

    StoredPicture() = default;
    explicit StoredPicture(const Picture& picture) { take(picture); }

    void take(const Picture& picture) {
        mode = picture.mode;
        pixels = picture.pixels;
        palette = picture.palette;
    }
    [[nodiscard]] bool matches(const Picture& picture) const {
        return picture.mode == mode && picture.pixels == pixels && picture.palette == palette;
    }
    [[nodiscard]] Picture view() const { return {mode, pixels, palette}; }
};
