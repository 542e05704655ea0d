// The wave view: the waves of the guide's wave set as physics has them, drawn beside the program's
// picture by the backends (the window, the page, headless shots). Portable; it never touches the
// program's picture.
//
// Usage: keep one WaveViewFrame per view and call renderWaveView for each frame; it fills
// frame.levels with width x height levels 0..63, row by row, top first, to be shown through
// waveViewPalette(look).
//
// Output pixel (X, Y) of a width x height frame samples the picture's point
// x = (X + 1/2) 320 / width - 1/2, y = (Y + 1/2) 200 / height - 1/2, so the frame lies exactly
// over the 320 x 200 picture at any size and pixel shape. Distances are in picture pixels.
//
// - moving: 31 + the sum over the waves of 16 w sin(r / wavelength - c t / wavelength), clamped
//   once and rounded; r is the distance to the wave's centre and w its weight there: (63 - |d|) / 63
//   for a fan, where the direction from the centre lies |d| <= 63 degrees off the wave's and
//   0 < r <= size, else 0; 1 for round sources within 0 < r <= size.
// - steady: the amplitude each point keeps, sqrt(sum over wavelengths g of |sum over g of
//   w e^(i r / wavelength)|^2), scaled so that the largest on the frame is 63. Waves of equal
//   wavelengths interfere; different wavelengths add their intensities.
// - still: moving at t = 0, the instant the program's pattern shows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "screen/guide_waves.h"
#include "screen/picture.h"

enum class WaveLook { moving, steady, still };

struct WaveViewStyle {
    WaveLook look = WaveLook::moving;
    bool roundSources = false;  // every wave all round its centre instead of its fan
    friend bool operator==(const WaveViewStyle&, const WaveViewStyle&) = default;
};

// Every wave travels outward at this many picture pixels a second: a crest of the default
// wavelength, 2 pi x 5 pixels apart from the next, moves that far in a second.
inline constexpr double waveSpeed = 10 * 3.14159265358979323846;

// The moving view's fields, kept between its frames while the waves and the size stay: for each
// wavelength, the sum over its waves of w e^(i r / wavelength) at every point. All the waves of one
// wavelength travel at one speed, so a later frame only turns each field by the distance they have
// travelled; a frame is then a turn and a sum a point, where working it out again is a distance,
// a weight and a sine for each wave.
struct WaveFields {
    std::vector<GuideWave> waves;  // those of the last moving frame, as given
    bool roundSources = false;
    int width = 0, height = 0;
    std::vector<double> wavenumbers;  // one for each wavelength; none while no fields are made
    std::vector<float> values;        // for each wavelength and row: its real parts, then its imaginary
};

struct WaveViewFrame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> levels;  // width x height, row by row
    std::vector<float> intensities;    // the steady view's, kept between frames
    float loudest = 0;                 // the largest of the steady view's intensities
    WaveFields fields;
};

// width and height from 1 up; seconds on the view's clock (only the moving view reads it).
void renderWaveView(const std::vector<GuideWave>& waves, WaveViewStyle style, double seconds, int width, int height,
                    WaveViewFrame& frame);

using WaveViewPalette = std::array<Rgb6, 64>;
// moving and still: the program's own blue-green of its pattern; steady: dark (quiet) to bright
// (loud), its lightness rising all the way, for projectors and colour-blind viewers alike.
[[nodiscard]] const WaveViewPalette& waveViewPalette(WaveLook look);
