// Where a picture's pixels differ from those shown before, as boxes that cover every pixel that
// differs and little else: a screen whose changes are small and scattered (the closing title's
// letters) is drawn and sent only where it changed; one that changes a colour (the 3D view's
// background) only where that colour is.
#pragma once

#include <bitset>
#include <vector>

#include "platform/window/window_layout.h"
#include "screen/picture.h"

// Boxes of whole 8 x 8 tiles, in picture pixels and not overlapping, from the top down; none when
// the pixels are the same and no pixel holds a recoloured index, and one box around them all where
// they would be many.
[[nodiscard]] std::vector<PixelRect> changedBoxes(const PixelPage& now, const PixelPage& before,
                                                  const std::bitset<256>& recoloured = {});
