// The ripple of each arc, sin(r / wavelength), for the pattern renderer. Waves of one wavelength
// share their ripples, which the renderer so works out once per pattern rather than once per wave.
#pragma once

#include <vector>

#include "interference/fan_geometry.h"

class RippleTables {
public:
    // Every wave's wavelength and radii (a range that is not empty) first, then workOut once.
    void include(double wavelength, RadiusRange radii);
    void workOut();
    // The ripples of radii.first to radii.last, for radii that were included: entry i is that of
    // radius radii.first + i. Valid as long as the tables.
    [[nodiscard]] const double* covering(double wavelength, RadiusRange radii) const;

private:
    struct Table {
        double wavelength;
        RadiusRange radii;
        std::vector<double> ripples;
    };
    std::vector<Table> tables_;
};
