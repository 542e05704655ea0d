#include "platform/window/guide_strip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "screen/font.h"

// PrintTo for PixelRect comes with window_layout_test.cpp.
void PrintTo(const PixelRect& rect, std::ostream* out);

namespace {

const ScreenGuide editor{
    "editor",
    {{"\u2190", "move", {}},
     {"\u2192", "move", {}},
     {"\u2191", "move", {}},
     {"\u2193", "move", {}},
     {",", "turn", ","},
     {".", "turn", "."},
     {"n", "size", "n"},
     {"m", "size", "m"},
     {"v", "wavelength", "v"},
     {"b", "wavelength", "b"},
     {"space", "add", " "},
     {"z", "next wave", "z"},
     {"?", "help", "?"},
     {"Esc", "draw the pattern", "\x1b"}},
    "wave 12 of 25 \u00B7 x -105 \u00B7 y 100 \u00B7 angle 450\u00B0 \u00B7 size 50 \u00B7 wavelength 0.5"};

std::vector<std::string> texts(const std::vector<GuideRow>& rows) {
    std::vector<std::string> out;
    for (const GuideRow& row : rows) out.push_back(row.text);
    return out;
}

TEST(GuideRows, WrapAtTheSeparatorsWhereTheyCan) {
    const std::string dot = "\xFA";
    struct Case {
        const char* name;
        ScreenGuide guide;
        int columns;
        std::vector<std::string> rows;
    } const cases[] = {
        {"the editor in 40 columns",
         editor,
         40,
         {"arrows move " + dot + " , . turn " + dot + " n m size",
          "v b wavelength " + dot + " space add " + dot + " z next wave", "? help " + dot + " Esc draw the pattern",
          "wave 12 of 25 " + dot + " x -105 " + dot + " y 100",
          "angle 450\xF8 " + dot + " size 50 " + dot + " wavelength 0.5"}},
        {"a part longer than a row breaks at its blanks",
         {"t", {{"any key", "back to the editor", "\r"}}, ""},
         12,
         {"any key:", "back to the", "editor"}},
        {"a word longer than a row is cut",
         {"t", {{"Esc", "end", "\x1b"}, {"q", "abcdefghij", "q"}}, ""},
         4,
         {"Esc", "end", "q", "abcd", "efgh", "ij"}},
        {"arrows apart keep their own labels",
         {"t", {{"\u2190", "turn", {}}, {"\u2192", "turn", {}}}, ""},
         40,
         {"\x1b \x1a turn"}},
        {"no keys, only state", {"mosaic", {}, "the menu follows"}, 40, {"the menu follows"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<GuideRow> rows = guideRows(c.guide, c.columns);
        EXPECT_EQ(texts(rows), c.rows);
        for (const GuideRow& row : rows) {
            EXPECT_EQ(row.tones.size(), row.text.size());
            EXPECT_LE(row.text.size(), static_cast<std::size_t>(c.columns));
        }
    }
}

TEST(GuideRows, TellLabelsFromActionsAndState) {
    const std::vector<GuideRow> rows = guideRows({"t", {{"any key", "start", "\r"}}, "state"}, 40);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].text, "any key: start");
    EXPECT_EQ(rows[0].tones, "kkkkkkkkaaaaaa");
    EXPECT_EQ(rows[1].tones, "sssss");
}

TEST(GuideRows, SpellTheSymbolsInTheProgramsFont) {
    EXPECT_EQ(guideCodePage437("\u2191\u2193\u2192\u2190 90\u00B0 \u00B7 \u00A3"), "\x18\x19\x1A\x1B 90\xF8 \xFA \x9C");
    for (const int code : {24, 25, 26, 27, 248, 250}) {
        SCOPED_TRACE(code);
        EXPECT_NE(glyphFor(static_cast<unsigned char>(code)), Glyph{});
    }
}

TEST(GuideLayout, StripUnderThePictureOrInTheBorderOrOverIt) {
    struct Case {
        const char* name;
        PixelSize output;
        bool squarePixels, fullscreen, guideOn;
        int rowsShown;
        PixelRect picture, strip;
        int fontScale;
        bool overPicture;
    } const cases[] = {
        {"the first window at scale 2",
         {640, 592},
         false,
         false,
         true,
         2,
         {0, 0, 640, 480},
         {0, 480, 640, 112},
         2,
         false},
        {"the first window at scale 3, square pixels",
         {960, 768},
         true,
         false,
         true,
         2,
         {0, 0, 960, 600},
         {0, 600, 960, 168},
         3,
         false},
        {"a taller window: picture and strip centred together",
         {640, 692},
         false,
         false,
         true,
         2,
         {0, 50, 640, 480},
         {0, 530, 640, 112},
         2,
         false},
        {"a window too low for scale 3 uses 2",
         {960, 700},
         false,
         false,
         true,
         2,
         {88, 0, 784, 588},
         {0, 588, 960, 112},
         2,
         false},
        {"fullscreen with room below",
         {1080, 1920},
         false,
         true,
         true,
         2,
         {0, 555, 1080, 810},
         {0, 1365, 1080, 168},
         3,
         false},
        {"fullscreen, the picture moves up",
         {1280, 1200},
         false,
         true,
         true,
         2,
         {0, 16, 1280, 960},
         {0, 976, 1280, 224},
         4,
         false},
        {"fullscreen without room: over the picture",
         {1920, 1080},
         false,
         true,
         true,
         2,
         {240, 0, 1440, 1080},
         {240, 984, 1440, 96},
         4,
         true},
        {"off", {640, 592}, false, false, false, 2, {0, 56, 640, 480}, {}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GuideLayout layout = guideLayout(c.output, c.squarePixels, c.fullscreen, c.guideOn, c.rowsShown);
        EXPECT_EQ(layout.picture, c.picture);
        EXPECT_EQ(layout.strip, c.strip);
        EXPECT_EQ(layout.fontScale, c.fontScale);
        EXPECT_EQ(layout.overPicture, c.overPicture);
        if (c.guideOn) {
            EXPECT_GE(guideColumns(layout), 40);
        }
    }
}

TEST(GuideLayout, TheFirstWindowGrowsToMakeRoom) {
    const PixelSize room{1920, 1080};
    EXPECT_EQ(initialGuidedWindowSize({.scale = 2}, true, room).height, 480 + 112);
    EXPECT_EQ(initialGuidedWindowSize({.scale = 2}, false, room).height, 480);
    EXPECT_EQ(initialGuidedWindowSize({.scale = 3, .squarePixels = true}, true, room).height, 600 + 168);
    // Too tall for the room with its strip: the picture shrinks, 4:3, until both fit.
    const PixelSize fitted = initialGuidedWindowSize({.scale = 4}, true, room);
    EXPECT_LE(fitted.height, 1080);
    EXPECT_NEAR(fitted.height - guideStripHeight(fitted.width / 320), fitted.width * 0.75, 1.0);
}

TEST(GuideStrip, DrawsTheFontAtTheWindowsScaleUnderThePicture) {
    const PixelSize output{640, 592};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(output.width * output.height), 7);
    const ScaledTarget target{pixels.data(), output.width * 4, output, {}};
    const FittedGuide fitted = fitGuide(output, false, false, true, {"t", {{"any key", "start", "\r"}}, ""});
    drawGuideStrip(target, fitted.layout, fitted.rows);
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * output.width + x)]; };
    EXPECT_EQ(at(0, 479), 7U) << "the picture's pixels are left alone";
    const Glyph& a = glyphFor('a');
    const int top = 480 + 8;  // the strip's margin at scale 2
    for (int gy = 0; gy < 8; ++gy) {
        for (int gx = 0; gx < 8; ++gx) {
            const bool lit = (a[static_cast<std::size_t>(gy)] & (0x80 >> gx)) != 0;
            SCOPED_TRACE(testing::Message() << gx << ", " << gy);
            for (int d = 0; d < 4; ++d)
                EXPECT_EQ(at(gx * 2 + d % 2, top + gy * 2 + d / 2), lit ? 0xFFFFFF55U : 0xFF000000U);
        }
    }
    const std::uint32_t s = at(9 * 16 + 2, top + 6);  // "s" of "start", in grey
    EXPECT_EQ(s, 0xFFAAAAAAU);
}

TEST(GuideStrip, EachKeysLabelCanBeClickedAndTheProbeComesBeforeTheState) {
    const PixelSize output{640, 592};
    const ScreenGuide view{"3D view", {{"\u2190", "turn", "L"}, {"\u2192", "turn", "R"}, {"q", "quit", "q"}}, "tilt 0"};
    const FittedGuide fitted = fitGuide(output, false, false, true, view, "drag: turn");
    EXPECT_EQ(texts(fitted.rows), (std::vector<std::string>{"\x1b \x1a turn \xFA q quit", "drag: turn", "tilt 0"}));
    const int top = 480 + 8, cell = 16;
    const auto keyAt = [&](int column, int row) { return guideKeyAt(fitted, column * cell + 3, top + row * cell + 5); };
    EXPECT_EQ(keyAt(0, 0), 0U);
    EXPECT_EQ(keyAt(1, 0), std::nullopt) << "the blank between two labels";
    EXPECT_EQ(keyAt(2, 0), 1U);
    EXPECT_EQ(keyAt(4, 0), std::nullopt) << "what a key does is not the key";
    EXPECT_EQ(keyAt(11, 0), 2U);
    EXPECT_EQ(keyAt(0, 1), std::nullopt) << "the probe";
    EXPECT_EQ(guideKeyAt(fitted, 3, 470), std::nullopt) << "the picture";
    // The four arrows together are "arrows", which stands for none of them.
    const FittedGuide moves = fitGuide(output, false, false, true, editor);
    EXPECT_EQ(texts(moves.rows).front().substr(0, 11), "arrows move");
    EXPECT_EQ(guideKeyAt(moves, 3, top + 5), std::nullopt);
    EXPECT_EQ(guideKeyAt(moves, 14 * cell + 3, top + 5), 4U) << "the , after \"arrows move \u00B7 \"";
}

}  // namespace
