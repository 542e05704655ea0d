/*
 * Checks how a screen's guide becomes rows of text beside or under the picture, and how a click on
 * them finds its key. guideRows wraps keys and state into rows, guideLayout divides the window
 * between picture and panels, and fitGuide joins the two, dropping parts until the rows fit. Its
 * FittedGuide, with one list of rows to a panel, is what drawGuide paints and what guideKeyAt and
 * windowKeyLabelAt search, so drawing and click targets move together. Guide text goes in as UTF-8
 * and comes out with one byte to a column.
 */
#include "platform/window/guide_strip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "editor/editor_guides.h"
#include "platform/window/window_drawing.h"
#include "screen/font.h"
#include "screen/key_text.h"
#include "tests/support/wave_sets.h"

// PrintTo for PixelRect comes with window_layout_test.cpp.
void PrintTo(const PixelRect& rect, std::ostream* out);

namespace {

// Shared by the wrapping and the click tests, which depend on the order of the keys: a click
// answers with a key's index in this list, so "," must stay fifth to be found as 4. The arrows
// carry no key text here.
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

// A part moves to the next row whole if it does not fit, and the separator at the break is
// dropped. In 40 columns "arrows move", ", . turn" and "n m size" take 11 + 3 + 8 + 3 + 8 = 33; "v
// b wavelength" would need 17 more, so it starts a row. Only a part too long for a row breaks at
// blanks, and only a word too long for one is cut.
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
        {"a word longer than a row is cut after its own separators",
         {"t", {{"Ctrl+Backspace", "edit these waves again", "\b"}}, ""},
         14,
         {"Ctrl+", "Backspace:", "edit these", "waves again"}},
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
            // A tone for each byte of text, so that the two strings can be walked with one index.
            // The separators and symbols are single bytes by now, which is why size() also
            // measures columns in the next check.
            EXPECT_EQ(row.tones.size(), row.text.size());
            EXPECT_LE(row.text.size(), static_cast<std::size_t>(c.columns));
        }
    }
}

// A word too long for a row starts on a row of its own before it is cut: "Saved wave-" is 11
// characters and would fit in 14, yet "Saved" stands alone. After that the pieces are filled up to
// a separator: "wave-simulator-" would be 15, so it is split after "wave-".
TEST(GuideRows, NotesBreakAFilesNameAtItsSeparators) {
    std::vector<std::string> rows;
    for (const GuideRow& row : guideTextRows("Saved wave-simulator-2027-01-01-004744.png", GuideTone::note, 14))
        rows.push_back(row.text);
    EXPECT_EQ(rows, (std::vector<std::string>{"Saved", "wave-", "simulator-", "2027-01-01-", "004744.png"}));
}

// The letters in tones are k for a label, a for an action and s for state. The colon belongs to
// the label and the blank after it to the action, so "any key: start" is 8 k and 6 a. The state
// starts a new row although all of it would fit in the first.
TEST(GuideRows, TellLabelsFromActionsAndState) {
    const std::vector<GuideRow> rows = guideRows({"t", {{"any key", "start", "\r"}}, "state"}, 40);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].text, "any key: start");
    EXPECT_EQ(rows[0].tones, "kkkkkkkkaaaaaa");
    EXPECT_EQ(rows[1].tones, "sssss");
}

// The symbols become single character codes of the font. λ has no place in code page 437, so it
// takes code 28 (0x1C) here, next to the arrows at 24 to 27.
TEST(GuideRows, SpellTheSymbolsInTheProgramsFont) {
    EXPECT_EQ(guideCodePage437("\u2191\u2193\u2192\u2190 90\u00B0 \u00B7 \u00A3 = 0.50 \u03BB: quiet"),
              "\x18\x19\x1A\x1B 90\xF8 \xFA \x9C = 0.50 \x1C: quiet");
    // The four arrows, λ, the degree sign and the dot must also have a shape in the font: a right
    // code with an empty glyph would show as a blank.
    for (const int code : {24, 25, 26, 27, 28, 248, 250}) {
        SCOPED_TRACE(code);
        EXPECT_NE(glyphFor(static_cast<unsigned char>(code)), Glyph{});
    }
}

// The strip is 88 px high for each step of font scale: 176 at 2, 264 at 3. The picture gets what
// is left, as 4:3 unless pixels are square: 333 x 251 at scale 1 leaves 251 - 88 = 163 rows, so
// 217 columns, centred at (333 - 217) / 2 = 58. With side borders the picture keeps the full
// height: 1080 rows give 1440 columns, and the other 480 make two borders of 240.
TEST(GuideLayout, InTheSideBordersWhereTheyHoldAColumnElseUnderAShrunkPicture) {
    struct Case {
        const char* name;
        PixelSize output;
        bool squarePixels;
        PixelRect picture;
        std::vector<PixelRect> panels;
        int fontScale;
    } const cases[] = {
        {"the first window at scale 2", {640, 656}, false, {0, 0, 640, 480}, {{0, 480, 640, 176}}, 2},
        {"the first window at scale 3, square pixels", {960, 864}, true, {0, 0, 960, 600}, {{0, 600, 960, 264}}, 3},
        {"a taller window: picture and strip centred together",
         {640, 756},
         false,
         {0, 50, 640, 480},
         {{0, 530, 640, 176}},
         2},
        {"a window too low for scale 3 uses 2", {960, 748}, false, {98, 0, 763, 572}, {{0, 572, 960, 176}}, 2},
        {"a small window: the picture shrinks for the strip",
         {333, 251},
         false,
         {58, 0, 217, 163},
         {{0, 163, 333, 88}},
         1},
        {"640 x 480: the text at twice the font's size, the picture shrunk to leave room",
         {640, 480},
         false,
         {117, 0, 405, 304},
         {{0, 304, 640, 176}},
         2},
        {"fullscreen 16:9: both side borders",
         {1920, 1080},
         false,
         {240, 0, 1440, 1080},
         {{0, 0, 240, 1080}, {1680, 0, 240, 1080}},
         2},
        {"fullscreen 16:10: the borders at the font's own size",
         {1920, 1200},
         false,
         {160, 0, 1600, 1200},
         {{0, 0, 160, 1200}, {1760, 0, 160, 1200}},
         1},
        {"fullscreen 5:4: the picture shrinks", {1280, 1024}, false, {133, 0, 1013, 760}, {{0, 760, 1280, 264}}, 3},
        {"upright", {1080, 1920}, false, {0, 423, 1080, 810}, {{0, 1233, 1080, 264}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GuideLayout layout = guideLayout(c.output, c.squarePixels, true);
        EXPECT_EQ(layout.picture, c.picture);
        std::vector<PixelRect> panels;
        for (const GuidePanel& panel : layout.panels) panels.push_back(panel.area);
        EXPECT_EQ(panels, c.panels);
        EXPECT_EQ(layout.fontScale, c.fontScale);
    }
    // With the guide off no room is kept for it, and the picture is centred in the whole window:
    // (656 - 480) / 2 = 88.
    const GuideLayout off = guideLayout({640, 656}, false, false);
    EXPECT_EQ(off.picture, (PixelRect{0, 88, 640, 480}));
    EXPECT_TRUE(off.panels.empty());
}

// Rectangles that only touch do not overlap: a strip that starts at y 480 under a picture of 480
// rows passes.
bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The steps of 37 and 29 bring in many sizes that are no multiple of 8 or of the picture's own
// size, where rounding could push a panel over the picture or past the window's edge by a pixel.
TEST(GuideLayout, NeverCoversThePictureAtAnySize) {
    for (int width = 320; width <= 2600; width += 37) {
        for (int height = 200; height <= 2000; height += 29) {
            for (const bool square : {false, true}) {
                const GuideLayout layout = guideLayout({width, height}, square, true);
                SCOPED_TRACE(testing::Message() << width << "x" << height << (square ? " square" : ""));
                // A window of 320 x 200 or more gets at least one panel, however little room there
                // is. The checks below loop over the panels and would pass without testing
                // anything if there were none.
                ASSERT_FALSE(layout.panels.empty());
                EXPECT_GT(layout.picture.width, 0);
                EXPECT_GE(layout.picture.x, 0);
                EXPECT_LE(layout.picture.x + layout.picture.width, width);
                EXPECT_GE(layout.picture.y, 0);
                EXPECT_LE(layout.picture.y + layout.picture.height, height);
                for (const GuidePanel& panel : layout.panels) {
                    EXPECT_FALSE(overlap(panel.area, layout.picture));
                    EXPECT_FALSE(overlap(panel.text, layout.picture));
                    EXPECT_GE(panel.text.x, 0);
                    EXPECT_LE(panel.text.x + panel.text.width, width);
                    // Two panels are the side borders, one is the strip. In this loop width / 8 is
                    // at least 40, so the strip must hold 40 columns, the width the wrapped rows
                    // are written for.
                    EXPECT_GE(panelColumns(panel, layout.fontScale),
                              layout.panels.size() == 2 ? guideSideColumns : std::min(40, width / 8));
                    if (layout.panels.size() == 1) {
                        // The strip has the same number of rows at any of these sizes; the picture
                        // gives up height for it, not the other way round.
                        EXPECT_EQ(panelRows(panel, layout.fontScale), guideStripRows);
                    }
                }
            }
        }
    }
}

// The window's height is the picture's plus the strip's, at the font scale that goes with its
// width: 480 + 176 at scale 2, 600 + 264 at scale 3 with square pixels.
TEST(GuideLayout, TheFirstWindowGrowsToMakeRoom) {
    const PixelSize room{1920, 1080};
    EXPECT_EQ(initialGuidedWindowSize({.scale = 2}, true, room).height, 480 + 176);
    EXPECT_EQ(initialGuidedWindowSize({.scale = 2}, false, room).height, 480);
    EXPECT_EQ(initialGuidedWindowSize({.scale = 3, .squarePixels = true}, true, room).height, 600 + 264);
    // Too tall for the room with its strip: the picture shrinks, 4:3, until both fit.
    const PixelSize fitted = initialGuidedWindowSize({.scale = 4}, true, room);
    EXPECT_LE(fitted.height, 1080);
    // Takes the strip off again to see that a 4:3 picture remains, within a pixel of rounding. The
    // strip's scale comes from whole steps of 320 in the width: a window 1088 px wide has scale 3,
    // and 816 rows of picture with 264 of strip make 1080.
    EXPECT_NEAR(fitted.height - guideStripHeight(fitted.width / 320), fitted.width * 0.75, 1.0);
}

// Keeps the panels apart, in their order: one list for the strip, or the left border's and then
// the right one's.
std::vector<std::vector<std::string>> panelTexts(const FittedGuide& fitted) {
    std::vector<std::vector<std::string>> out;
    for (const auto& rows : fitted.rows) out.push_back(texts(rows));
    return out;
}

// The strip at 640 x 656 holds 10 rows of 40 columns. In the crowded case the note takes 3, the
// keys 2, undo 1 and the state 4, which is all of them, so the probe and even the one key that
// shows the list are gone. Beside the picture an empty row parts the screen's keys from the
// window's.
TEST(GuideStrip, PartsGiveWayInTheirOrderWhenThePanelIsShort) {
    const std::string dot = "\xFA";
    const std::vector<GuideKey> windowKeys{
        {"Alt+Enter", "fullscreen", {}}, {"Ctrl+F5", "screenshot", {}}, {"Alt+K", "window keys", {}}};
    const GuideKey listKey{"Alt+K", "window keys", {}};
    const ScreenGuide opening{"opening title", {{"any key", "start", "\r"}}, ""};
    const ScreenGuide longGuide{
        "t",
        {{"a", "one two three four five six seven", "a"}, {"b", "eight nine ten eleven twelve", "b"}},
        "state one " + std::string("\u00B7") +
            " state two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen"};
    const std::vector<GuideKey> undo{{"Ctrl+Z", "undo", {}}};
    const NoteText saved{{"Saved wave-simulator-2026-12-23-134501.png", "in ~/Pictures/wave-simulator"}, {}};
    const std::vector<std::string> list{"Alt+Enter fullscreen", "Ctrl+F5 screenshot " + dot + " Alt+K window keys"};
    struct Case {
        const char* name;
        PixelSize output;
        GuideContent content;
        std::vector<std::vector<std::string>> rows;
    } const cases[] = {
        {"a short guide leaves room for the window's keys",
         {640, 656},
         {true, opening, windowKeys, listKey, {}, {}},
         {{"any key: start", list[0], list[1]}}},
        {"a note comes first",
         {640, 656},
         {true, opening, windowKeys, listKey, saved, {}},
         {{"Saved", "wave-simulator-2026-12-23-134501.png", "in ~/Pictures/wave-simulator", "any key: start", list[0],
           list[1]}}},
        {"the list gives way to the one key that shows it, then the probe, then the state; undo stays",
         {640, 656},
         {true, longGuide, windowKeys, listKey, saved, "probe one \u00B7 probe two", undo},
         {{"Saved", "wave-simulator-2026-12-23-134501.png", "in ~/Pictures/wave-simulator",
           "a one two three four five six seven", "b eight nine ten eleven twelve", "Ctrl+Z: undo", "state one",
           "state two three four five six seven", "eight nine ten eleven twelve thirteen", "fourteen fifteen"}}},
        {"without the guide only the note",
         {640, 656},
         {false, opening, windowKeys, listKey, saved, {}},
         {{"Saved", "wave-simulator-2026-12-23-134501.png", "in ~/Pictures/wave-simulator"}}},
        {"beside the picture: keys on the left, the note and state on the right",
         {1920, 1080},
         {true, opening, windowKeys, listKey, {{"Saved it"}, {}}, {}},
         {{"any key: start", "", "Alt+Enter", "fullscreen", "Ctrl+F5", "screenshot", "Alt+K window", "keys"},
          {"Saved it"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(panelTexts(fitGuide(c.output, false, c.content)), c.rows);
    }
    // With neither guide nor note there is nothing to show, so no panel may take room from the
    // picture.
    EXPECT_TRUE(fitGuide({640, 656}, false, {false, opening, windowKeys, listKey, {}, {}}).layout.panels.empty());
}

// The first window's strip holds the editor whole with the pointer on the picture: its keys, undo,
// the probe with a reading more, and the state that a key or the wheel changes.
TEST(GuideStrip, TheEditorsKeysUndoProbeAndStateAllFitTheFirstWindow) {
    GuideContent content;
    // The state describes the last wave of the set: {160, 100, 90, 50, 5} is read back below as x
    // 160, y 100, angle 90. Swapping the two waves later makes the one at x -105 current.
    content.guide = editorGuide(makeWaves({{-105, 100, 450, 50, 0.5F}, {160, 100, 90, 50, 5}}));
    content.historyKeys = {{"Ctrl+Z", "undo", {}}};
    content.windowKeys = {{"Alt+Enter", "fullscreen", {}}};
    content.windowKeysKey = {"Alt+K", "window keys", {}};
    content.probe = "press: wave 2 to x 120 \u00B7 y 80 \u00B7 height 0.25 \u00B7 phase 90\u00B0";
    const FittedGuide fitted = fitGuide(initialGuidedWindowSize({.scale = 2}, true, {1920, 1080}), false, content);
    ASSERT_EQ(fitted.rows.size(), 1U);
    const std::vector<std::string> rows = texts(fitted.rows[0]);
    // The strip is exactly full: 4 rows of keys, 1 of undo, 2 of probe and 3 of state. The
    // window's keys have already given way, and one more row anywhere pushes out the probe as
    // well.
    ASSERT_EQ(rows.size(), 10U);
    EXPECT_EQ(rows[3], "? help \xFA Esc draw the pattern");
    EXPECT_EQ(rows[4], "Ctrl+Z: undo");
    EXPECT_EQ(rows[5].substr(0, 6), "press:");
    EXPECT_EQ(rows[7], "wave 2 of 2 \xFA x 160 \xFA y 100 \xFA angle 90\xF8");
    EXPECT_EQ(rows[9], "crests 31 px apart");
    // With the current wave off the picture the state takes a row more, and the probe gives way.
    content.guide = editorGuide(makeWaves({{160, 100, 90, 50, 5}, {-105, 100, 450, 50, 0.5F}}));
    const std::vector<std::string> offScreen = texts(fitGuide({640, 656}, false, content).rows[0]);
    // 4 rows of keys, 1 of undo and 4 of state. The probe's 2 rows would make 11, so it goes as a
    // whole; the window's keys, which gave way before it, do not come back for the row left free.
    ASSERT_EQ(offScreen.size(), 9U);
    EXPECT_EQ(offScreen[4], "Ctrl+Z: undo");
    EXPECT_EQ(offScreen[5].substr(0, 13), "wave 2 of 2 \xFA");
}

// Where the waves can be watched, the view's keys are listed, and stay when the rest give way;
// what the view's colours mean comes before them while it shows.
TEST(GuideStrip, TheViewsKeysWhereTheGuideCarriesTheWaves) {
    const std::string dot = "\xFA";
    const std::vector<GuideKey> windowKeys{
        {"Alt+Enter", "fullscreen", {}}, {"Ctrl+F5", "screenshot", {}}, {"Alt+K", "window keys", {}}};
    const std::vector<GuideKey> viewKeys{{"Alt+V", "wave view", {}}, {"Alt+O", "round/fans", {}}};
    const GuideKey listKey{"Alt+K", "window keys", {}};
    // An empty GuideWaveSet is enough to bring in the view's keys: what counts is that the guide
    // has one, not what it holds. Resetting it below takes them away although the content still
    // lists them.
    ScreenGuide withWaves{"pattern", {{"any key", "colour key", "\r"}}, "", {}, ScreenKind::pattern, GuideWaveSet{}};
    ScreenGuide crowded = withWaves;
    // Eight keys that fill a row each. With the row of view keys that makes 9, so of the window's
    // list, which needs two rows, only the key that shows it still fits.
    crowded.keys = {{"a", "one two three four five six seven", "a"},
                    {"b", "eight nine ten eleven twelve", "b"},
                    {"c", "thirteen fourteen fifteen sixteen", "c"},
                    {"d", "seventeen eighteen nineteen", "d"},
                    {"e", "twenty twenty-one twenty-two", "e"},
                    {"f", "twenty-three twenty-four", "f"},
                    {"g", "twenty-five twenty-six", "g"},
                    {"h", "twenty-seven twenty-eight", "h"}};
    ScreenGuide withoutWaves = withWaves;
    withoutWaves.waves.reset();
    const std::string views = "Alt+V wave view " + dot + " Alt+O round/fans";
    const std::string legend = "view steady " + dot + " bright: loud " + dot + " dark: quiet";
    struct Case {
        const char* name;
        const ScreenGuide& guide;
        std::vector<std::string> rows;
        std::string legend = "";
    } const cases[] = {
        {"room for all",
         withWaves,
         {"any key: colour key", "Alt+Enter fullscreen", "Ctrl+F5 screenshot " + dot + " Alt+K window keys", views}},
        {"the legend first",
         withWaves,
         {"any key: colour key", legend, "Alt+Enter fullscreen", "Ctrl+F5 screenshot " + dot + " Alt+K window keys",
          views},
         "view steady \u00B7 bright: loud \u00B7 dark: quiet"},
        {"the view's keys and the one that lists the rest",
         crowded,
         {"a one two three four five six seven", "b eight nine ten eleven twelve",
          "c thirteen fourteen fifteen sixteen", "d seventeen eighteen nineteen", "e twenty twenty-one twenty-two",
          "f twenty-three twenty-four", "g twenty-five twenty-six", "h twenty-seven twenty-eight", views,
          "Alt+K window keys"}},
        {"none without the waves",
         withoutWaves,
         {"any key: colour key", "Alt+Enter fullscreen", "Ctrl+F5 screenshot " + dot + " Alt+K window keys"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fields go by position: the three empty ones are the note, the probe and the
        // history's keys. An empty legend adds no row.
        const GuideContent content{true, c.guide, windowKeys, listKey, {}, {}, {}, viewKeys, c.legend};
        EXPECT_EQ(panelTexts(fitGuide({640, 608}, false, content)), std::vector<std::vector<std::string>>{c.rows});
    }
}

TEST(GuideStrip, DrawsTheFontAtTheWindowsScaleUnderThePicture) {
    const PixelSize output{640, 656};
    // Filled with 7, a value drawGuide does not write, so that pixels it leaves alone can be told
    // from those it paints black.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(output.width * output.height), 7);
    const ScaledTarget target{pixels.data(), output.width * 4, output, {}};
    const FittedGuide fitted = fitGuide(output, false, {true, {"t", {{"any key", "start", "\r"}}, ""}, {}, {}, {}, {}});
    drawGuide(target, fitted);
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * output.width + x)]; };
    EXPECT_EQ(at(0, 479), 7U) << "the picture's pixels are left alone";
    const Glyph& a = glyphFor('a');
    const int top = 480 + 8;  // the strip's margin at scale 2
    // Each bit of the glyph, the highest one leftmost, becomes a square of 2 x 2 pixels; d counts
    // through them, so d = 3 is one right and one down. Unlit bits must be painted black, not
    // skipped, or the 7 would show through.
    for (int gy = 0; gy < 8; ++gy) {
        for (int gx = 0; gx < 8; ++gx) {
            const bool lit = (a[static_cast<std::size_t>(gy)] & (0x80 >> gx)) != 0;
            SCOPED_TRACE(testing::Message() << gx << ", " << gy);
            for (int d = 0; d < 4; ++d)
                EXPECT_EQ(at(gx * 2 + d % 2, top + gy * 2 + d / 2), lit ? 0xFFFFFF55U : 0xFF000000U);
        }
    }
    // "any key: " is 9 characters of 16 px, so the "s" starts at x 144. The point 2 right and 6
    // down lies in the glyph's second column and fourth row, which is lit.
    const std::uint32_t s = at(9 * 16 + 2, top + 6);  // "s" of "start", in grey
    EXPECT_EQ(s, 0xFFAAAAAAU);
}

TEST(GuideStrip, EachKeysLabelCanBeClickedAndTheProbeComesBeforeTheState) {
    const PixelSize output{640, 656};
    const ScreenGuide view{"3D view", {{"\u2190", "turn", "L"}, {"\u2192", "turn", "R"}, {"q", "quit", "q"}}, "tilt 0"};
    GuideContent content;
    content.guide = view;
    content.historyKeys = {{"^Z", "undo", {}}};
    content.probe = "drag: turn";
    const FittedGuide fitted = fitGuide(output, false, content);
    ASSERT_EQ(fitted.rows.size(), 1U);
    // The order of the parts in the strip: the screen's keys, the history's, the probe, the state.
    // Each starts a row, though they would fit together in fewer.
    EXPECT_EQ(texts(fitted.rows[0]),
              (std::vector<std::string>{"\x1b \x1a turn \xFA q quit", "^Z: undo", "drag: turn", "tilt 0"}));
    const int top = 480 + 8, cell = 16;
    // Aims at a point inside the cell, 3 right and 5 down, so that a small error in rounding does
    // not decide the answer. In "← → turn · q quit" the arrows are at columns 0 and 2 and the q at
    // 11.
    const auto keyAt = [&](int column, int row) { return guideKeyAt(fitted, column * cell + 3, top + row * cell + 5); };
    EXPECT_EQ(keyAt(0, 0), 0U);
    EXPECT_EQ(keyAt(1, 0), std::nullopt) << "the blank between two labels";
    EXPECT_EQ(keyAt(2, 0), 1U);
    EXPECT_EQ(keyAt(4, 0), std::nullopt) << "what a key does is not the key";
    EXPECT_EQ(keyAt(11, 0), 2U);
    // The history's keys are numbered on from the screen's: after 0, 1 and 2 comes 3. Whoever acts
    // on the index must count the two lists in this order.
    EXPECT_EQ(keyAt(0, 1), 3U) << "the history's command, in a part of its own, after the screen's keys";
    EXPECT_EQ(keyAt(0, 2), std::nullopt) << "the probe";
    EXPECT_EQ(guideKeyAt(fitted, 3, 470), std::nullopt) << "the picture";
    // The four arrows together are "arrows", which stands for none of them.
    content = {};
    content.guide = editor;
    const FittedGuide moves = fitGuide(output, false, content);
    EXPECT_EQ(texts(moves.rows[0]).front().substr(0, 11), "arrows move");
    EXPECT_EQ(guideKeyAt(moves, 3, top + 5), std::nullopt);
    EXPECT_EQ(guideKeyAt(moves, 14 * cell + 3, top + 5), 4U) << "the , after \"arrows move \u00B7 \"";
    // The window's own keys, the history's among them, are the window's, which no click sends the
    // program...
    content.guide = view;
    content.windowKeys = {{"Alt+G", "guide", {}}, {"Ctrl+Y", "redo", {}}};
    const FittedGuide withWindowKeys = fitGuide(output, false, content);
    const std::vector<std::string> rows = texts(withWindowKeys.rows[0]);
    EXPECT_EQ(rows.back(), "Alt+G guide \xFA Ctrl+Y redo");
    const int lastRow = top + static_cast<int>(rows.size() - 1) * cell + 5;
    EXPECT_EQ(guideKeyAt(withWindowKeys, 3, lastRow), std::nullopt);
    // "Alt+G guide · " is 14 columns, so this is the label Ctrl+Y. guideKeyAt answers nothing for
    // it here, as the key comes from the window's list and not from historyKeys, which were
    // cleared above.
    EXPECT_EQ(guideKeyAt(withWindowKeys, 14 * cell + 3, lastRow), std::nullopt);
    // ... but the window acts on a click on their labels itself.
    EXPECT_EQ(windowKeyLabelAt(withWindowKeys, 3, lastRow), "Alt+G");
    EXPECT_EQ(windowKeyLabelAt(withWindowKeys, 7 * cell + 3, lastRow), std::nullopt) << "what it does";
    EXPECT_EQ(windowKeyLabelAt(withWindowKeys, 14 * cell + 3, lastRow), "Ctrl+Y") << "the history's, in the list";
    EXPECT_EQ(windowKeyLabelAt(withWindowKeys, 3, top + 5), std::nullopt) << "the program's own key";
    // A note can carry keys after its lines. They are wrapped like the window's own list, and
    // since the note comes first they stand in row 1, under its heading.
    content.note = {{"The window's own keys:"}, content.windowKeys};
    const FittedGuide listed = fitGuide(output, false, content);
    EXPECT_EQ(texts(listed.rows[0])[1], "Alt+G guide \xFA Ctrl+Y redo");
    EXPECT_EQ(windowKeyLabelAt(listed, 14 * cell + 3, top + cell + 5), "Ctrl+Y") << "and in the note";
}

TEST(GuideStrip, TheKeysInTheLeftBorderCanBeClickedAndTheProbeGoesRight) {
    GuideContent content;
    content.guide = editor;
    content.probe = "press: pick wave 2";
    const FittedGuide fitted = fitGuide({1920, 1080}, false, content);
    ASSERT_EQ(fitted.rows.size(), 2U);
    const PixelRect& keys = fitted.layout.panels[0].text;
    // The size of a character on the screen, 16 px at scale 2, which the row pitch below is
    // measured against.
    const int cell = glyphSize * fitted.layout.fontScale;
    const std::vector<std::string> left = texts(fitted.rows[0]);
    ASSERT_GE(left.size(), 2U);
    EXPECT_EQ(left[0], "arrows move");
    EXPECT_EQ(left[1].substr(0, 8), ", . turn");
    const int pitch = panelRowPitch(fitted.layout.panels[0], fitted.layout.fontScale);
    EXPECT_EQ(pitch, cell * 3 / 2) << "half a row of black between rows";
    // Rows in a border are further apart than a character is high, so the second one starts at 24
    // px, not 16. The click must use the same pitch as the drawing to find the "," there.
    EXPECT_EQ(guideKeyAt(fitted, keys.x + 1, keys.y + pitch + 1), 4U);
    const std::vector<std::string> right = texts(fitted.rows[1]);
    ASSERT_GE(right.size(), 3U);
    // "press: pick wave 2" is too long for the border and breaks at a blank. An empty row then
    // parts the probe from the state, which the strip under the picture does without.
    EXPECT_EQ(std::vector<std::string>(right.begin(), right.begin() + 3),
              (std::vector<std::string>{"press: pick", "wave 2", ""}));
}

}  // namespace
