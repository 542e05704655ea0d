// The ripple of each arc, sin(r / wavelength), for the pattern renderer. Waves of one wavelength
// share their ripples, which the renderer so works out once per pattern rather than once per wave.
#pragma once

#include <vector>

#include "interference/fan_geometry.h"

class RippleTable {
public:
    // The ripples of radii.first to radii.last (a range that is not empty): entry i is that of
    // radius radii.first + i. Valid until the next call.
    [[nodiscard]] const double* covering(double wavelength, RadiusRange radii);

private:
    double wavelength_ = 0;
    RadiusRange radii_{1, 0};
    std::vector<double> ripples_;
};
