// A picture that owns its pixels and palette. The Picture given to present() refers to the
// screen's memory, which changes as soon as the program draws again; a backend that keeps what it
// was shown (for a later shot, or to show it at the next refresh) keeps one of these.
#pragma once

#include <cstdint>
#include <cstring>

#include "screen/picture.h"

// Pictures are compared at every poll: 64 bytes at a time, which compilers do in vector registers,
// where a WebAssembly build's memcmp goes byte by byte.
[[nodiscard]] inline bool samePixels(const PixelPage& a, const PixelPage& b) {
    static_assert(std::tuple_size_v<PixelPage> % 64 == 0);
    for (std::size_t at = 0; at < a.size(); at += 64) {
        std::uint64_t differ = 0;
        for (std::size_t word = at; word < at + 64; word += 8) {
            std::uint64_t x = 0, y = 0;
            std::memcpy(&x, &a[word], sizeof x);
            std::memcpy(&y, &b[word], sizeof y);
            differ |= x ^ y;
        }
        if (differ != 0) return false;
    }
    return true;
}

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
        return picture.mode == mode && samePixels(picture.pixels, pixels) && picture.palette == palette;
    }
    [[nodiscard]] Picture view() const { return {mode, pixels, palette}; }
};
