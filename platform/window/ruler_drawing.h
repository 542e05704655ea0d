// The ruler drawn over the picture's area of the window's pixels, after the picture and the view:
// a light line with a dark rim, so that it shows on every colour of both, from the centre of one
// picture pixel to the centre of the other, with a dot at each end. Never part of the program's
// picture, nor of a screenshot or a GIF.
#pragma once

#include "platform/window/picture_scaler.h"

inline constexpr std::uint32_t rulerColour = opaqueColour(255, 255, 255), rulerRimColour = opaqueColour(0, 0, 0);

// From one picture pixel to another.
struct RulerLine {
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
};

// Only the target's pixels within target.picture are written.
void drawRuler(const ScaledTarget& target, const RulerLine& ruler);
