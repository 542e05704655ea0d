// The wave view as a backend shows it with the program's picture: in the picture's place, or
// under it with the picture's pixels of any colour but 0 (the editor's wedges and texts) drawn over
// it. Each output pixel is masked by the picture pixel that holds its sample point, so that no
// blend of neighbouring picture pixels shows at the edges of what lies over the view.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/guide_waves.h"
#include "screen/picture.h"
#include "waveview/wave_view.h"

// Indices of the view's picture: the levels 0..63, then the picture's own colours from here on.
inline constexpr int pictureColoursFrom = 64;

// A picture under which the view shows has at most 16 colours; this is the one a pixel shows, 0
// where the view shows through.
[[nodiscard]] constexpr int colourOverView(std::uint8_t index) {
    return index % 16;
}

// frame.width x frame.height indices, row by row.
void composeViewPicture(const WaveViewFrame& frame, const Picture& picture, GuideWaveSet::Place place,
                        std::vector<std::uint8_t>& indices);

// The program's picture alone at width x height, each output pixel the picture's index at its
// sample point: what a view's recording shows where the view does not.
void enlargePicture(const Picture& picture, int width, int height, std::vector<std::uint8_t>& indices);

// The palette those indices go with: the look's 64 levels, and under a picture its 16 colours.
[[nodiscard]] std::vector<Rgb6> viewPicturePalette(WaveLook look, const Picture& picture, GuideWaveSet::Place place);
