// With --view, every shot taken under a guide that carries the waves also writes NAME-view.png:
// the wave view as the window shows it in a picture area of width x height, at that time of the
// view's clock. It is an indexed PNG whose indices are the view's levels with the look's palette
// and, in the editor, 64 + the picture's colour where the picture's own pixels lie over the view.
#pragma once

#include <string>

#include "screen/guide_waves.h"
#include "screen/picture.h"
#include "waveview/wave_view.h"

struct ViewShots {
    WaveViewStyle style;
    double seconds = 0;
    int width = 960, height = 720;
};

// Throws FileWriteError (output/atomic_file.h) when the file cannot be written.
void writeViewShot(const ViewShots& shots, const GuideWaveSet& waves, const Picture& picture, const std::string& path);
