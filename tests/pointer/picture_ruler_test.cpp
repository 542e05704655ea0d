// The ruler's state: where its ends go by drag and by key, where they stop, and when it goes.
#include <gtest/gtest.h>

#include "pointer/picture_ruler.h"

namespace {

// The editor with two waves, the second current, its centre at (170, 100); lambda 2 pi x 5.
ScreenGuide editorGuide() {
    ScreenGuide guide;
    guide.kind = ScreenKind::editor;
    guide.keys = {{"\u2190", "move", keys::left}, {"space", "add", " "}, {"Esc", "draw the pattern", keys::esc}};
    guide.waves = GuideWaveSet{{{150, 100, 0, 400, 5}, {170, 100, 0, 400, 5}}, 1};
    return guide;
}

PictureRuler rulerOn(const ScreenGuide& guide = editorGuide()) {
    PictureRuler ruler;
    ruler.showGuide(guide);
    ruler.toggle();
    return ruler;
}

TEST(PictureRuler, ADragLaysItFromThePressToThePointerAndReadsIt) {
    PictureRuler ruler = rulerOn();
    ruler.press({150.7, 100.2});
    ruler.drag({170.1, 100.9});
    EXPECT_TRUE(ruler.dragging());
    ruler.release();
    EXPECT_EQ(ruler.ends(), (RulerEnds{{150, 100}, {170, 100}}));
    // 20 / (2 pi x 5) = 0.637.
    EXPECT_EQ(ruler.reading(), "ruler 20.0 px = 0.64 λ · angle 0.0°");
    // The next drag lays a new one.
    ruler.press({10, 190});
    ruler.drag({13, 186});
    ruler.release();
    EXPECT_EQ(ruler.reading(), "ruler 5.0 px = 0.16 λ · angle 53.1°");
}

TEST(PictureRuler, ADragStopsAtThePicturesEdgeAndAClickClearsIt) {
    PictureRuler ruler = rulerOn();
    ruler.press({0.5, 0.5});
    ruler.drag({1e6, -50});
    EXPECT_EQ(ruler.ends(), (RulerEnds{{0, 0}, {319, 0}}));
    ruler.drag({-3, 1e9});
    EXPECT_EQ(ruler.ends(), (RulerEnds{{0, 0}, {0, 199}}));
    ruler.release();
    ruler.press({40, 40});
    ruler.release();
    EXPECT_FALSE(ruler.ends());
    // A press off the picture lays nothing.
    ruler.press({-1, 40});
    EXPECT_FALSE(ruler.dragging());
}

TEST(PictureRuler, KeysMoveTheFreeEndFromTheCurrentWavesCentreAndStopAtTheEdge) {
    PictureRuler ruler = rulerOn();
    ruler.step(*rulerStepOf(keys::right, true));
    ruler.step(*rulerStepOf(keys::up, false));
    EXPECT_EQ(ruler.ends(), (RulerEnds{{170, 100}, {180, 99}}));
    for (int i = 0; i < 40; ++i) ruler.step(*rulerStepOf(keys::right, true));
    EXPECT_EQ(ruler.ends(), (RulerEnds{{170, 100}, {319, 99}}));
    ruler.step(*rulerStepOf(extendedKey(keys::deleteScan), false));
    EXPECT_FALSE(ruler.ends());
    // After a drag the keys move the drag's free end.
    ruler.press({20, 20});
    ruler.drag({30, 20});
    ruler.release();
    ruler.step(*rulerStepOf(keys::down, false));
    EXPECT_EQ(ruler.ends(), (RulerEnds{{20, 20}, {30, 21}}));
    ruler.step(*rulerStepOf(characterKey(keys::backspaceCode), false));
    EXPECT_FALSE(ruler.ends());
    EXPECT_FALSE(rulerStepOf("z", false));
    EXPECT_FALSE(rulerStepOf(keys::esc, true));
}

TEST(PictureRuler, MeasuresOnlyWhereTheWavesShowAndGoesWithItsMode) {
    PictureRuler ruler = rulerOn();
    ruler.press({20, 20});
    ruler.drag({30, 20});
    ruler.release();
    ScreenGuide pattern = editorGuide();
    pattern.kind = ScreenKind::pattern;
    ruler.showGuide(pattern);
    EXPECT_TRUE(ruler.ends());
    // The colour key carries no waves: the ruler waits, and is gone when the waves come back.
    ruler.showGuide(ScreenGuide{});
    EXPECT_FALSE(ruler.active());
    EXPECT_EQ(ruler.reading(), "");
    ruler.press({20, 20});
    EXPECT_FALSE(ruler.dragging());
    ruler.showGuide(editorGuide());
    EXPECT_TRUE(ruler.active());
    EXPECT_FALSE(ruler.ends());
    EXPECT_EQ(ruler.reading(), "ruler: drag on the picture, or arrows");
    ruler.step(*rulerStepOf(keys::left, false));
    ruler.toggle();
    EXPECT_FALSE(ruler.active());
    ruler.toggle();
    EXPECT_FALSE(ruler.ends());
}

TEST(PictureRuler, TheGuideListsTheRulersKeysInPlaceOfTheProgramsArrows) {
    ScreenGuide editor = editorGuide();
    editor.keys.push_back({"Del", "delete", extendedKey(keys::deleteScan)});
    const ScreenGuide ruled = guideWithRuler(editor);
    ASSERT_EQ(ruled.keys.size(), 4U);
    EXPECT_EQ(ruled.keys[0], (GuideKey{"\u2190", "ruler", keys::left}));
    EXPECT_EQ(ruled.keys[1].label, "space");
    EXPECT_EQ(ruled.keys[3], (GuideKey{"Backspace", "clear", characterKey(keys::backspaceCode)}));
    // A screen that lists no arrows, such as the pattern, is given them.
    ScreenGuide pattern;
    pattern.keys = {{"any key", "go on", " "}};
    const ScreenGuide ruledPattern = guideWithRuler(pattern);
    ASSERT_EQ(ruledPattern.keys.size(), 6U);
    EXPECT_EQ(ruledPattern.keys[4], (GuideKey{"\u2193", "ruler", keys::down}));
}

}  // namespace
