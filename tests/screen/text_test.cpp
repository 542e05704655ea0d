#include <gtest/gtest.h>

#include "screen/font.h"
#include "screen/number_format.h"
#include "tests/support/headless_screen.h"

TEST(NumberFormat, SignBlankSevenDigitsNoLeadingZeroTrailingBlank) {
    struct Case {
        float value;
        const char* text;
    };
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
    s.screen.printLine(std::string(47, 'x'));
    EXPECT_EQ(s.screen.textRow(), 3);
    EXPECT_EQ(s.screen.textColumn(), 1);

    HeadlessScreen exact;
    exact.screen.printLine(std::string(40, 'x'));
    EXPECT_EQ(exact.screen.textRow(), 2);

    // A text that does not fit into the rest of the row starts on the next one.
    HeadlessScreen rest;
    rest.screen.moveTextCursor(5, 35);
    rest.screen.printLine("abcdefgh");
    EXPECT_EQ(rest.screen.textRow(), 7);
    EXPECT_EQ(rest.screen.getPixel(34 * 8 + 3, 4 * 8 + 3), 0);
}

TEST(Text, DrawsGlyphsInTheTextColourInTheirCell) {
    HeadlessScreen s;
    s.screen.moveTextCursor(2, 3);
    s.screen.setTextColour(5);
    s.screen.printLine("H");
    // Row 2, column 3 is the cell at (16, 8); bit 7 of each glyph row is its leftmost pixel.
    const Glyph& h = glyphFor('H');
    int lit = 0;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const bool set = (h[static_cast<std::size_t>(row)] >> (7 - column) & 1) != 0;
            EXPECT_EQ(s.screen.getPixel(16 + column, 8 + row), set ? 5 : 0) << "row " << row << ", column " << column;
            lit += set;
        }
    }
    EXPECT_GT(lit, 0);
    EXPECT_EQ(countPixels(s.screen, 5), lit);
    EXPECT_EQ(s.screen.textRow(), 3);
    EXPECT_EQ(s.screen.textColumn(), 1);
}

namespace {

int inkInCell(const Screen& screen, int row, int column) {
    int ink = 0;
    for (int y = (row - 1) * 8; y < row * 8; ++y) {
        for (int x = (column - 1) * 8; x < column * 8; ++x) ink += screen.getPixel(x, y) != 0;
    }
    return ink;
}

}  // namespace

TEST(Text, PrintNumberWritesBlankDigitBlankAndEndsTheLine) {
    HeadlessScreen s;
    s.screen.printNumber(5);
    EXPECT_EQ(inkInCell(s.screen, 1, 1), 0);
    EXPECT_GT(inkInCell(s.screen, 1, 2), 0);
    EXPECT_EQ(inkInCell(s.screen, 1, 3), 0);
    EXPECT_EQ(s.screen.textRow(), 2);
}

TEST(Text, MovingDownFromRow24ScrollsRowsUp) {
    HeadlessScreen s;
    s.screen.printLine("A");
    s.screen.moveTextCursor(24, 1);
    s.screen.printLine("B");
    EXPECT_EQ(s.screen.textRow(), 24);
    EXPECT_EQ(inkInCell(s.screen, 1, 1), 0);
    EXPECT_GT(inkInCell(s.screen, 23, 1), 0);
    EXPECT_EQ(inkInCell(s.screen, 24, 1), 0);
}
