// The page's Pointer Events (mouse, pen and touch) on the canvas, turned into the program's keys by
// pointer/pointer_on_picture.h, with the probe's line and the pointer's shape handed back to the page.
//
// The page learns the pointer's address and the numbers of the event kinds from
// Module.pointerReady(handle, {move, press, release, wheel, gone}) and calls
//   webPointer(handle, kind, buttons, x, y, left, top, width, height, up, right, modifiers)
// with the event's place and the canvas's rectangle in CSS pixels (kind: one of those numbers, the
// wheel's in up and right notches; buttons as the event has them; modifiers: 1 Shift, 2 Meta). The
// pointer's shape goes to Module.showCursor(css) as a CSS cursor, when it changes. Keys go to
// Module.pushPointerKey(code), code as keyCodeForText gives it with pointerKeyFlag, so that the
// program's side can tell them, and pointerContinuesFlag on the keys of a gesture after its first.
// While the wave view shows, the probe reads it, and Module.viewMarksMoved() says that its marks
// (viewMarks) moved, for the page to draw them again.
//
// In ruler mode (pointer/picture_ruler.h) a drag lays the ruler instead: its reading takes the
// probe's place, and Module.showRuler({on, active, ends: [x, y, x, y] or null}) hears where it lies
// (web/page/ruler.js draws it over the canvas). The page calls
//   webRulerToggle(handle)             ruler mode on or off
//   webRulerKey(handle, code, shift)   1 where the ruler takes the key (code as keyCodeForText
//                                      gives it) and acts on it, 0 where it is the program's
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pointer/picture_ruler.h"
#include "pointer/pointer_on_picture.h"

inline constexpr int pointerKeyFlag = 1 << 16;
inline constexpr int pointerContinuesFlag = 1 << 17;

class WebPointer {
public:
    WebPointer();
    WebPointer(const WebPointer&) = delete;
    WebPointer& operator=(const WebPointer&) = delete;

    void event(int kind, bool buttonHeld, PicturePoint at, double up, double right, PointerModifiers modifiers);
    void showGuide(const ScreenGuide& guide);
    void picture(const Picture& shown);
    // The wave view as last drawn (platform/web/web_view.h), or none while it hides.
    void view(std::optional<ProbedView> shown);
    // The marks to draw on it now.
    [[nodiscard]] const std::vector<ViewMark>& viewMarks();

    void toggleRuler();
    // Whether the ruler takes the key (keyCodeForText's code), and then its step.
    bool rulerKey(int code, bool shift);
    [[nodiscard]] const PictureRuler& ruler() const { return ruler_; }

    void polled() { pointer_.polled(); }
    // The program takes a key, ours or the keyboard's: whether it goes with the step of the key before.
    [[nodiscard]] bool took(bool ours, bool marked) { return pointer_.took(ours, marked); }

private:
    void showProbe();
    void showShape();
    void showRuler();

    PointerOnPicture pointer_;
    PictureRuler ruler_;
    std::string probe_;  // the probe's line, which the ruler's reading stands in for
    std::string shownLine_;
    std::optional<RulerEnds> shownRuler_;
    bool shownActive_ = false;
    std::optional<std::string> shownCursor_;  // none before the first event: the page's may be a run's before
    std::vector<ViewMark> marksShown_;
};
