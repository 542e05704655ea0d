// make_icon SHOT.png ICON.png SIZE: the largest square at the centre of a shot as the window shows
// it, where the 320 x 200 picture fills a 4:3 frame and so each pixel is 1.2 times as tall as it is
// wide, scaled to SIZE x SIZE pixels by area averaging (each icon pixel is the mean of the shot
// pixels it covers, in proportion to how much of each it covers), written as an RGB PNG.
#include <png.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows top to bottom, 3 bytes a pixel
};

bool readRgb(const char* path, Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path)) return false;
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

bool writeRgb(const char* path, const Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&png, path, 0, image.rgb.data(), 0, nullptr) != 0;
}

// How much of the source span [cell, cell + 1) falls in [from, to).
double overlap(int cell, double from, double to) {
    return std::max(0.0, std::min(to, cell + 1.0) - std::max(from, double(cell)));
}

constexpr int pixelWidths = 5, pixelHeights = 6;  // a pixel's width to its height on the screen

Image centreSquareScaled(const Image& shot, int size) {
    const int across = std::min(shot.width, shot.height * pixelHeights / pixelWidths);
    const int down = std::min(shot.height, shot.width * pixelWidths / pixelHeights);
    const int left = (shot.width - across) / 2, top = (shot.height - down) / 2;
    const double stepX = double(across) / size, stepY = double(down) / size;
    Image icon{size, size, std::vector<unsigned char>(std::size_t(size) * std::size_t(size) * 3)};
    for (int y = 0; y < size; ++y) {
        const double y0 = y * stepY, y1 = y0 + stepY;
        for (int x = 0; x < size; ++x) {
            const double x0 = x * stepX, x1 = x0 + stepX;
            double sum[3] = {0, 0, 0}, weight = 0;
            for (int sy = int(std::floor(y0)); sy < int(std::ceil(y1)); ++sy) {
                const double wy = overlap(sy, y0, y1);
                for (int sx = int(std::floor(x0)); sx < int(std::ceil(x1)); ++sx) {
                    const double w = wy * overlap(sx, x0, x1);
                    const unsigned char* pixel =
                        &shot.rgb[(std::size_t(top + sy) * std::size_t(shot.width) + std::size_t(left + sx)) * 3];
                    for (int c = 0; c < 3; ++c) sum[c] += w * pixel[c];
                    weight += w;
                }
            }
            unsigned char* out = &icon.rgb[(std::size_t(y) * std::size_t(size) + std::size_t(x)) * 3];
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<unsigned char>(std::clamp(std::nearbyint(sum[c] / weight), 0.0, 255.0));
        }
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    int size = 0;
    const std::string sizeText = argc == 4 ? argv[3] : "";
    const auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (argc != 4 || error != std::errc{} || end != sizeText.data() + sizeText.size() || size < 1 || size > 4096) {
        std::fprintf(stderr, "usage: make_icon SHOT.png ICON.png SIZE (1 to 4096)\n");
        return 2;
    }
    Image shot;
    if (!readRgb(argv[1], shot)) {
        std::fprintf(stderr, "make_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    if (!writeRgb(argv[2], centreSquareScaled(shot, size))) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
