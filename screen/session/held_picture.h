// A copy of a presented picture: the Picture a backend is given refers to the screen's memory,
// which changes as soon as the program draws on.
#pragma once

#include "screen/picture.h"

struct HeldPicture {
    DisplayMode mode = DisplayMode::Mode16Paged;
    PixelPage pixels{};
    Palette palette{};

    // Same mode, pixels and the mode's palette entries.
    [[nodiscard]] bool matches(const Picture& picture) const {
        if (picture.mode != mode || picture.pixels != pixels) return false;
        for (int i = 0; i < picture.paletteSize(); ++i) {
            if (picture.palette[static_cast<std::size_t>(i)] != palette[static_cast<std::size_t>(i)]) return false;
        }
        return true;
    }
    void take(const Picture& picture) {
        mode = picture.mode;
        pixels = picture.pixels;
        palette = picture.palette;
    }
    [[nodiscard]] Picture view() const { return {mode, pixels, palette}; }
};
