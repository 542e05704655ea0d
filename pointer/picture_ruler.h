// The ruler of the backends: in ruler mode a drag on the picture, or the arrow keys, lay a line
// from one picture pixel to another, which the backend draws over the picture it shows (never into
// the program's) and reads with rulerText. Portable, so that the window and the page measure alike.
//
// The ruler measures on the screens whose guide carries the waves (the editor and the pattern):
// λ is the current wave's crest spacing, the one the editor's keys change. Elsewhere ruler mode
// waits, and the pointer and the keys do there what they always do. A ruler lasts until the next
// drag, Backspace or Delete, a screen without the waves, or the end of ruler mode.
#pragma once

#include <optional>
#include <string>

#include "pointer/picture_point.h"
#include "pointer/pointer_on_picture.h"
#include "screen/key_text.h"
#include "screen/screen_guide.h"

// What a key does to the ruler in ruler mode: moves its free end by (dx, dy) picture pixels, or
// clears it.
struct RulerStep {
    int dx = 0, dy = 0;
    bool clears = false;
    friend bool operator==(const RulerStep&, const RulerStep&) = default;
};
// Pixels an arrow moves the ruler's end with Shift held.
inline constexpr int rulerLongStep = 10;
// The step of a key that the ruler takes in ruler mode (the arrows, Backspace, Delete); none for
// any other, which goes to the program.
[[nodiscard]] std::optional<RulerStep> rulerStepOf(const KeyText& key, bool shift);

// The guide as it is in ruler mode: the keys the ruler takes are the ruler's where the screen
// lists them, and clearing it is listed.
[[nodiscard]] ScreenGuide guideWithRuler(const ScreenGuide& guide);

struct RulerEnds {
    PicturePixel from, to;  // to is the free end, where the drag is or the arrows move
    friend bool operator==(const RulerEnds&, const RulerEnds&) = default;
};

class PictureRuler {
public:
    // Into or out of ruler mode; out of it the ruler goes, as drags move waves again.
    void toggle();
    [[nodiscard]] bool on() const { return on_; }
    void showGuide(const ScreenGuide& guide);
    // In ruler mode on a screen where the ruler measures: drags and its keys are the ruler's.
    [[nodiscard]] bool active() const { return on_ && waves_.has_value(); }

    // Whether the ruler takes a pointer's event, which then goes no further: in ruler mode a press
    // and the drag and release after it. A press on the picture begins a new ruler there; a drag
    // moves its free end, stopping at the picture's edge; a press let go where it began leaves no
    // ruler, as a click clears it. The wheel is never the ruler's.
    [[nodiscard]] bool take(const PointerEvent& event);
    [[nodiscard]] bool dragging() const { return dragging_; }
    // A key's step, from the ruler's free end or, with none, from the current wave's centre.
    void step(RulerStep step);

    // The ruler to draw, while active.
    [[nodiscard]] std::optional<RulerEnds> ends() const { return active() ? ends_ : std::nullopt; }
    // Its reading, or how to lay one, while active; "" otherwise.
    [[nodiscard]] std::string reading() const;

private:
    bool on_ = false;
    std::optional<GuideWaveSet> waves_;
    std::optional<RulerEnds> ends_;
    bool dragging_ = false;  // a press in ruler mode is held
    bool laying_ = false;    // ... and it began on the picture
};
