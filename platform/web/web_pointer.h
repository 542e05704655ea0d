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
#pragma once

#include <optional>
#include <vector>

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

    void polled() { pointer_.polled(); }
    // The program takes a key, ours or the keyboard's: whether it goes with the step of the key before.
    [[nodiscard]] bool took(bool ours, bool marked) { return pointer_.took(ours, marked); }

private:
    void showProbe();
    void showShape();

    PointerOnPicture pointer_;
    std::optional<PointerShape> shownShape_;  // none before the first event: the page's may be a run's before
    std::vector<ViewMark> marksShown_;
};
