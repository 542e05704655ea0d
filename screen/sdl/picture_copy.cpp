#include "screen/sdl/picture_copy.h"

#include <array>
#include <cstddef>

bool PictureCopy::matches(const Picture& picture) const {
    return picture.mode == mode_ && picture.pixels == pixels_ && picture.palette == palette_;
}

void PictureCopy::take(const Picture& picture) {
    mode_ = picture.mode;
    pixels_ = picture.pixels;
    palette_ = picture.palette;
}

void PictureCopy::writeArgb(void* pixels, int pitchBytes) const {
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb6 level = palette_[i];
        colours[i] = 0xFF000000u | std::uint32_t{widenLevel(level.red)} << 16 |
                     std::uint32_t{widenLevel(level.green)} << 8 | std::uint32_t{widenLevel(level.blue)};
    }
    // Sixteen colours have four bit planes: higher bits of an index cannot show.
    const std::uint8_t indexMask = mode_ == DisplayMode::Mode256 ? 0xFF : 0x0F;
    auto* row = static_cast<std::byte*>(pixels);
    for (int y = 0; y < screenHeight; ++y, row += pitchBytes) {
        auto* out = reinterpret_cast<std::uint32_t*>(row);
        const std::uint8_t* in = pixels_.data() + y * screenWidth;
        for (int x = 0; x < screenWidth; ++x) out[x] = colours[in[x] & indexMask];
    }
}
