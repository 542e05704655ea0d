// A GIF recording of the wave view: where the view shows, each frame is the view as a backend shows
// it (waveview/view_picture.h), at a size kept within 640 x 480; elsewhere the program's picture
// enlarged to that size. The moving view's frames come at most 25 a second, and no frame of any
// kind is shorter: a picture shown for less is folded into the next one. The view is drawn and the
// frames are encoded on a thread of their own, so that the backend goes on at once; at most a few
// held pictures wait there, each with the view as it was when the picture came. A moving view
// held long goes there a third of a second at a time, so that the thread keeps up as it goes and
// finishing waits on little.
//
// Times are seconds on the recording's clock, as for a GifRecording (output/gif_recording.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "output/gif_encoder.h"
#include "output/gif_file.h"
#include "output/job_thread.h"
#include "screen/guide_waves.h"
#include "screen/stored_picture.h"
#include "waveview/wave_view.h"

// The size of a view's recording: the view's width x height, made smaller to fit 640 x 480 with
// its shape kept.
[[nodiscard]] std::pair<int, int> viewGifSize(int width, int height);

// The view as it shows with a picture: its waves, its look, and its clock when the picture came,
// which runs on with the recording's clock while `running` (the moving view, not paused).
struct ViewGifMoment {
    GuideWaveSet waves;
    WaveViewStyle style;
    double seconds = 0;
    bool running = false;
    // Whether two pictures show the view alike: a running clock is not a change.
    [[nodiscard]] bool sameView(const ViewGifMoment& other) const {
        return waves == other.waves && style == other.style && running == other.running &&
               (running || seconds == other.seconds);
    }
};

class ViewGifFile {
public:
    // A recording width x height pixels (each from 1 up). Each throws FileWriteError, naming the
    // path and the reason, when the file cannot be made or written.
    ViewGifFile(const std::string& path, int width, int height);
    ~ViewGifFile();
    ViewGifFile(const ViewGifFile&) = delete;
    ViewGifFile& operator=(const ViewGifFile&) = delete;

    // The picture presented at `seconds`, with the view that showed with it or none.
    void picture(const Picture& presented, const std::optional<ViewGifMoment>& view, double seconds);
    // Writes the last picture, shown until `seconds` and for at least a second, and the trailer.
    void finish(double seconds);

private:
    struct Held {
        StoredPicture picture;
        std::optional<ViewGifMoment> view;
        std::int64_t came = 0;              // hundredths: when the picture came, at the view's seconds
        std::int64_t since = 0, until = 0;  // hundredths: the part of its time to write
    };
    struct Frame {
        std::vector<std::uint8_t> indices;
        std::vector<GifColour> colours;
        friend bool operator==(const Frame&, const Frame&) = default;
    };
    // On the thread: the frames of a held picture, from its start to its end.
    void writeHeld(const Held& held);
    void makeFrame(const Held& held, std::int64_t hundredths, Frame& frame);
    void writePending();
    // The encoder, made at the first frame, whose colours become the global table.
    GifEncoder& encoder(const std::vector<GifColour>& firstColours);
    // Hands the held picture, shown until `until`, to the thread.
    void pushHeld(std::int64_t until);

    int width_, height_;
    GifOutputFile file_;
    // The caller's: the picture that waits for its end.
    Held held_;
    bool holding_ = false;
    // The thread's until it ends, then finish()'s.
    std::unique_ptr<GifEncoder> encoder_;
    WaveViewFrame view_;
    Frame pending_, next_;
    int pendingDelay_ = 0;  // hundredths; 0 while no frame waits
    // Last: its thread starts once the rest is made, and ends before the rest goes.
    JobThread<Held, 4> jobs_;
};
