/*
 * Turns a picture into PNG bytes with libpng, which calls back into writeBytes and flushBytes for
 * output. When one of these fails it stores errno in the PngSink and raises a libpng error;
 * failQuietly then jumps back to the setjmp in writePng, which frees libpng's structures and
 * throws FileWriteError. writePng neither opens nor closes the file it is given.
 */
#include "screen/png/picture_png.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "screen/png/atomic_file.h"

namespace {

// libpng's own write and error functions would print to stderr and lose the system's reason.
struct PngSink {
    std::FILE* file;
    volatile int error = 0;  // errno of the write that failed; read after libpng's longjmp
};

void writeBytes(png_structp png, png_bytep bytes, png_size_t size) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (std::fwrite(bytes, 1, size, sink->file) != size) {
        // Kept before png_error, which does not return, so that later calls cannot change errno
        // first.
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

[[noreturn]] void failQuietly(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

void writePng(const Picture& picture, const std::string& path, std::FILE* file) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failQuietly, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both failures, since info is null too when png is.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw FileWriteError(path, "out of memory");
    }
    std::vector<png_color> colours(static_cast<std::size_t>(picture.paletteSize()));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb6 level = picture.palette[i];
        // A level of 32 becomes 128 + 2 = 130.
        colours[i] = {widenLevel(level.red), widenLevel(level.green), widenLevel(level.blue)};
    }
    PngSink sink{file};
    // libpng reports errors by longjmp; nothing with a destructor is created below this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        const int error = sink.error;
        // Zero means that libpng itself gave up, with no failed write to explain it.
        throw FileWriteError(path, error != 0 ? std::strerror(error) : "the PNG library failed");
    }
    png_set_write_fn(png, &sink, writeBytes, flushBytes);
    png_set_IHDR(png, info, screenWidth, screenHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_write_info(png, info);
    for (int y = 0; y < screenHeight; ++y) {
        // The pixels are one run without padding, so row 1 starts at index 320.
        png_write_row(png, &picture.pixels[static_cast<std::size_t>(y * screenWidth)]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

}  // namespace

void writePicturePng(const Picture& picture, const std::string& path) {
    writeFileAtomically(path, [&](std::FILE* file) { writePng(picture, path, file); });
}
