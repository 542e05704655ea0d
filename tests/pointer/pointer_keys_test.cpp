// The pointer's keys: an event at a place on a screen, with the guide's state, gives the keys that
// the guide names.
#include "pointer/pointer_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_guides.h"
#include "pointer/pointer_on_picture.h"
#include "pointer/pointer_probe.h"
#include "pointer/view_readings.h"
#include "screen/key_vocabulary.h"
#include "screen/stored_picture.h"
#include "view3d/surface_view_guide.h"

namespace {

using Use = GuidePointer::Use;

// The editor's own guide, its keys and step, with the waves at the centres given.
ScreenGuide editorWith(std::vector<GuidePoint> centres, std::size_t current) {
    // An empty WaveSet is enough here, because the centres and the current index are replaced
    // below; the keys and the step size are what is wanted from the real guide.
    ScreenGuide guide = editorGuide(WaveSet{});
    guide.pointer.centres = std::move(centres);
    guide.pointer.current = current;
    return guide;
}

const ScreenGuide oneWave = editorWith({{160, 100}}, 0);
const ScreenGuide surface = surfaceViewGuide(ViewAngles{});
// The calm level of 31 comes back in the probe's text as "(31 is calm)".
const ScreenGuide pattern{"pattern", {anyKey("colour key")}, "", {.use = Use::anyKey, .calmLevel = 31}};
// No pointer part is given, so this is the screen on which presses, drags and the wheel must give
// no keys.
const ScreenGuide menu{"menu", {{"n", "new test", "n"}}, ""};

// One event: a press, a drag or a release at a place, a wheel's turn, or the program's side: a key
// of ours taken, a poll, the editor's guide with its one wave at a new place.
struct Event {
    // What x and y hold depends on the kind: a place for press, drag and waveAt, but for wheel the
    // upward turn and the sideways turn. Release, took and polled leave them unused.
    enum Kind { press, drag, release, wheel, took, polled, waveAt } kind;
    double x = 0, y = 0;
    PointerModifiers modifiers{};
    double seconds = 0;  // a press's and a release's
};
Event press(double x, double y, double seconds = 0) {
    return {Event::press, x, y, {}, seconds};
}
// A release carries a time and no place, since PointerKeys::release takes just the seconds; the
// time tells a tap from a touch that stayed down.
Event releaseAt(double seconds) {
    return {Event::release, 0, 0, {}, seconds};
}
Event drag(double x, double y) {
    return {Event::drag, x, y};
}
Event wheel(double up, double right = 0, PointerModifiers modifiers = {}) {
    return {Event::wheel, up, right, modifiers};
}
Event waveAt(double x, double y) {
    return {Event::waveAt, x, y};
}
const Event release{Event::release};
const Event took{Event::took};
const Event polled{Event::polled};

// The keys as a key script spells them, runs as KEY*N.
std::string spelled(const std::vector<KeyText>& keys) {
    std::string text;
    // The loop has no step of its own: at jumps to end, which is at least at + 1 because a key
    // equals itself. Keys right, right, up give "<right>*2 <up>".
    for (std::size_t at = 0; at < keys.size();) {
        std::size_t end = at;
        while (end < keys.size() && keys[end] == keys[at]) ++end;
        const auto name = scriptNameForKey(keys[at]);
        if (!text.empty()) text += ' ';
        // Names longer than one character go in angle brackets, as in <enter>. A key with a
        // one-character name, or none, is written as its own text, such as z.
        if (name && name->size() > 1) {
            text.append("<").append(*name).append(">");
        } else {
            text += keys[at];
        }
        // A single key gets no count, so expected strings must say "<up>" and not "<up>*1".
        if (end - at > 1) text.append("*").append(std::to_string(end - at));
        at = end;
    }
    return text;
}

// Plays events on a fresh PointerKeys, so cases share no state. The keys are joined before they
// are spelled, so a run can span events: a press 20 pixels off gives four Rights and a drag 10
// further gives two, which reads "<right>*6".
std::string keysFor(const ScreenGuide& guide, const std::vector<Event>& events) {
    PointerKeys pointer;
    pointer.showGuide(guide);
    std::vector<KeyText> all;
    for (const Event& event : events) {
        std::vector<KeyText> keys;
        switch (event.kind) {
            case Event::press:
                keys = pointer.press({event.x, event.y}, event.seconds);
                break;
            case Event::drag:
                keys = pointer.drag({event.x, event.y});
                break;
            case Event::release:
                keys = pointer.release(event.seconds);
                break;
            case Event::wheel:
                keys = pointer.wheel(event.x, event.y, event.modifiers);
                break;
            case Event::took:
                // Took and polled send no keys themselves. They tell the pointer how far the
                // program has got with earlier ones, which changes what a later drag still has to
                // send.
                pointer.tookKey();
                break;
            case Event::polled:
                pointer.polled();
                break;
            case Event::waveAt:
                // The guide is replaced by one with a single wave, so waveAt suits the cases that
                // began with oneWave.
                pointer.showGuide(editorWith({{float(event.x), float(event.y)}}, 0));
                break;
        }
        all.insert(all.end(), keys.begin(), keys.end());
    }
    return spelled(all);
}

struct Case {
    const char* name;
    ScreenGuide guide;
    std::vector<Event> events;
    const char* keys;
};

TEST(PointerKeys, EventsGiveTheGuidesKeys) {
    // Current is index 0, so the wave at (100, 50) is one z away and the one at (40, 40) two.
    const ScreenGuide three = editorWith({{160, 100}, {100, 50}, {40, 40}}, 0);
    // The editor's step is 5 pixels: a press at (171.5, 89.2) is 11.5 / 5 = 2.3 right and 10.8 / 5
    // = 2.16 up of (160, 100), so two keys each way. In the 3D view 60 columns give two keys, and
    // so do 50 rows, as 50 x 1.2 = 60. A tap let go after 0.4 seconds counts and one after 0.6
    // does not. Three wheel turns of 0.4 add up to 1.2, which is one key.
    const std::vector<Case> cases{
        {"a press moves the wave by the nearest whole steps", oneWave, {press(171.5, 89.2)}, "<right>*2 <up>*2"},
        {"a press on the current wave's centre leaves it, a drag moves it",
         oneWave,
         {press(162, 101), drag(163, 100)},
         "<right>"},
        {"a press outside the picture does nothing", oneWave, {press(-0.1, 100), press(320, 100), press(100, 200)}, ""},
        {"a drag sends only what the keys on their way leave to do",
         oneWave,
         {press(180, 100), drag(190, 100), drag(185, 100)},
         "<right>*6 <left>"},
        {"keys taken but not yet acted on still count, until the guide has them",
         oneWave,
         {press(170, 100), took, drag(170, 100), took, polled, waveAt(170, 100), drag(170, 100)},
         "<right>*2"},
        {"a drag past the edge stops at the edge", oneWave, {press(160, 100), drag(900, -300)}, "<right>*32 <up>*20"},
        {"a drag without a press does nothing", oneWave, {drag(200, 100)}, ""},
        {"after the release a drag does nothing", oneWave, {press(160, 100), release, drag(200, 100)}, ""},
        {"a press near another wave picks it", three, {press(103, 51)}, "z"},
        {"picking goes round from the current wave",
         editorWith({{160, 100}, {100, 50}, {40, 40}}, 2),
         {press(101, 49)},
         "z*2"},
        {"the nearest centre wins", editorWith({{10, 10}, {104, 50}, {100, 50}}, 0), {press(101, 50)}, "z*2"},
        {"on a centre that waves share, the next after the current one",
         editorWith({{160, 100}, {160, 100}, {160, 100}}, 1),
         {press(160, 100), press(160, 100)},
         "z*2"},
        {"a drag from a picked wave moves it", three, {press(100, 50), drag(110, 50)}, "z <right>*2"},
        {"a wave off the picture is brought from where it is",
         editorWith({{-50, 100}}, 0),
         {press(0, 100)},
         "<right>*10"},
        {"a wave far off comes back a thousand steps at a time",
         editorWith({{-1e9F, 100}}, 0),
         {press(0, 100)},
         "<right>*1000"},
        {"the wheel turns the wave", oneWave, {wheel(2), wheel(-1)}, ".*2 ,"},
        {"with Shift it sizes it, and a sideways turn counts",
         oneWave,
         {wheel(1, 0, {.shift = true}), wheel(0, 1, {.shift = true})},
         "m n"},
        {"with Super the wavelength",
         oneWave,
         {wheel(-1, 0, {.super = true}), wheel(1, 0, {.shift = true, .super = true})},
         "v b"},
        {"parts of a notch add up", oneWave, {wheel(0.4), wheel(0.4), wheel(0.4)}, "."},
        {"the 3D view turns and tilts with a drag, rows 1.2 columns tall",
         surface,
         {press(100, 100), drag(160, 100), drag(160, 100 - 60 / 1.2), drag(90, 100 - 60 / 1.2)},
         "<right>*2 <up>*2 <left>*2"},
        {"a drag across the whole picture turns the 3D view about half a turn",
         surface,
         {press(0, 100), drag(320, 100)},
         "<right>*12"},
        {"a drag in the 3D view may leave the picture", surface, {press(310, 100), drag(400, 100)}, "<right>*3"},
        {"a drag tilts no further than the surface is seen, and back at once",
         surface,
         {press(160, 0), drag(160, 200), drag(160, 200 - 30 / 1.2)},
         "<down>*5 <up>"},
        {"the tilt the view stands at counts, and the keys sent",
         surfaceViewGuide(ViewAngles{.tiltAngle = 45}),
         {press(160, 100), drag(160, 50), drag(160, 0)},
         "<up>*2"},
        {"a tilt past the limits by keys: a drag takes it no further out, and back in",
         surfaceViewGuide(ViewAngles{.tiltAngle = 120}),
         {press(160, 100), drag(160, 50), drag(160, 150)},
         "<down>*4"},
        {"the 3D view's wheel zooms", surface, {wheel(1), wheel(-2)}, "a z*2"},
        {"a click goes on when it is let go", pattern, {press(10, 10, 5)}, ""},
        {"a tap goes on", pattern, {press(10, 10, 5), drag(12, 11), releaseAt(5.4)}, "<enter>"},
        {"a touch that stays down reads the probe and goes nowhere", pattern, {press(10, 10, 5), releaseAt(5.6)}, ""},
        {"a touch that moves reads the probe and goes nowhere",
         pattern,
         {press(10, 10, 5), drag(20, 10), drag(10, 10), releaseAt(5.1)},
         ""},
        {"a tap that began on another screen does not go on", pattern, {releaseAt(0)}, ""},
        {"a screen without a pointer part takes nothing", menu, {press(10, 10), drag(50, 50), wheel(3)}, ""},
    };
    // A mismatch does not end the loop, so one run reports each failing case by its name.
    for (const Case& each : cases) EXPECT_EQ(keysFor(each.guide, each.events), each.keys) << each.name;
}

TEST(PointerKeys, ThePictureRectangleMapsToPixels) {
    // The window's 960 x 720 picture 40 pixels down: 3 pixels a column, 3.6 a row.
    const PictureRect picture{0, 40, 960, 720};
    // 482 / 3 = 160.7 and 361 / 3.6 = 100.3, so the pixel comes from rounding down: (160, 100).
    const PicturePoint topLeft = pointOnPicture(0, 40, picture), inside = pointOnPicture(482, 40 + 361, picture);
    EXPECT_EQ(pixelUnder(topLeft), (PicturePixel{0, 0}));
    EXPECT_EQ(pixelUnder(inside), (PicturePixel{160, 100}));
    // 960 / 3 = 320 is one past the last column, 319, so the right edge itself is already off the
    // picture.
    EXPECT_EQ(pixelUnder(pointOnPicture(960, 400, picture)), std::nullopt);
    // One window pixel above the picture is row (39 - 40) / 3.6 = -0.28. Cutting that off towards
    // zero would wrongly give row 0.
    EXPECT_EQ(pixelUnder(pointOnPicture(100, 39, picture)), std::nullopt);
    // An empty rectangle has no width or height to scale by, so no point may count as on the
    // picture.
    EXPECT_FALSE(onPicture(pointOnPicture(10, 10, PictureRect{})));
}

TEST(PointerKeys, ShapesSayWhereThePointerActs) {
    PointerKeys pointer;
    const PicturePoint on{100, 100}, off{-5, 100};
    pointer.showGuide(oneWave);
    EXPECT_EQ(pointer.shape(on), PointerShape::move);
    EXPECT_EQ(pointer.shape(off), PointerShape::plain);
    pointer.showGuide(surface);
    EXPECT_EQ(pointer.shape(on), PointerShape::grab);
    (void)pointer.press(on);
    // While the press lasts the shape holds even off the picture, where the editor's guide gave
    // plain: a 3D drag may leave the picture.
    EXPECT_EQ(pointer.shape(off), PointerShape::grabbing);
    pointer.showGuide(pattern);
    // The press above was not released, yet the new guide shows its own shape: a grab does not
    // carry over to another screen.
    EXPECT_EQ(pointer.shape(on), PointerShape::click);
    pointer.showGuide(menu);
    EXPECT_EQ(pointer.shape(on), PointerShape::plain);
}

TEST(PointerProbe, SaysWhatIsUnderThePointer) {
    StoredPicture picture;
    // Pixels lie row by row, so this is column 120 of row 80. The probe at (120.7, 80.2) must
    // round down to find it.
    picture.pixels[80 * screenWidth + 120] = 47;
    PointerKeys pointer;
    pointer.showGuide(pattern);
    EXPECT_EQ(probeLine(pointer, {120.7, 80.2}, picture.view()), "x 120 \u00B7 y 80 \u00B7 level 47 (31 is calm)");
    EXPECT_EQ(probeLine(pointer, {320, 80}, picture.view()), "");
    // The two-sources pattern: wave 1 straight below the point, wave 2 35 degrees off its fan's
    // middle; r2 = sqrt(80^2 + 115^2) = 140.1, 25.1 / 25.13 = 1.00 lambda, atan(-40 / 115).
    ScreenGuide twoSources = pattern;
    twoSources.waves = GuideWaveSet{{{120, 195, 90, 200, 4}, {200, 195, 90, 200, 4}}};
    pointer.showGuide(twoSources);
    // The angle is taken from the point midway between the sources, x 160: the probe is 40 columns
    // left of it and 115 rows up. A path difference of one whole wavelength makes this a loud
    // line.
    EXPECT_EQ(probeLine(pointer, {120.7, 80.2}, picture.view()),
              "x 120 · y 80 · level 47 (31 is calm) · r1 115.0 · r2 140.1 px · difference 25.1 px = 1.00 λ: loud line"
              " · angle -19.2°");
    pointer.showGuide(pattern);
    pointer.showGuide(editorWith({{160, 100}, {100, 50}}, 0));
    // The line tells where the wave would land, not where the pointer is. From (160, 100), 39 / 5
    // = 7.8 rounds to 8 steps and 18 / 5 = 3.6 to 4, which gives (120, 80).
    EXPECT_EQ(probeLine(pointer, {121, 82}, picture.view()), "press: wave 1 to x 120 \u00B7 y 80");
    // Waves are numbered from 1 in the text, so the centre at index 1 is wave 2.
    EXPECT_EQ(probeLine(pointer, {99, 51}, picture.view()), "press: pick wave 2");
    pointer.showGuide(surface);
    EXPECT_EQ(probeLine(pointer, {120, 80}, picture.view()), "drag: turn and tilt \u00B7 wheel: zoom");
    pointer.showGuide({"opening title", {anyKey("start")}, "", anyKeyPointer});
    EXPECT_EQ(probeLine(pointer, {120, 80}, picture.view()), "click: start");
    EXPECT_EQ(probeLine(pointer, {-1, 80}, picture.view()), "");
    pointer.showGuide(menu);
    EXPECT_EQ(probeLine(pointer, {120, 80}, picture.view()), "");
}

// newProbe has three kinds of answer: nullopt when the line is as last told, a text when it
// changed, and an empty string when there is no longer a line to show. A caller must not treat the
// last as no news.
TEST(PointerOnPicture, TellsOfTheProbeWhenItChanges) {
    StoredPicture picture;
    picture.pixels[80 * screenWidth + 120] = 47;
    PointerOnPicture pointer;
    pointer.showGuide(pattern);
    EXPECT_EQ(pointer.newProbe(), std::nullopt) << "no picture yet";
    pointer.picture(picture.view());
    EXPECT_TRUE(pointer.moved({120, 80}, false).keys.empty());
    EXPECT_EQ(pointer.newProbe(), "x 120 \u00B7 y 80 \u00B7 level 47 (31 is calm)");
    EXPECT_TRUE(pointer.moved({120.5, 80.5}, false).keys.empty());
    EXPECT_EQ(pointer.newProbe(), std::nullopt) << "the same pixel";
    pointer.gone();
    EXPECT_EQ(pointer.newProbe(), "");
    EXPECT_EQ(pointer.shape(), PointerShape::plain);
    pointer.showGuide(oneWave);
    EXPECT_EQ(spelled(pointer.pressed({180, 100}).keys), "<right>*4");
    // The guide still has the wave at 160, 30 pixels away. Two keys and not six are sent because
    // the four from the press are counted as on their way.
    EXPECT_EQ(spelled(pointer.moved({190, 100}, true).keys), "<right>*2");
    (void)pointer.released();
    // The button is up, so this move updates the place and the shape but drags nothing.
    EXPECT_TRUE(pointer.moved({100, 100}, false).keys.empty());
    EXPECT_EQ(pointer.shape(), PointerShape::move);
}

TEST(PointerOnPicture, ReadsTheViewWhileItShows) {
    StoredPicture picture;
    picture.pixels[80 * screenWidth + 120] = 47;
    const std::vector<GuideWave> waves{{120, 195, 90, 200, 4}, {200, 195, 90, 200, 4}};
    // The frame is filled with level 12 while the picture holds 47 at the probed pixel, so the two
    // sources can be told apart.
    WaveViewFrame frame{screenWidth, screenHeight, std::vector<std::uint8_t>(screenWidth * screenHeight, 12), {}};
    PointerOnPicture pointer;
    pointer.showGuide(pattern);
    pointer.picture(picture.view());
    EXPECT_TRUE(pointer.moved({120, 80}, false).keys.empty());
    const WaveViewStyle moving{WaveLook::moving, true};
    // ProbedView holds a pointer to frame, not a copy. The frame is declared before pointer and so
    // outlives it.
    pointer.view(ProbedView{waves, moving, &frame, 0});
    // The expected text comes from viewProbeLine itself: this checks that the view replaces the
    // picture as the source, not how the line is worded.
    EXPECT_EQ(pointer.newProbe(), viewProbeLine(waves, moving, frame, 0, {120, 80}));
    EXPECT_EQ(pointer.newProbe(), std::nullopt) << "the same line";
    // Taking the view away changes the probe without the pointer moving, so the line has to be
    // worked out again from the last place.
    pointer.view(std::nullopt);
    EXPECT_EQ(pointer.newProbe(), "x 120 \u00B7 y 80 \u00B7 level 47 (31 is calm)") << "the picture again";
}

// Each key's mark as sent: whether it goes with the step of the key before it.
std::vector<bool> marks(const PointerSent& sent) {
    std::vector<bool> marked;
    for (std::size_t i = 0; i < sent.keys.size(); ++i) marked.push_back(sent.continues(i));
    return marked;
}

// The first key's mark, none when nothing was sent.
std::optional<bool> firstMark(const PointerSent& sent) {
    // Without keys there is no key 0 to ask about. The tests compare with true or false, so a
    // gesture that sent nothing fails them too.
    if (sent.keys.empty()) return std::nullopt;
    return sent.continues(0);
}

TEST(PointerOnPicture, MarksAGestureAsOneStep) {
    PointerOnPicture pointer;
    pointer.showGuide(oneWave);
    // (180 - 160) / 5 = 4 keys: the first opens a step and the other three go with it.
    EXPECT_EQ(marks(pointer.pressed({180, 100})), std::vector<bool>({false, true, true, true}));
    EXPECT_EQ(marks(pointer.moved({190, 100}, true)), std::vector<bool>({true, true})) << "the drag goes on";
    (void)pointer.released();
    EXPECT_EQ(firstMark(pointer.pressed({170, 100})), false) << "a new press is a new step";
    (void)pointer.released();

    const PointerModifiers none{};
    EXPECT_EQ(firstMark(pointer.wheel(1, 0, none, 10.0)), false);
    EXPECT_EQ(firstMark(pointer.wheel(1, 0, none, 10.0 + wheelBurstGap / 2)), true) << "one burst";
    // The gap counts from the turn before, not from the start of the burst: 3 - 0.5 = 2.5 gaps
    // have passed here.
    EXPECT_EQ(firstMark(pointer.wheel(1, 0, none, 10.0 + 3 * wheelBurstGap)), false) << "after a pause";
}

TEST(PointerOnPicture, AKeyTypedAmidAGestureKeepsItsOwnStep) {
    PointerOnPicture pointer;
    // ours, marked -> goes with the key before
    EXPECT_FALSE(pointer.took(true, false)) << "a gesture's first key";
    EXPECT_TRUE(pointer.took(true, true));
    EXPECT_FALSE(pointer.took(false, false)) << "typed amid the drag";
    // The mark says it goes with the key before, but that key was the typed one. Following the
    // mark would join the typed key and the drag into one step.
    EXPECT_FALSE(pointer.took(true, true)) << "the rest of the drag starts a step of its own";
    EXPECT_TRUE(pointer.took(true, true));
    EXPECT_TRUE(pointer.took(false, true)) << "a held key's repeat goes with the key before it";
}

}  // namespace

// Events kept while other keys wait are made keys from the guide as it stands once the program has
// acted on those keys: here ten Lefts took the wave from 160 to 110 meanwhile.
TEST(PointerOnPicture, EventsKeptUntilTheKeysBeforeThemAreActedOnStartFromWhereTheyLeftTheWave) {
    using Kind = PointerEvent::Kind;
    PointerOnPicture pointer;
    pointer.showGuide(oneWave);
    // The flag is true on the press and on the wheel turn, and the batches given back below break
    // just there: press, move and release come first, the wheel by itself after them.
    pointer.hold({.kind = Kind::pressed, .at = {200, 100}}, true);
    pointer.hold({.kind = Kind::moved, .at = {210, 100}, .buttonHeld = true}, false);
    pointer.hold({.kind = Kind::moved, .at = {205, 100}, .buttonHeld = true}, false);
    pointer.hold({.kind = Kind::released}, false);
    pointer.hold({.kind = Kind::wheel, .up = 1, .seconds = 1}, true);
    // Stands for the program having acted on the waiting keys. It must come after the holds and
    // before actOnHeld, or the old centre at 160 would give 8 Rights for the press in place of 18.
    pointer.showGuide(editorWith({{110, 100}}, 0));
    const std::vector<PointerSent> first = pointer.actOnHeld();
    ASSERT_EQ(first.size(), 3U) << "the moves one after another are one";
    // (200 - 110) / 5 = 18, counted from where the wave is now.
    EXPECT_EQ(spelled(first[0].keys), "<right>*18");
    // Just the last place of the joined moves counts: 205 is one step past 200. Acting on 210 as
    // well would have sent two Rights and then a Left.
    EXPECT_EQ(spelled(first[1].keys), "<right>");
    EXPECT_EQ(marks(first[1]), std::vector<bool>{true}) << "the drag goes with its press";
    // The release has an entry of its own though it sends no keys, which is why the size above is
    // 3.
    EXPECT_TRUE(first[2].keys.empty());
    const std::vector<PointerSent> second = pointer.actOnHeld();
    ASSERT_EQ(second.size(), 1U);
    EXPECT_EQ(spelled(second[0].keys), ".");
    EXPECT_EQ(firstMark(second[0]), false);
    EXPECT_TRUE(pointer.actOnHeld().empty());
}

// A press on a screen that goes on at a tap, kept while the program was busy, that went out of a
// tap's reach and came back before it was acted on is no tap: it only read the probe.
TEST(PointerOnPicture, AKeptPressThatWentOutAndCameBackIsNoTap) {
    using Kind = PointerEvent::Kind;
    PointerOnPicture pointer;
    pointer.showGuide(pattern);
    pointer.hold({.kind = Kind::pressed, .at = {120, 80}, .seconds = 1}, true);
    // The last move ends on the pressed pixel, and moves in a row are joined into one. The joined
    // event must still remember that the pointer had been 30 columns away, or it would look like a
    // tap.
    for (const float x : {150.0F, 140.0F, 120.0F})
        pointer.hold({.kind = Kind::moved, .at = {x, 80}, .buttonHeld = true}, false);
    // 0.2 seconds is short enough for a tap, so the distance is what rules it out.
    pointer.hold({.kind = Kind::released, .seconds = 1.2}, false);
    for (const PointerSent& sent : pointer.actOnHeld()) EXPECT_TRUE(sent.keys.empty());
    // A tap kept the same way still goes on.
    pointer.hold({.kind = Kind::pressed, .at = {120, 80}, .seconds = 2}, true);
    // One column is within a tap's reach, so a held move does not by itself spoil the tap.
    pointer.hold({.kind = Kind::moved, .at = {121, 80}, .buttonHeld = true}, false);
    pointer.hold({.kind = Kind::released, .seconds = 2.2}, false);
    std::string keys;
    for (const PointerSent& sent : pointer.actOnHeld()) keys += spelled(sent.keys);
    EXPECT_EQ(keys, "<enter>");
}
