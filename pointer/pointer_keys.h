// A mouse, a pen or a finger on the picture, turned into the keys that the screen's guide names, so
// that the program sees nothing but its own keys: records, replays and links hold no new tokens,
// and every place a pointer reaches is one that keys reach. Every key sent is one the guide gives
// for that gesture (GuidePointer), and what the keys will do to the waves is what the guide says.
//
//   editor          a press or a drag moves the current wave to the pointer, in its own steps, as
//                   its arrows; a press on a wave's centre makes that wave current (the pick) and a
//                   drag from there moves it; the wheel turns, with Shift sizes, with Super (the
//                   Windows key) the wavelength
//   3D view         a drag sideways turns, up and down tilts; the wheel zooms
//   any-key screens a short click or tap goes on, when it is let go; one that stays down or moves
//                   only reads the probe, so that a finger can read the pattern
//
// Keys take a while to reach the program, and a fast drag sends many: the keys sent and not yet
// acted on are kept, and each new place is reached from where they will leave the wave, so that a
// drag never overshoots. The backend tells of the guide, of every poll, and of every key of ours
// the program takes.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "pointer/picture_point.h"
#include "screen/screen_guide.h"

// How far a press may be from a wave's centre to pick that wave, in picture columns.
inline constexpr double pickRadius = 6;
// The longest press, in seconds, and the farthest it may move, in picture columns, that is still
// a tap that goes on.
inline constexpr double longestTap = 0.5, tapReach = 4;
// Whether a press that began at `from` has moved too far, at `to`, to be a tap; rows count 1.2
// times as tall as columns, as the screen shows them.
[[nodiscard]] bool beyondTapReach(PicturePoint from, PicturePoint to);
// Picture columns of drag for one turn or tilt of the 3D view: a drag across the picture is twelve
// steps of 15 angle units, about half a turn (pi radians are 179 units), at any size of screen.
inline constexpr double surfaceDragStep = 320.0 / 12;

struct PointerModifiers {
    bool shift = false;
    bool super = false;  // the Windows or Command key
};

enum class PointerShape { plain, move, grab, grabbing, click };

// A wave a press would act on, and where: the wave picked, or the current one moved to `to`.
struct PressTarget {
    std::size_t wave = 0;  // an index into the guide's centres
    bool picked = false;
    GuidePoint to;
};

class PointerKeys {
public:
    // The backend's side: a new guide, a poll (every key taken before it has been acted on, and is
    // in the guide on show), and a key of ours taken.
    void showGuide(const ScreenGuide& guide);
    void polled();
    void tookKey();

    // Each returns the keys to send the program, in order. seconds: when, on any clock of the
    // backend's, for telling a tap from a touch held.
    [[nodiscard]] std::vector<KeyText> press(PicturePoint at, double seconds = 0);
    [[nodiscard]] std::vector<KeyText> drag(PicturePoint at);
    [[nodiscard]] std::vector<KeyText> release(double seconds = 0);
    // Notches of a wheel: up, away from the user, and right; a sideways turn counts as one up or
    // down (Shift turns a wheel sideways in some browsers).
    [[nodiscard]] std::vector<KeyText> wheel(double up, double right, PointerModifiers modifiers);

    [[nodiscard]] PointerShape shape(PicturePoint at) const;
    // Where a press that may yet be a tap began, if one is held.
    [[nodiscard]] std::optional<PicturePoint> tapStart() const {
        return pressed_ && tapSince_ ? std::optional<PicturePoint>(dragFrom_) : std::nullopt;
    }
    // In the editor, what a press there would do.
    [[nodiscard]] std::optional<PressTarget> pressTarget(PicturePoint at) const;
    [[nodiscard]] const ScreenGuide& guide() const { return guide_; }

private:
    // The editor's waves as they will be once the program has acted on every key we sent.
    [[nodiscard]] GuidePointer expected() const;
    // The 3D view's tilt once the program has acted on every key we sent.
    [[nodiscard]] double expectedTilt() const;
    std::vector<KeyText> moveWaveTo(PicturePoint at);
    std::vector<KeyText> sent(std::vector<KeyText> keys);

    ScreenGuide guide_;
    std::deque<KeyText> sent_;    // not taken yet
    std::vector<KeyText> taken_;  // taken since the last poll
    bool pressed_ = false;
    PicturePoint dragFrom_;           // 3D view: where the drag's next step is measured from; any key: the press
    std::optional<double> tapSince_;  // any key: when a press that may yet be a tap began
    double wheelLeft_ = 0;            // notches not yet sent as keys
};
