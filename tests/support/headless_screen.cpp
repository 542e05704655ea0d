#include "support/headless_screen.h"

#include "screen/headless/key_script.h"

HeadlessScreen::HeadlessScreen(DisplayMode mode, std::string_view keyScript, double clockStart)
    : platform(parseKeyScript(keyScript, false), "", clockStart), screen(platform) {
    screen.selectMode(mode);
}

std::vector<std::string> asciiPicture(const Screen& screen, PixelRect rect) {
    std::vector<std::string> rows;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        std::string row;
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            const int colour = screen.getPixel(x, y);
            row += colour == 0 ? '.' : colour < 16 ? "0123456789abcdef"[colour] : '#';
        }
        rows.push_back(row);
    }
    return rows;
}

std::uint64_t pictureHash(const Picture& picture) {
    std::uint64_t hash = 1469598103934665603ULL;
    const auto mix = [&hash](std::uint8_t byte) { hash = (hash ^ byte) * 1099511628211ULL; };
    mix(picture.mode == DisplayMode::Mode256 ? 1 : 0);
    for (int i = 0; i < picture.paletteSize(); ++i) {
        const Rgb6 entry = picture.palette[static_cast<std::size_t>(i)];
        mix(entry.red);
        mix(entry.green);
        mix(entry.blue);
    }
    for (std::uint8_t pixel : picture.pixels) mix(pixel);
    return hash;
}

int countPixels(const Screen& screen, int colour) {
    int count = 0;
    for (std::uint8_t pixel : screen.drawingPage()) count += pixel == colour;
    return count;
}
