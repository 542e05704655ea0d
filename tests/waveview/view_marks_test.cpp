// The view's marks as small pictures: a hollow ring at a centre, a cross at the midpoint, light
// inside a dark outline, clipped to the output and sized by it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "waveview/view_marks.h"

namespace {

constexpr std::uint32_t light = 0xFFFFFFFF, dark = 0xFF000000, untouched = 0x12345678;

// width x height pixels, with a column of spare pixels right of them that no mark may touch.
struct Output {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Output(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>((w + 1) * h), untouched) {}
    void draw(const std::vector<ViewMark>& marks) {
        drawViewMarks(marks,
                      {pixels.data(), static_cast<std::ptrdiff_t>((width + 1) * sizeof(std::uint32_t)), width, height},
                      light, dark);
    }
    [[nodiscard]] std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * (width + 1) + x)]; }
    // 'L' light, 'D' dark, '.' untouched, by row; the spare column last.
    [[nodiscard]] std::vector<std::string> rows() const {
        std::vector<std::string> text;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x <= width; ++x) {
                const std::uint32_t p = at(x, y);
                row += p == light ? 'L' : p == dark ? 'D' : '.';
            }
            text.push_back(row);
        }
        return text;
    }
};

TEST(ViewMarks, RingAtACentreCrossAtTheMidpoint) {
    // 21 x 21 over the picture, its middle at (160, 100): the smallest marks, a ring of radius 5 and
    // strokes 2 wide, with an outline of 1; the spare column stays as it was.
    struct Case {
        ViewMark::Kind kind;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {ViewMark::Kind::centre,
         {"......................", "......................", "......................", "..........D...........",
          ".......DDDLDDD........", "......DLLLLLLLD.......", ".....DLLLLLLLLLD......", "....DLLLDDDDDLLLD.....",
          "....DLLD.....DLLD.....", "....DLLD.....DLLD.....", "...DLLLD.....DLLLD....", "....DLLD.....DLLD.....",
          "....DLLD.....DLLD.....", "....DLLLDDDDDLLLD.....", ".....DLLLLLLLLLD......", "......DLLLLLLLD.......",
          ".......DDDLDDD........", "..........D...........", "......................", "......................",
          "......................"}},
        {ViewMark::Kind::midpoint,
         {"......................", "......................", "......................", "......................",
          "......................", ".........DDD..........", "........DLLLD.........", "........DLLLD.........",
          "......DDDLLLDDD.......", ".....DLLLLLLLLLD......", ".....DLLLLLLLLLD......", ".....DLLLLLLLLLD......",
          "......DDDLLLDDD.......", "........DLLLD.........", "........DLLLD.........", ".........DDD..........",
          "......................", "......................", "......................", "......................",
          "......................"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind == ViewMark::Kind::centre ? "centre" : "midpoint");
        Output output(21, 21);
        output.draw({{c.kind, 160, 100}});
        EXPECT_EQ(output.rows(), c.rows);
    }
}

TEST(ViewMarks, OutlinesNeverCutIntoAnotherMarksLight) {
    // Two rings 4 columns apart at the smallest size overlap: where one's light part lies, the other's
    // outline leaves it light.
    Output one(64, 40), both(64, 40);
    one.draw({{ViewMark::Kind::centre, 150, 100}});
    both.draw({{ViewMark::Kind::centre, 150, 100}, {ViewMark::Kind::centre, 190, 100}});
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (one.at(x, y) == light) {
                EXPECT_EQ(both.at(x, y), light) << x << ", " << y;
            }
        }
    }
}

TEST(ViewMarks, ClippedToTheOutputAndSizedByIt) {
    // At the picture's corners and beyond, only pixels of the output are drawn (the spare column
    // stays untouched; a sanitized build would catch a write outside).
    Output corners(32, 20);
    corners.draw({{ViewMark::Kind::centre, 0, 0},
                  {ViewMark::Kind::midpoint, 320, 200},
                  {ViewMark::Kind::centre, -1000, 50},
                  {ViewMark::Kind::midpoint, 1e9, -1e9}});
    for (int y = 0; y < 20; ++y) EXPECT_EQ(corners.at(32, y), untouched) << y;
    EXPECT_EQ(corners.at(31, 19), light);
    // At 960 x 600, three output pixels a column: a ring of radius 15 with strokes 3 wide.
    Output large(960, 600);
    large.draw({{ViewMark::Kind::centre, 100, 50}});
    EXPECT_EQ(large.at(300, 150), untouched);
    EXPECT_EQ(large.at(300 + 15, 150), light);
    EXPECT_EQ(large.at(300, 150 - 16), light);
    EXPECT_EQ(large.at(300 - 18, 150), dark);
    EXPECT_EQ(large.at(300 - 20, 150), untouched);
}

}  // namespace
