// The page's Pointer Events (mouse, pen and touch) on the canvas, turned into the program's keys by
// pointer/pointer_on_picture.h, with the probe's line and the pointer's shape handed back to the page.
//
// The page learns the pointer's address from Module.pointerReady(handle) and calls
//   webPointer(handle, kind, buttons, x, y, left, top, width, height, up, right, modifiers)
// with the event's place and the canvas's rectangle in CSS pixels (kind: 0 a move, 1 a press, 2 a
// release, 3 a wheel of up and right notches, 4 the pointer gone; buttons as the event has them;
// modifiers: 1 Shift, 2 Meta), and gets the shape to show (PointerShape). Keys go to
// Module.pushPointerKey(code), code as keyCodeForText gives it with pointerKeyFlag, so that the
// program's side can tell them, and pointerContinuesFlag on the keys of a gesture after its first.
#pragma once

#include "pointer/pointer_on_picture.h"

inline constexpr int pointerKeyFlag = 1 << 16;
inline constexpr int pointerContinuesFlag = 1 << 17;

class WebPointer {
public:
    WebPointer();
    WebPointer(const WebPointer&) = delete;
    WebPointer& operator=(const WebPointer&) = delete;

    [[nodiscard]] PointerShape event(int kind, bool buttonHeld, PicturePoint at, double up, double right,
                                     PointerModifiers modifiers);
    void showGuide(const ScreenGuide& guide);
    void picture(const Picture& shown);

    void polled() { pointer_.polled(); }
    // The program takes a key, ours or the keyboard's: whether it goes with the step of the key before.
    [[nodiscard]] bool took(bool ours, bool marked) { return pointer_.took(ours, marked); }

private:
    void showProbe();

    PointerOnPicture pointer_;
};
