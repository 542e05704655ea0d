#include "interference/ripple_table.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Radii the table may span to serve another wave: more than the screen's diagonal, so that every
// wave of one wavelength whose centre lies on or near the screen shares it; far fewer than the
// arcs a wave may have, so that a wave far off does not make it huge.
constexpr double sharedSpan = 4096;

// Also true when both are not a number: their ripples are alike too.
bool sameWavelength(double a, double b) {
    return a == b || (a != a && b != b);
}

}  // namespace

const double* RippleTable::covering(double wavelength, RadiusRange radii) {
    const bool same = sameWavelength(wavelength, wavelength_) && !ripples_.empty();
    if (same && radii_.first <= radii.first && radii.last <= radii_.last) {
        return ripples_.data() + static_cast<std::size_t>(radii.first - radii_.first);
    }
    RadiusRange wanted = radii;
    if (same) {
        const RadiusRange joined{std::min(radii.first, radii_.first), std::max(radii.last, radii_.last)};
        if (joined.last - joined.first < sharedSpan) wanted = joined;
    }
    wavelength_ = wavelength;
    radii_ = wanted;
    ripples_.clear();
    for (double r = wanted.first; r <= wanted.last; ++r) ripples_.push_back(std::sin(r / wavelength));
    return ripples_.data() + static_cast<std::size_t>(radii.first - radii_.first);
}
