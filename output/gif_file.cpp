/*
 * Joins a recording to its output file: encoded bytes go to write(), and a GifWriteError from the
 * recording comes out as a FileWriteError.
 */
#include "output/gif_file.h"

#include <cerrno>
#include <cstring>

GifFile::GifFile(const std::string& path, int scale)
    : file_(path), recording_([this](std::span<const std::uint8_t> bytes) { return file_.write(bytes); }, scale) {}

bool GifOutputFile::write(std::span<const std::uint8_t> bytes) {
    // After one failure no further write is tried, so writeError_ keeps the first reason.
    if (writeError_ == 0 && std::fwrite(bytes.data(), 1, bytes.size(), file_.stream()) != bytes.size()) {
        writeError_ = errno != 0 ? errno : EIO;
    }
    return writeError_ == 0;
}

void GifOutputFile::failWrite() const {
    throw FileWriteError(file_.path(), std::strerror(writeError_ != 0 ? writeError_ : EIO));
}

void GifFile::picture(const Picture& presented, double seconds) {
    try {
        recording_.picture(presented, seconds);
    } catch (const GifWriteError&) {
        file_.failWrite();
    }
}

void GifFile::finish(double seconds) {
    try {
        recording_.finish(seconds);
    } catch (const GifWriteError&) {
        file_.failWrite();
    }
    // Reached only when the recording ended without a throw, so a failed one never replaces the
    // older file.
    file_.commit();
}
