// The seam between the portable program and a backend (window, headless script, browser).
//
// Screen calls present() before every takeKey(), so a key poll is the frame boundary: a window shows
// the picture at most once per display refresh, headless keeps it for the next shot.
#pragma once

#include <functional>

#include "screen/key_text.h"
#include "screen/picture.h"
#include "screen/screen_guide.h"

class Platform;

// The rest of a run from a place where the program's state is known whole, run on the platform
// given: the program as it would go on from there, without the answers that brought it there.
using RunFromHere = std::function<void(Platform&)>;

// Ctrl+Break, a closed window or the end of a key script: unwinds to main, which ends the program
// with exit status 0. No screen catches it.
struct BreakRequested {};

class Platform {
public:
    virtual ~Platform() = default;

    virtual void present(const Picture& visible) = 0;

    // The next key typed, or "" when none waits. A window may wait up to one display frame for
    // input before answering "", which paces every polling loop at the display rate. Throws
    // BreakRequested.
    virtual KeyText takeKey() = 0;

    // Seconds since midnight, to the hundredth; 0 again at midnight.
    virtual double clockSeconds() = 0;

    // Lets the user watch drawing in progress, or lets a loop that waits on the clock sleep: a
    // window sleeps about that long, headless returns at once. May throw BreakRequested.
    virtual void rest(double seconds) = 0;

    // What the screen on show is and which keys act there, shown beside the picture (never in it).
    // Called when the guide changes, before the poll that first waits under it.
    virtual void showGuide(const ScreenGuide& guide) = 0;

    // The program marks each place it could go on from in the state it stands in now (a new test),
    // in every run alike; a backend may keep `rest` to start it there later, and most ignore it.
    virtual void markResumePoint(const RunFromHere& rest) { static_cast<void>(rest); }
};

// A platform wrapped around another (a record, a replay, a GIF, a test's notes), which passes on
// to it whatever it does not override.
class PlatformFilter : public Platform {
public:
    explicit PlatformFilter(Platform& inner) : inner_(inner) {}

    void present(const Picture& visible) override { inner_.present(visible); }
    KeyText takeKey() override { return inner_.takeKey(); }
    double clockSeconds() override { return inner_.clockSeconds(); }
    void rest(double seconds) override { inner_.rest(seconds); }
    void showGuide(const ScreenGuide& guide) override { inner_.showGuide(guide); }
    void markResumePoint(const RunFromHere& rest) override { inner_.markResumePoint(rest); }

protected:
    Platform& inner_;
};
