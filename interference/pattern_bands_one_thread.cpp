// A build without threads draws the bands one after another, and asks for one.
#include "interference/pattern_bands.h"

unsigned bandsFor(double) {
    return 1;
}

void drawInBands(unsigned bands, std::size_t fanCount, const PrepareFan& prepare, const DrawBand& draw) {
    for (std::size_t fan = 0; fan < fanCount; ++fan) prepare(fan);
    for (unsigned n = 0; n < bands; ++n) draw(bandOf(n, bands));
}
