// With --view and --gif, the GIF shows the wave view instead of the program's bare picture: where
// the view shows, it is drawn as the view's shots draw it (platform/headless/view_shots.h), at the
// view's size kept within 640 x 480, elsewhere the program's picture is enlarged to that size. The
// moving view's frames come at most 25 a second. The view's clock starts at --view-time when the
// view first shows and runs with the GIF's clock from then on, whether the view shows or not.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/gif_encoder.h"
#include "output/gif_file.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/view_shots.h"
#include "screen/platform.h"
#include "screen/stored_picture.h"

// The size of a view's recording: the shots' size, made smaller to fit 640 x 480 with its shape kept.
[[nodiscard]] std::pair<int, int> viewGifSize(const ViewShots& shots);

class ViewGifFile {
public:
    // Each throws FileWriteError, naming the path and the reason, when the file cannot be made or
    // written.
    ViewGifFile(const std::string& path, const ViewShots& shots);
    ~ViewGifFile();
    // The picture presented at `seconds` on the GIF's clock, with the waves of its guide.
    void picture(const Picture& presented, const std::optional<GuideWaveSet>& waves, double seconds);
    // Writes the last picture, shown until `seconds` and for at least a second, and the trailer.
    void finish(double seconds);

private:
    struct Frame {
        std::vector<std::uint8_t> indices;
        std::vector<GifColour> colours;
        friend bool operator==(const Frame&, const Frame&) = default;
    };
    // Writes frames of what is held from heldSince_ up to `until` hundredths.
    void writeHeld(std::int64_t until);
    void makeFrame(std::int64_t hundredths, Frame& frame);
    void writePending();
    // The encoder, made at the first frame, whose colours become the global table.
    GifEncoder& encoder(const std::vector<GifColour>& firstColours);

    ViewShots shots_;
    int width_, height_;
    GifOutputFile file_;
    std::unique_ptr<GifEncoder> encoder_;
    StoredPicture held_;
    std::optional<GuideWaveSet> heldWaves_;
    bool holding_ = false;
    std::int64_t heldSince_ = 0;               // hundredths
    std::optional<std::int64_t> viewStarted_;  // hundredths on the GIF's clock when the view first showed
    WaveViewFrame view_;
    Frame pending_, next_;
    int pendingDelay_ = 0;  // hundredths; 0 while no frame waits
};

// Presents through to inner and records each picture with the waves it was shown with, as the
// headless platform below keeps them for the view's shots.
class ViewGifPlatform final : public PlatformFilter {
public:
    ViewGifPlatform(Platform& inner, ViewGifFile& gif, std::function<double()> seconds, const HeadlessPlatform& shown)
        : PlatformFilter(inner), gif_(gif), seconds_(std::move(seconds)), shown_(shown) {}

    void present(const Picture& visible) override {
        inner_.present(visible);
        gif_.picture(visible, shown_.shownWaves(), seconds_());
    }
    void finish() { gif_.finish(seconds_()); }

private:
    ViewGifFile& gif_;
    std::function<double()> seconds_;
    const HeadlessPlatform& shown_;
};
