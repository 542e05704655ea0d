// Drawing of the window's own additions (the guide strip, notes) into its pixels, beside or over
// the scaled picture, in the program's 8 x 8 font.
#pragma once

#include <cstdint>

#include "platform/window/picture_scaler.h"

inline constexpr int glyphSize = 8;

// Clipped to the target.
void fillRect(const ScaledTarget& target, PixelRect rect, std::uint32_t colour);

// The glyph of a code page 437 code with its top left at left, top, each font pixel scale x scale;
// only its set pixels are drawn.
void drawGlyph(const ScaledTarget& target, unsigned char code, int left, int top, int scale, std::uint32_t colour);
