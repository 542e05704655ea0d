// A GIF recording into a file. The frames go to a temporary file beside it as they come; finish()
// puts it in place under its name, so the name never holds a half-written GIF, and an older file
// there survives a recording that fails or is abandoned.
#pragma once

#include <string>

#include "output/atomic_file.h"
#include "output/gif_recording.h"

// The bytes of a GIF into a temporary file, put in place by commit().
class GifOutputFile {
public:
    explicit GifOutputFile(const std::string& path) : file_(path) {}
    // A GIF encoder's sink; false once a write has failed.
    bool write(std::span<const std::uint8_t> bytes);
    // Throws FileWriteError with the reason the first write failed.
    [[noreturn]] void failWrite() const;
    void commit() { file_.commit(); }

private:
    AtomicFile file_;
    int writeError_ = 0;  // errno of the first write that failed; read once the writer has reported it
};

class GifFile {
public:
    // Each throws FileWriteError, naming the path and the reason, when the file cannot be made or
    // written: a full disk ends a recording at the frame that did not fit.
    GifFile(const std::string& path, int scale);
    void picture(const Picture& presented, double seconds);
    void finish(double seconds);

private:
    // The recording's sink, file_.write, runs on the recording's writer thread for the header and
    // the frames, and on the caller's in finish() for the trailer, once that thread has ended. The
    // rest runs on the caller's thread.
    // The order matters: members are destroyed last first, and recording_ must go before file_, as
    // its writer thread writes to it until recording_'s destructor ends it.
    GifOutputFile file_;
    GifRecording recording_;
};
