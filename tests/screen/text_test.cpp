/*
 * Checks how numbers become text and how text lands on the page, using a fresh headless screen for
 * each layout. The text tests print, then read back the cursor, which counts rows and columns from
 * 1, and the pixels, which count from 0. Expected glyphs are drawn as rows of characters, so
 * cell() and glyphPicture() bring both sides to the same form before they are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screen/font.h"
#include "screen/number_format.h"
#include "tests/support/headless_screen.h"

TEST(NumberFormat, SignBlankSevenDigitsNoLeadingZeroTrailingBlank) {
    struct Case {
        float value;
        const char* text;
    };
    // Seven digits are the limit for plain notation here: 1234567 is written out, while 1e7 needs
    // eight and turns to an exponent. Negative zero must print as zero does, with a blank for its
    // sign.
    const Case cases[] = {{5, " 5 "},
                          {0.5F, " .5 "},
                          {-2.5F, "-2.5 "},
                          {0, " 0 "},
                          {-0.0F, " 0 "},
                          {5.5F, " 5.5 "},
                          {100, " 100 "},
                          {0.1F, " .1 "},
                          {1234567, " 1234567 "},
                          {123.456F, " 123.456 "},
                          {-0.25F, "-.25 "},
                          {1e7F, " 1E+07 "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatNumber(c.value), c.text);
    }
}

TEST(Text, WrapsLongTextAndMovesToTheNextRow) {
    HeadlessScreen s;
    // 40 characters fill row 1, the other 7 go to row 2, and the end of the line leads to row 3.
    s.screen.printLine(std::string(47, 'x'));
    EXPECT_EQ(s.screen.textRow(), 3);
    EXPECT_EQ(s.screen.textColumn(), 1);

    HeadlessScreen exact;
    // A line that fills its row exactly moves down once, not once for the wrap and again for the
    // line end.
    exact.screen.printLine(std::string(40, 'x'));
    EXPECT_EQ(exact.screen.textRow(), 2);

    // A text that does not fit into the rest of the row starts on the next one.
    HeadlessScreen rest;
    // Columns 35 to 40 hold only six of the eight letters, so the text goes to row 6 and the
    // cursor ends on row 7.
    rest.screen.moveTextCursor(5, 35);
    rest.screen.printLine("abcdefgh");
    EXPECT_EQ(rest.screen.textRow(), 7);
    // A pixel of the cell at row 5, column 35, which the text must have left blank.
    EXPECT_EQ(rest.screen.getPixel(34 * 8 + 3, 4 * 8 + 3), 0);
}

namespace {

// Glyphs written out, '#' for ink, in a given colour's hex digit as asciiPicture shows them.
std::vector<std::string> glyphPicture(std::vector<std::string> rows, char colour) {
    for (std::string& row : rows) std::replace(row.begin(), row.end(), '#', colour);
    return rows;
}
const std::vector<std::string> capitalH{".##..##.", ".##..##.", ".##..##.", ".######.",
                                        ".##..##.", ".##..##.", ".##..##.", "........"};
const std::vector<std::string> capitalB{".#####..", ".##..##.", ".##..##.", ".#####..",
                                        ".##..##.", ".##..##.", ".#####..", "........"};
const std::vector<std::string> digitFive{".######.", ".##.....", ".#####..", ".....##.",
                                         ".....##.", ".##..##.", "..####..", "........"};
const std::vector<std::string> blankCell(8, "........");

// The 8 x 8 cell of text row `row` and column `column`, counted from 1.
std::vector<std::string> cell(const Screen& screen, int row, int column) {
    return asciiPicture(screen, {(column - 1) * 8, (row - 1) * 8, 8, 8});
}

}  // namespace

TEST(Font, CapitalsAndDigitsLeaveTheLastRowAndTheRightColumnBlank) {
    for (const char* set : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789"}) {
        for (const char* c = set; *c != '\0'; ++c) {
            SCOPED_TRACE(*c);
            const Glyph& glyph = glyphFor(static_cast<unsigned char>(*c));
            EXPECT_EQ(glyph[7], 0);
            // Bit 0 is the rightmost pixel of a glyph row.
            for (const auto row : glyph) EXPECT_EQ(row & 1, 0);
            EXPECT_NE(std::count(glyph.begin(), glyph.end(), 0), 8) << "a glyph with no ink";
        }
    }
}

TEST(Text, DrawsGlyphsInTheTextColourInTheirCell) {
    HeadlessScreen s;
    s.screen.moveTextCursor(2, 3);
    s.screen.setTextColour(5);
    s.screen.printLine("H");
    // Row 2, column 3 is the cell at (16, 8).
    EXPECT_EQ(cell(s.screen, 2, 3), glyphPicture(capitalH, '5'));
    // The H has six rows of 4 pixels and a bar of 6, which makes 30; more on the page would lie
    // outside its cell.
    EXPECT_EQ(countPixels(s.screen, 5), 30) << "ink outside the cell";
    EXPECT_EQ(s.screen.textRow(), 3);
    EXPECT_EQ(s.screen.textColumn(), 1);
}

TEST(Text, PrintNumberWritesBlankDigitBlankAndEndsTheLine) {
    HeadlessScreen s;
    s.screen.setTextColour(5);
    s.screen.printNumber(5);
    EXPECT_EQ(cell(s.screen, 1, 1), blankCell);
    EXPECT_EQ(cell(s.screen, 1, 2), glyphPicture(digitFive, '5'));
    EXPECT_EQ(cell(s.screen, 1, 3), blankCell);
    EXPECT_EQ(s.screen.textRow(), 2);
}

TEST(Text, MovingDownFromRow24ScrollsRowsUp) {
    HeadlessScreen s;
    s.screen.setTextColour(5);
    s.screen.printLine("A");
    s.screen.moveTextCursor(24, 1);
    // Ending a line on row 24 moves the page up one row: A leaves the top, B goes to row 23, and
    // row 24 is blank for the cursor, which stays there.
    s.screen.printLine("B");
    EXPECT_EQ(s.screen.textRow(), 24);
    EXPECT_EQ(cell(s.screen, 1, 1), blankCell);
    EXPECT_EQ(cell(s.screen, 23, 1), glyphPicture(capitalB, '5'));
    EXPECT_EQ(cell(s.screen, 24, 1), blankCell);
}
