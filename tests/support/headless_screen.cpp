/*
 * Builds a screen on a scripted headless platform and reads its drawing page back as text or as a
 * count, so that tests can compare pixels in plain form.
 */
#include "tests/support/headless_screen.h"

#include <cstdint>

#include "keyscript/key_script.h"

// The struct declares platform before screen, and members are built in that order, so the screen
// is given a finished platform.
HeadlessScreen::HeadlessScreen(DisplayMode mode, std::string_view keyScript, double clockStart)
    : platform(parseKeyScript(keyScript, false), "", clockStart), screen(platform) {
    screen.selectMode(mode);
}

std::vector<std::string> asciiPicture(const Screen& screen, PageArea rect) {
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

int countPixels(const Screen& screen, int colour) {
    int count = 0;
    for (std::uint8_t pixel : screen.drawingPage()) count += pixel == colour;
    return count;
}
