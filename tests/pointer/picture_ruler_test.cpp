// The ruler's state: where its ends go by drag and by key, where they stop, and when it goes.
#include <gtest/gtest.h>

#include <initializer_list>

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

PointerEvent pressAt(double x, double y) {
    return {.kind = PointerEvent::Kind::pressed, .at = {x, y}};
}
PointerEvent dragTo(double x, double y) {
    return {.kind = PointerEvent::Kind::moved, .at = {x, y}, .buttonHeld = true};
}
const PointerEvent letGo{.kind = PointerEvent::Kind::released};

// A press at the first point, a drag through the others, let go at the last.
void drag(PictureRuler& ruler, std::initializer_list<PicturePoint> points) {
    const PicturePoint* at = points.begin();
    EXPECT_TRUE(ruler.take(pressAt(at->x, at->y)));
    for (++at; at != points.end(); ++at) EXPECT_TRUE(ruler.take(dragTo(at->x, at->y)));
    EXPECT_TRUE(ruler.take(letGo));
}

PictureRuler rulerOn(const ScreenGuide& guide = editorGuide()) {
    PictureRuler ruler;
    ruler.showGuide(guide);
    ruler.toggle();
    return ruler;
}

TEST(PictureRuler, ADragLaysItFromThePressToThePointerAndReadsIt) {
    PictureRuler ruler = rulerOn();
    ASSERT_TRUE(ruler.take(pressAt(150.7, 100.2)));
    ASSERT_TRUE(ruler.take(dragTo(170.1, 100.9)));
    EXPECT_TRUE(ruler.dragging());
    ASSERT_TRUE(ruler.take(letGo));
    EXPECT_FALSE(ruler.dragging());
    EXPECT_EQ(ruler.ends(), (RulerEnds{{150, 100}, {170, 100}}));
    // 20 / (2 pi x 5) = 0.637.
    EXPECT_EQ(ruler.reading(), "ruler 20.0 px = 0.64 λ · angle 0.0°");
    // The next drag lays a new one.
    drag(ruler, {{10, 190}, {13, 186}});
    EXPECT_EQ(ruler.reading(), "ruler 5.0 px = 0.16 λ · angle 53.1°");
    // The wheel stays the program's.
    EXPECT_FALSE(ruler.take({.kind = PointerEvent::Kind::wheel, .up = 1}));
}

TEST(PictureRuler, ADragStopsAtThePicturesEdgeAndAClickClearsIt) {
    PictureRuler ruler = rulerOn();
    ASSERT_TRUE(ruler.take(pressAt(0.5, 0.5)));
    ASSERT_TRUE(ruler.take(dragTo(1e6, -50)));
    EXPECT_EQ(ruler.ends(), (RulerEnds{{0, 0}, {319, 0}}));
    ASSERT_TRUE(ruler.take(dragTo(-3, 1e9)));
    EXPECT_EQ(ruler.ends(), (RulerEnds{{0, 0}, {0, 199}}));
    ASSERT_TRUE(ruler.take(letGo));
    drag(ruler, {{40, 40}});
    EXPECT_FALSE(ruler.ends());
    // A press off the picture lays nothing, and its drag is still the ruler's.
    drag(ruler, {{20, 20}, {30, 20}});
    drag(ruler, {{-1, 40}, {50, 40}});
    EXPECT_EQ(ruler.ends(), (RulerEnds{{20, 20}, {30, 20}}));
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
    drag(ruler, {{20, 20}, {30, 20}});
    ruler.step(*rulerStepOf(keys::down, false));
    EXPECT_EQ(ruler.ends(), (RulerEnds{{20, 20}, {30, 21}}));
    ruler.step(*rulerStepOf(characterKey(keys::backspaceCode), false));
    EXPECT_FALSE(ruler.ends());
    EXPECT_FALSE(rulerStepOf("z", false));
    EXPECT_FALSE(rulerStepOf(keys::esc, true));
}

TEST(PictureRuler, MeasuresOnlyWhereTheWavesShowAndGoesWithItsMode) {
    PictureRuler ruler = rulerOn();
    drag(ruler, {{20, 20}, {30, 20}});
    ScreenGuide pattern = editorGuide();
    pattern.kind = ScreenKind::pattern;
    ruler.showGuide(pattern);
    EXPECT_TRUE(ruler.ends());
    // The colour key carries no waves: the ruler waits, and is gone when the waves come back.
    ruler.showGuide(ScreenGuide{});
    EXPECT_FALSE(ruler.active());
    EXPECT_EQ(ruler.reading(), "");
    EXPECT_FALSE(ruler.take(pressAt(20, 20)));
    EXPECT_FALSE(ruler.take(dragTo(30, 20)));
    ruler.showGuide(editorGuide());
    EXPECT_TRUE(ruler.active());
    EXPECT_FALSE(ruler.ends());
    EXPECT_EQ(ruler.reading(), "ruler: drag on the picture, or arrows");
    ruler.step(*rulerStepOf(keys::left, false));
    // Out of ruler mode, the rest of a drag begun in it goes to the program, which never saw its
    // press and makes nothing of it.
    EXPECT_TRUE(ruler.take(pressAt(20, 20)));
    ruler.toggle();
    EXPECT_FALSE(ruler.active());
    EXPECT_FALSE(ruler.take(letGo));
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
    // A screen that lists no arrows, such as the pattern, gains Backspace alone.
    ScreenGuide pattern;
    pattern.keys = {{"any key", "go on", " "}};
    const ScreenGuide ruledPattern = guideWithRuler(pattern);
    ASSERT_EQ(ruledPattern.keys.size(), 2U);
    EXPECT_EQ(ruledPattern.keys[1].label, "Backspace");
}

}  // namespace
