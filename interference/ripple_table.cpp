#include "interference/ripple_table.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Radii a table may span to serve another wave: more than the screen's diagonal, so that every
// wave of one wavelength whose centre lies on or near the screen shares it; far fewer than the
// arcs a wave may have, so that a wave far off does not make it huge.
constexpr double sharedSpan = 4096;

// Also true when both are not a number: their ripples are alike too.
bool sameWavelength(double a, double b) {
    return a == b || (a != a && b != b);
}

}  // namespace

void RippleTables::include(double wavelength, RadiusRange radii) {
    for (Table& table : tables_) {
        if (!sameWavelength(table.wavelength, wavelength)) continue;
        const RadiusRange joined{std::min(radii.first, table.radii.first), std::max(radii.last, table.radii.last)};
        if (joined.last - joined.first < sharedSpan) {
            table.radii = joined;
            return;
        }
    }
    tables_.push_back({wavelength, radii, {}});
}

void RippleTables::workOut() {
    for (Table& table : tables_) {
        table.ripples.clear();
        for (double r = table.radii.first; r <= table.radii.last; ++r)
            table.ripples.push_back(std::sin(r / table.wavelength));
    }
}

const double* RippleTables::covering(double wavelength, RadiusRange radii) const {
    for (const Table& table : tables_) {
        if (sameWavelength(table.wavelength, wavelength) && table.radii.first <= radii.first &&
            radii.last <= table.radii.last) {
            return table.ripples.data() + static_cast<std::size_t>(radii.first - table.radii.first);
        }
    }
    return nullptr;
}
