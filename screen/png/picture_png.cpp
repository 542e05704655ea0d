#include "screen/png/picture_png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

[[noreturn]] void fail(const std::string& path, const char* what) {
    throw std::runtime_error("cannot write " + path + ": " + what);
}

}  // namespace

void writePicturePng(const Picture& picture, const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file{std::fopen(path.c_str(), "wb")};
    if (!file) fail(path, "cannot open the file");

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        fail(path, "out of memory");
    }
    std::vector<png_color> colours(static_cast<std::size_t>(picture.paletteSize()));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb6 level = picture.palette[i];
        colours[i] = {widenLevel(level.red), widenLevel(level.green), widenLevel(level.blue)};
    }
    // libpng reports errors by longjmp; nothing with a destructor is created below this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fail(path, "write error");
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, screenWidth, screenHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_write_info(png, info);
    for (int y = 0; y < screenHeight; ++y) {
        png_write_row(png, &picture.pixels[static_cast<std::size_t>(y * screenWidth)]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fflush(file.get()) != 0) fail(path, "write error");
}
