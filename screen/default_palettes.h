// The palettes that selecting a mode installs.
#pragma once

#include "screen/picture.h"

[[nodiscard]] const Palette& defaultPalette16();  // entries 16..255 black
[[nodiscard]] const Palette& defaultPalette256();
