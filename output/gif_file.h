// A GIF recording into a file. The frames go to a temporary file beside it as they come; finish()
// puts it in place under its name, so the name never holds a half-written GIF, and an older file
// there survives a recording that fails or is abandoned.
#pragma once

#include <string>

#include "output/atomic_file.h"
#include "output/gif_recording.h"

class GifFile {
public:
    // Each throws FileWriteError, naming the path and the reason, when the file cannot be made or
    // written: a full disk ends a recording at the frame that did not fit.
    GifFile(const std::string& path, int scale);
    void picture(const Picture& presented, double seconds);
    void finish(double seconds);

private:
    bool write(std::span<const std::uint8_t> bytes);
    [[noreturn]] void failWrite() const;

    AtomicFile file_;
    int writeError_ = 0;  // errno of the first write that failed
    GifRecording recording_;
};
