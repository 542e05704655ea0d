/*
 * Keeps the pixel pages, palette and text state, and hands them to the platform as pictures. The
 * pixel and box calls round to whole pixels, drop or clip what lies outside, and reduce the colour
 * to the mode's range before writing page 0. In Mode16Paged drawing reaches the user after
 * showPage copies page 0 to page 1 and a later pollKey or rest presents it; in Mode256 the next
 * pollKey or rest is enough.
 */
#include "screen/screen.h"

#include <algorithm>

#include "common/single.h"
#include "screen/default_palettes.h"

namespace {

int coloursOf(DisplayMode mode) {
    return mode == DisplayMode::Mode256 ? 256 : 16;
}

// Rounds a coordinate to a pixel index, or -1 when it falls off the given extent.
int pixelIndex(double coordinate, int extent) {
    const int index = roundHalfEven(coordinate);
    return index >= 0 && index < extent ? index : -1;
}

}  // namespace

Screen::Screen(Platform& platform) : platform_(platform) {
    // selectMode returns early for the mode already in effect, so the starting palette has to be
    // loaded here.
    resetForMode();
}

void Screen::resetForMode() {
    for (PixelPage& page : pages_) page.fill(0);
    palette_ = mode_ == DisplayMode::Mode256 ? defaultPalette256() : defaultPalette16();
    textColour_ = 15;
    row_ = column_ = 1;
}

void Screen::selectMode(DisplayMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    resetForMode();
}

void Screen::setPaletteEntry(int entry, double value) {
    if (entry < 0 || entry >= coloursOf(mode_)) return;
    // Clamping comes before the split, and the mask then drops the top two bits of each byte. For
    // example, 2623 = 63 + 256 * 10 gives red 63, green 10, blue 0.
    const int packed = std::clamp(roundHalfEven(value), 0, 0xFFFFFF);
    const auto level = [packed](int shift) { return static_cast<std::uint8_t>((packed >> shift) & 63); };
    palette_[static_cast<std::size_t>(entry)] = {level(0), level(8), level(16)};
}

void Screen::clearScreen() {
    // In Mode16Paged page 1 keeps the old picture on show until showPage; palette and text colour
    // stay as well.
    pages_[0].fill(0);
    row_ = column_ = 1;
}

int Screen::resolveColour(int colour) const {
    if (colour == -1) colour = textColour_;
    // Both colour counts are powers of two, so the mask wraps the index: 17 becomes 1 with 16
    // colours.
    return colour & (coloursOf(mode_) - 1);
}

void Screen::setPixel(double x, double y, int colour) {
    const int px = pixelIndex(x, screenWidth), py = pixelIndex(y, screenHeight);
    if (px < 0 || py < 0) return;
    pages_[0][static_cast<std::size_t>(py * screenWidth + px)] = static_cast<std::uint8_t>(resolveColour(colour));
}

int Screen::getPixel(double x, double y) const {
    const int px = pixelIndex(x, screenWidth), py = pixelIndex(y, screenHeight);
    if (px < 0 || py < 0) return -1;
    return pages_[0][static_cast<std::size_t>(py * screenWidth + px)];
}

void Screen::fillBox(double x1, double y1, double x2, double y2, int colour) {
    const int ax = roundHalfEven(x1), bx = roundHalfEven(x2);
    const int ay = roundHalfEven(y1), by = roundHalfEven(y2);
    // The corners may come in either order; they are sorted first, then clipped. A box wholly
    // outside ends up with left > right or top > bottom and draws nothing.
    const int left = std::max(std::min(ax, bx), 0), right = std::min(std::max(ax, bx), screenWidth - 1);
    const int top = std::max(std::min(ay, by), 0), bottom = std::min(std::max(ay, by), screenHeight - 1);
    if (left > right || top > bottom) return;
    const auto value = static_cast<std::uint8_t>(resolveColour(colour));
    for (int y = top; y <= bottom; ++y) {
        auto* row = &pages_[0][static_cast<std::size_t>(y * screenWidth)];
        std::fill(row + left, row + right + 1, value);
    }
}

void Screen::showPage() {
    if (mode_ == DisplayMode::Mode16Paged) pages_[1] = pages_[0];
}

Picture Screen::visiblePicture() const {
    const PixelPage& shown = mode_ == DisplayMode::Mode16Paged ? pages_[1] : pages_[0];
    return {mode_, shown, palette_};
}

KeyText Screen::pollKey() {
    platform_.present(visiblePicture());
    return platform_.takeKey();
}

float Screen::clockSeconds() {
    return toSingle(platform_.clockSeconds());
}

void Screen::rest(double seconds) {
    platform_.present(visiblePicture());
    platform_.rest(seconds);
}

void Screen::showGuide(const ScreenGuide& guide) {
    if (guide == guide_) return;
    guide_ = guide;
    platform_.showGuide(guide_);
}

KeyText waitForKey(Screen& screen, const std::function<void()>& afterEachPoll) {
    KeyText key;
    do {
        key = screen.pollKey();
        if (afterEachPoll) afterEachPoll();
    } while (key.empty());
    return key;
}

void waitForAnyKey(Screen& screen) {
    (void)waitForKey(screen);
}
