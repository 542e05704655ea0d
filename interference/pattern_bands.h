// The pattern drawn in bands of rows side by side. Every band visits every point in the same order
// and applies only those that land on its own rows, so no pixel is touched by two bands and each
// pixel's contributions arrive in the order they would in one pass over the whole screen: the
// picture is the same however many bands there are.
#pragma once

#include <cstddef>
#include <functional>

#include "interference/fan_geometry.h"

using PrepareFan = std::function<void(std::size_t fan)>;
using DrawBand = std::function<void(ScreenRows rows)>;

// Band n of `bands` (1 to screenHeight), the bands together covering every row once.
[[nodiscard]] constexpr ScreenRows bandOf(unsigned n, unsigned bands) {
    return {int(unsigned(screenHeight) * n / bands), int(unsigned(screenHeight) * (n + 1) / bands)};
}

// The bands worth drawing for a pattern of that many arcs: one, the whole screen, where the pattern
// has fewer arcs than pay for a thread, the processor has one core, or the build has no threads.
[[nodiscard]] unsigned bandsFor(double arcs);

// Calls prepare for each fan 0 .. fanCount - 1, then draw for each band, on as many threads as there
// are bands where the build has threads. Every fan is prepared before any band is drawn.
void drawInBands(unsigned bands, std::size_t fanCount, const PrepareFan& prepare, const DrawBand& draw);
