// The wave view worked out the plain way, point by point in double precision, from the view's
// definition alone: the reference that the fast renderer must come within a level of.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/guide_waves.h"
#include "waveview/wave_view.h"

struct ReferenceView {
    int width = 0, height = 0;
    std::vector<std::uint8_t> levels;
    // Points within a picture pixel of some wave's edge (its size, or a fan's side), where a
    // level may jump.
    std::vector<bool> nearEdge;
};

[[nodiscard]] ReferenceView referenceWaveView(const std::vector<GuideWave>& waves, WaveViewStyle style, double seconds,
                                              int width, int height);

// The picture's point that output pixel i of count samples, along an axis of pictureSize.
[[nodiscard]] double viewSample(int i, int count, int pictureSize);
