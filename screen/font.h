// The 8 x 8 text font, indexed by code page 437 code.
#pragma once

#include <array>
#include <cstdint>

// Row 0 is the top row; bit 7 of a row is its leftmost pixel. Codes without a drawn glyph are blank.
using Glyph = std::array<std::uint8_t, 8>;

[[nodiscard]] const Glyph& glyphFor(unsigned char code);
