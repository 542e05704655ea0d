// The probe: a line of the guide of its own, beside the picture, that tells what is under the
// pointer and what the pointer does there. On the pattern and the colour key, the pixel and its
// level:
//   "x 120 · y 80 · level 47 (31 is calm)"
// and where the guide carries two waves or more that reach the pixel, their path difference there
// (pathText), "... (31 is calm) · r1 115.0 · r2 140.1 px · difference 25.1 px = 1.00 λ: loud line";
// in the editor, what a press there would do:
//   "press: wave 1 to x 120 · y 80"   or   "press: pick wave 2"
// in the 3D view "drag: turn and tilt · wheel: zoom", on the other screens that take any key
// "click: " and what the key does; nothing on the rest, or off the picture. Backends read the
// pixel from the picture they were last given.
#pragma once

#include <string>

#include "pointer/pointer_keys.h"
#include "screen/picture.h"

[[nodiscard]] std::string probeLine(const PointerKeys& pointer, PicturePoint at, const Picture& picture);
