// A picture that owns its pixels and palette. The Picture given to present() refers to the
// screen's memory, which changes as soon as the program draws again; a backend that keeps what it
// was shown (for a later shot, or to show it at the next refresh) keeps one of these.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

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
    // Takes the picture if it differs from this one, and says whether it did. Only what differs is
    // copied: a screen that animates its palette (the 3D view's background) costs no copy of its
    // pixels at each poll.
    bool update(const Picture& picture) {
        const bool pixelsDiffer = !samePixels(picture.pixels, pixels);
        if (!pixelsDiffer && picture.mode == mode && picture.palette == palette) return false;
        mode = picture.mode;
        if (pixelsDiffer) pixels = picture.pixels;
        palette = picture.palette;
        return true;
    }
    [[nodiscard]] Picture view() const { return {mode, pixels, palette}; }
};

// The first picture, or one that differs from the one kept, is kept: whether it was.
inline bool keepIfNew(std::optional<StoredPicture>& kept, const Picture& picture) {
    if (kept) return kept->update(picture);
    kept.emplace(picture);
    return true;
}
