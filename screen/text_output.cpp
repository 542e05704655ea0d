// Text on the 40 x 25 grid of 8 x 8 cells.
#include <algorithm>
#include <cstring>

#include "screen/font.h"
#include "screen/number_format.h"
#include "screen/screen.h"

namespace {

constexpr int textColumns = 40;
constexpr int lastTextRow = 24;  // moving down from here scrolls
constexpr int cellSize = 8;

}  // namespace

void Screen::setTextColour(int colour) {
    textColour_ = colour;
}

void Screen::moveTextCursor(int row) {
    // Row 25 cannot be reached: the cursor stops at 24, and scrolling leaves the bottom row alone.
    row_ = std::clamp(row, 1, lastTextRow);
}

void Screen::moveTextCursor(int row, int column) {
    moveTextCursor(row);
    column_ = std::clamp(column, 1, textColumns);
}

void Screen::scrollTextUp() {
    auto* top = pages_[0].data();
    constexpr std::size_t rowBytes = screenWidth * cellSize;
    // Rows 2 to 24 move up by one, 23 rows in all; source and destination overlap, hence memmove.
    // Row 24 is then blanked.
    std::memmove(top, top + rowBytes, rowBytes * (lastTextRow - 1));
    std::fill(top + rowBytes * (lastTextRow - 1), top + rowBytes * lastTextRow, std::uint8_t{0});
}

void Screen::newLine() {
    column_ = 1;
    if (row_ < lastTextRow) {
        ++row_;
    } else {
        scrollTextUp();
    }
}

// The whole cell is written: glyph pixels in the text colour, the rest in colour 0.
void Screen::putCharacter(unsigned char code) {
    // Wrapping waits for the next character: after column 40 is written column_ is 41, and the row
    // changes only if more text follows.
    if (column_ > textColumns) newLine();
    const Glyph& glyph = glyphFor(code);
    const auto ink = static_cast<std::uint8_t>(resolveColour(textColour_));
    const int left = (column_ - 1) * cellSize, top = (row_ - 1) * cellSize;
    for (int dy = 0; dy < cellSize; ++dy) {
        auto* pixel = &pages_[0][static_cast<std::size_t>((top + dy) * screenWidth + left)];
        for (int dx = 0; dx < cellSize; ++dx) {
            pixel[dx] = (glyph[static_cast<std::size_t>(dy)] & (0x80 >> dx)) ? ink : std::uint8_t{0};
        }
    }
    ++column_;
}

void Screen::printLine(std::string_view text) {
    // Zero when column_ is 41, the furthest it gets.
    const auto roomInRow = static_cast<std::size_t>(textColumns - column_ + 1);
    // Text that does not fit after earlier output starts on a fresh row: at column 31 there is
    // room for 10, so 11 characters move down. From column 1, longer text wraps in putCharacter().
    // Exactly 40 characters leave no blank row, as the wrap is still pending when newLine() runs.
    if (column_ > 1 && text.size() > roomInRow) newLine();
    for (char c : text) putCharacter(static_cast<unsigned char>(c));
    newLine();
}

void Screen::printNumber(float value) {
    printLine(formatNumber(value));
}
