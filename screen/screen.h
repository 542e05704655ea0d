// The screen, keyboard and clock services that every screen of the program draws, prints and
// polls through.
//
// 320 x 200 pixels, (0, 0) at the top left, y growing downward; a text grid of 40 columns by 25
// rows of 8 x 8 cells (row r, column c covers x 8(c-1)..8c-1, y 8(r-1)..8r-1).
// Mode16Paged: colours 0..15; drawing, text and clearing go to page 0, page 1 is shown and changes
// only through showPage. Mode256: colours 0..255 on one page that is shown as it is drawn.
// Coordinates are reals rounded to nearest, halves to even; whatever falls off the screen is
// dropped, lines and boxes are clipped. Colour -1 given to drawLine or fillBox is the text colour.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "screen/key_text.h"
#include "screen/picture.h"
#include "screen/platform.h"
#include "screen/screen_guide.h"

class Screen {
public:
    explicit Screen(Platform& platform);

    // Switching to the other mode clears it, restores its default palette, text colour 15 and the
    // cursor at row 1, column 1; selecting the mode in effect changes nothing.
    void selectMode(DisplayMode mode);
    [[nodiscard]] DisplayMode mode() const { return mode_; }

    // value = red + 256 * green + 65536 * blue, each level 0..63.
    void setPaletteEntry(int entry, double value);
    [[nodiscard]] const Palette& palette() const { return palette_; }

    void clearScreen();
    void setTextColour(int colour);
    void moveTextCursor(int row);
    void moveTextCursor(int row, int column);
    void printLine(std::string_view text);
    void printNumber(float value);
    [[nodiscard]] int textRow() const { return row_; }
    [[nodiscard]] int textColumn() const { return column_; }
    [[nodiscard]] int textColour() const { return textColour_; }

    void setPixel(double x, double y, int colour);
    [[nodiscard]] int getPixel(double x, double y) const;  // -1 off the screen
    void drawLine(double x1, double y1, double x2, double y2, int colour);
    void fillBox(double x1, double y1, double x2, double y2, int colour);
    // border -1 means the paint colour.
    void floodFill(double x, double y, int paint, int border);

    void showPage();

    // Never waits for a key: "" when none is waiting. Presents the visible page first.
    [[nodiscard]] KeyText pollKey();
    // Seconds since midnight as a single.
    [[nodiscard]] float clockSeconds();
    // Shows the picture and lets the backend pause (a window sleeps, headless does not).
    void rest(double seconds);
    // Tells the backend what this screen is and which keys act on it; a guide equal to the one
    // shown already is not passed on again, so a loop may give it on every pass.
    void showGuide(const ScreenGuide& guide);
    // A place the run could go on from in the state it now stands in (screen/platform.h).
    void markResumePoint(const RunFromHere& rest) { platform_.markResumePoint(rest); }

    [[nodiscard]] Picture visiblePicture() const;
    // The page that drawing goes to, for renderers that visit every pixel and have already
    // rounded and clipped their coordinates.
    [[nodiscard]] const PixelPage& drawingPage() const { return pages_[0]; }
    [[nodiscard]] PixelPage& drawingPage() { return pages_[0]; }

private:
    void resetForMode();
    [[nodiscard]] int resolveColour(int colour) const;
    void putCharacter(unsigned char code);
    void newLine();
    void scrollTextUp();

    Platform& platform_;
    DisplayMode mode_ = DisplayMode::Mode16Paged;
    std::array<PixelPage, 2> pages_{};  // [0] is drawn on; [1] is shown in Mode16Paged
    Palette palette_{};
    int textColour_ = 15;
    int row_ = 1, column_ = 1;
    ScreenGuide guide_;
};

// Polls until a key comes and returns it; afterEachPoll, if given, runs after every poll, the last
// one included, for a screen that animates while it waits.
KeyText waitForKey(Screen& screen, const std::function<void()>& afterEachPoll = {});

// Waits for any key and throws it away.
void waitForAnyKey(Screen& screen);
