// The waves a screen shows, as the program holds them, for a picture of them that a backend draws
// beside or instead of the program's own (waveview/). Angles are in degrees by the program's
// direction rule, sizes in picture pixels, wavelengths the settings whose ripples are
// sin(distance / wavelength).
#pragma once

#include <cstddef>
#include <vector>

struct GuideWave {
    float x = 0, y = 0, angle = 0, size = 0, wavelength = 0;
    friend bool operator==(const GuideWave&, const GuideWave&) = default;
};

struct GuideWaveSet {
    // Where a view of the waves goes: under the picture, whose pixels of colour 0 let it show
    // through (the editor's wedges and texts stay on top), or in the picture's place.
    enum class Place { underPicture, insteadOfPicture };
    std::vector<GuideWave> waves;  // wave 1 first
    std::size_t current = 0;       // the current wave, as an index into waves
    Place place = Place::underPicture;
    friend bool operator==(const GuideWaveSet&, const GuideWaveSet&) = default;
};
