/*
 * Writes pictures as PNG files through one libpng routine. Each public function describes its
 * input as a PngImage, whose row callback hands out one row at a time, and passes writePng to
 * writeFileAtomically, which supplies the open file. The write and flush callbacks leave a
 * failure's errno in a PngSink and jump back into writePng, which frees libpng's structures and
 * throws FileWriteError.
 */
#include "output/picture_png.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include "output/atomic_file.h"

namespace {

// libpng's own write and error functions would print to stderr and lose the system's reason.
struct PngSink {
    std::FILE* file;
    // Volatile because it changes between setjmp and longjmp: an ordinary local could have an
    // indeterminate value after the jump.
    volatile int error = 0;  // errno of the write that failed; read after libpng's longjmp
};

void writeBytes(png_structp png, png_bytep bytes, png_size_t size) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (std::fwrite(bytes, 1, size, sink->file) != size) {
        // Saved before png_error, which does not return here.
        sink->error = errno;
        png_error(png, "write");
    }
}

void flushBytes(png_structp png) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (std::fflush(sink->file) != 0) {
        sink->error = errno;
        png_error(png, "flush");
    }
}

// libpng requires an error function never to return; this one lands at the setjmp in writePng. The
// message is dropped, as writePng words its own.
[[noreturn]] void failQuietly(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void ignoreWarning(png_structp, png_const_charp) {}

// What goes into a file: 8 bits a sample, a palette for indexed colour, rows from row(y).
struct PngImage {
    int width = 0, height = 0;
    int colourType = PNG_COLOR_TYPE_PALETTE;
    std::vector<png_color> palette;
    std::function<const png_byte*(int y)> row;
};

void writePng(const PngImage& image, const std::string& path, std::FILE* file) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failQuietly, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Null when either structure could not be made; png_destroy_write_struct accepts a null png.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw FileWriteError(path, "out of memory");
    }
    PngSink sink{file};
    // libpng reports errors by longjmp; nothing with a destructor is created below this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        // Still 0 when libpng itself gave up without a failed write or flush, so there is no
        // system reason to report.
        const int error = sink.error;
        throw FileWriteError(path, error != 0 ? std::strerror(error) : "the PNG library failed");
    }
    png_set_write_fn(png, &sink, writeBytes, flushBytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 image.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Must precede png_write_info, which writes the PLTE chunk. RGB images leave the palette empty
    // and get none.
    if (!image.palette.empty()) png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
    png_write_info(png, info);
    // A row that libpng only reads, whatever its prototype says.
    for (int y = 0; y < image.height; ++y) png_write_row(png, const_cast<png_byte*>(image.row(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

std::vector<png_color> widened(const Rgb6* levels, std::size_t count) {
    std::vector<png_color> colours(count);
    for (std::size_t i = 0; i < count; ++i) {
        colours[i] = {widenLevel(levels[i].red), widenLevel(levels[i].green), widenLevel(levels[i].blue)};
    }
    return colours;
}

}  // namespace

void writePicturePng(const Picture& picture, const std::string& path) {
    const PngImage image{screenWidth, screenHeight, PNG_COLOR_TYPE_PALETTE,
                         widened(picture.palette.data(), static_cast<std::size_t>(picture.paletteSize())),
                         [&picture](int y) { return &picture.pixels[static_cast<std::size_t>(y * screenWidth)]; }};
    writeFileAtomically(path, [&](std::FILE* file) { writePng(image, path, file); });
}

void writeIndexedPng(const IndexedImage& indexed, const std::string& path) {
    // The row offset is multiplied as size_t, so a large image cannot overflow int.
    const PngImage image{
        indexed.width, indexed.height, PNG_COLOR_TYPE_PALETTE, widened(indexed.palette.data(), indexed.palette.size()),
        [&indexed](int y) { return &indexed.pixels[static_cast<std::size_t>(y) * std::size_t(indexed.width)]; }};
    writeFileAtomically(path, [&](std::FILE* file) { writePng(image, path, file); });
}

void writeRgbPng(const RgbImage& rgb, const std::string& path) {
    // One row's buffer, overwritten for each row: png_write_row is done with the bytes when it
    // returns. Its size divided by 3 is the width, so with width 2 it holds 6 bytes and row 3
    // starts at pixel 3 * 6 / 3 = 6.
    std::vector<png_byte> bytes(static_cast<std::size_t>(rgb.width) * 3);
    const PngImage image{rgb.width, rgb.height, PNG_COLOR_TYPE_RGB, {}, [&](int y) {
                             const std::uint32_t* in =
                                 rgb.pixels.data() + static_cast<std::size_t>(y) * bytes.size() / 3;
                             for (std::size_t x = 0; x < bytes.size() / 3; ++x) {
                                 // The casts keep the low 8 bits, which drops the alpha:
                                 // 0xFF102030 gives 0x10, 0x20, 0x30.
                                 bytes[3 * x] = static_cast<png_byte>(in[x] >> 16);
                                 bytes[3 * x + 1] = static_cast<png_byte>(in[x] >> 8);
                                 bytes[3 * x + 2] = static_cast<png_byte>(in[x]);
                             }
                             return bytes.data();
                         }};
    writeFileAtomically(path, [&](std::FILE* file) { writePng(image, path, file); });
}
