/*
 * Joins a GifRecording, which produces the bytes, to a ReplacingFile, which stores them, and turns
 * the recording's write errors into file errors.
 */
#include "screen/gif/gif_file.h"

#include <cerrno>

// The callback writes through this object's file_, which is declared, and so constructed, before
// recording_.
GifFile::GifFile(const std::string& path, int scale)
    : file_(path, "the GIF"), recording_([this](std::span<const std::uint8_t> bytes) { return file_.write(bytes); }, scale) {}

void GifFile::picture(const Picture& presented, double seconds) {
    try {
        recording_.picture(presented, seconds);
    } catch (const GifWriteError&) {
        // EIO stands in when the file holds no error number of its own.
        file_.fail(file_.writeError() != 0 ? file_.writeError() : EIO);
    }
}

void GifFile::finish(double seconds) {
    try {
        recording_.finish(seconds);
    } catch (const GifWriteError&) {
        file_.fail(file_.writeError() != 0 ? file_.writeError() : EIO);
    }
    // Commit comes last, once the recording has finished.
    file_.commit();
}
