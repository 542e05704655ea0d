// A GIF recording into a file. The frames go to a temporary file beside it as they come; finish()
// puts it in place under its name, so the name never holds a half-written GIF, and an older file
// there survives a recording that fails or is abandoned.
#pragma once

#include <string>

#include "screen/gif/gif_recording.h"
#include "screen/session/replacing_file.h"

class GifFile {
public:
    // Each throws FileWriteError, naming the path and the reason, when the file cannot be made or
    // written.
    GifFile(const std::string& path, int scale);
    void picture(const Picture& presented, double seconds);
    void finish(double seconds);

private:
    ReplacingFile file_;
    GifRecording recording_;
};
