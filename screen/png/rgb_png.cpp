/*
 * Writes an image as an 8-bit RGB PNG with libpng, row by row, from pixels packed as red, green
 * and blue in the low 24 bits of a word. A failure on the way frees libpng's structures and closes
 * the file before a runtime_error is thrown with the path and the reason.
 */
#include "screen/png/rgb_png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const std::string& path, const char* what) {
    throw std::runtime_error("cannot write " + path + ": " + what);
}

}  // namespace

void writeRgbPng(const RgbImage& image, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) fail(path, "cannot open the file");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        fail(path, "out of memory");
    }
    // One buffer, three bytes to a pixel, is reused for every row.
    std::vector<png_byte> row(static_cast<std::size_t>(image.width) * 3);
    // libpng reports errors by longjmp; nothing with a destructor is created below this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        fail(path, "write error");
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* in = image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
        for (std::size_t x = 0; x < static_cast<std::size_t>(image.width); ++x) {
            // A pixel 0x336699 gives the bytes 33, 66 and 99 in hex; each cast keeps only the
            // lowest 8 bits.
            row[3 * x] = static_cast<png_byte>(in[x] >> 16);
            row[3 * x + 1] = static_cast<png_byte>(in[x] >> 8);
            row[3 * x + 2] = static_cast<png_byte>(in[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing writes out what the stream still buffers, so a full disk may show only here.
    if (std::fclose(file) != 0) fail(path, "write error");
}
