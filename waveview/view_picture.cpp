#include "waveview/view_picture.h"

#include <algorithm>
#include <cmath>

namespace {

// The picture pixel holding the sample point of output pixel i of count along an axis.
int picturePixel(int i, int count, int pictureSize) {
    const int pixel = static_cast<int>(std::floor((i + 0.5) * pictureSize / count));
    return std::clamp(pixel, 0, pictureSize - 1);
}

// Every index of a picture's colour over the view fits a byte.
constexpr int pictureColoursOver = 16;

}  // namespace

void composeViewPicture(const WaveViewFrame& frame, const Picture& picture, GuideWaveSet::Place place,
                        std::vector<std::uint8_t>& indices) {
    indices = frame.levels;
    if (place != GuideWaveSet::Place::underPicture) return;
    std::vector<int> columns(static_cast<std::size_t>(frame.width));
    for (int x = 0; x < frame.width; ++x) columns[std::size_t(x)] = picturePixel(x, frame.width, screenWidth);
    // Most of the picture's rows hold nothing drawn over the view, and their output rows are the
    // view's levels alone.
    std::vector<bool> rowsOver(static_cast<std::size_t>(screenHeight));
    for (int row = 0; row < screenHeight; ++row) {
        for (int x = 0; x < screenWidth && !rowsOver[std::size_t(row)]; ++x)
            rowsOver[std::size_t(row)] = colourOverView(picture.at(x, row)) != 0;
    }
    for (int y = 0; y < frame.height; ++y) {
        const int row = picturePixel(y, frame.height, screenHeight);
        if (!rowsOver[std::size_t(row)]) continue;
        std::uint8_t* out = indices.data() + std::size_t(y) * std::size_t(frame.width);
        for (int x = 0; x < frame.width; ++x) {
            const int colour = colourOverView(picture.at(columns[std::size_t(x)], row));
            if (colour != 0) out[x] = static_cast<std::uint8_t>(pictureColoursFrom + colour);
        }
    }
}

void enlargePicture(const Picture& picture, int width, int height, std::vector<std::uint8_t>& indices) {
    indices.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const int row = picturePixel(y, height, screenHeight);
        for (int x = 0; x < width; ++x)
            indices[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                picture.at(picturePixel(x, width, screenWidth), row);
    }
}

std::vector<Rgb6> viewPicturePalette(WaveLook look, const Picture& picture, GuideWaveSet::Place place) {
    const WaveViewPalette& levels = waveViewPalette(look);
    std::vector<Rgb6> palette(levels.begin(), levels.end());
    if (place == GuideWaveSet::Place::underPicture)
        palette.insert(palette.end(), picture.palette.begin(), picture.palette.begin() + pictureColoursOver);
    return palette;
}
