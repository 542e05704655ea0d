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
    // The recording's sink: it runs on the recording's writer thread for the header and the
    // frames, and on the caller's in finish() for the trailer, once that thread has ended. The
    // rest runs on the caller's thread.
    bool write(std::span<const std::uint8_t> bytes);
    [[noreturn]] void failWrite() const;

    // The order matters: members are destroyed last first, and recording_ must go before file_ and
    // writeError_, as its writer thread writes to them until recording_'s destructor ends it.
    AtomicFile file_;
    int writeError_ = 0;  // errno of the first write that failed; read once the writer has reported it
    GifRecording recording_;
};
