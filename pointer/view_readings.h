// What the wave view can tell about a point and between two points, for the probe line and the
// ruler of the backends. Portable. Points are the picture's pixels, whose centres are where the
// view and the program evaluate the waves, so that a reading at pixel (120, 80) is worked out at
// x = 120, y = 80 exactly; lengths are in picture pixels, where the program's circles are round
// (the screen shows its rows 1.2 times as tall, which no reading here sees). lambda, the crest
// spacing, is 2 pi x the wavelength setting.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pointer/picture_point.h"
#include "screen/guide_waves.h"
#include "waveview/view_marks.h"
#include "waveview/wave_view.h"

// The two waves that reach a point most strongly (the greater weight, then the lower number) and
// how far the point lies from each.
struct PathReading {
    std::size_t first = 0, second = 0;  // indices into the wave set, first < second
    double r1 = 0, r2 = 0;              // distances to their centres
    double difference = 0;              // |r1 - r2|
    std::optional<double> inLambdas;    // the difference in crest spacings, where they share one
    // The angle, in degrees, of the point seen from the midpoint of the two centres, from the line
    // that bisects them at right angles: positive towards the second; none where they coincide.
    std::optional<double> angle;
};
[[nodiscard]] std::optional<PathReading> pathReading(const std::vector<GuideWave>& waves, bool roundSources,
                                                     PicturePixel at);
// "r1 83.2 · r2 95.8 px · difference 12.6 px = 0.50 λ: quiet line · angle 9.4°"; a line within
// 0.05 lambda of a half number of crest spacings is quiet, of a whole number loud.
[[nodiscard]] std::string pathText(const PathReading& reading);

// The largest steady amplitude on the frame, that the probe's shares are of.
[[nodiscard]] double loudestAmplitude(const WaveViewFrame& frame);
// The probe on the view: "x 120 · y 80 · level 47" (moving, still) or "x 120 · y 80 · amplitude
// 4 % · quiet" (steady, a share of the loudest, quiet under 10 %), then the path reading. frame is
// the view as last drawn in that look; loudest its loudestAmplitude for the steady look.
[[nodiscard]] std::string viewProbeLine(const std::vector<GuideWave>& waves, WaveViewStyle style,
                                        const WaveViewFrame& frame, double loudest, PicturePixel at);

// A ruler from one pixel to another: its length, and its angle in degrees anticlockwise from the
// rightward direction as the eye sees the picture, -180 < angle <= 180 (0 for no length).
struct RulerReading {
    double length = 0;
    std::optional<double> inLambdas;  // where a wavelength setting above 0 is given
    double angle = 0;
};
[[nodiscard]] RulerReading rulerReading(PicturePixel from, PicturePixel to, float wavelength);
// "ruler 20.0 px = 0.64 λ · angle 0.0°"
[[nodiscard]] std::string rulerText(const RulerReading& reading);

// Where the backends draw the view's marks (waveview/view_marks.h): each wave's centre, then the
// midpoint of the two waves a path reading names.
[[nodiscard]] std::vector<ViewMark> viewMarks(const std::vector<GuideWave>& waves,
                                              const std::optional<PathReading>& reading);
