// The wave view in the window (waveview/): drawn at the output's own resolution over the picture's
// rectangle, under the editor's wedges and texts or in the pattern's place, on a clock of its own
// that runs while the view shows and is not paused. Free of SDL, so that it can be tested.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/window/picture_scaler.h"
#include "screen/guide_waves.h"
#include "waveview/wave_view.h"

// What the user chose of the view: the window's keys change it, the settings keep it.
struct ViewChoices {
    bool shown = false;
    WaveViewStyle style;  // still is the moving view held at 0 s
    bool paused = false;
    friend bool operator==(const ViewChoices&, const ViewChoices&) = default;
};

// Seconds of the view's moving picture: real time while it runs, held while paused or hidden.
class ViewClock {
public:
    using Clock = std::chrono::steady_clock;
    void run(bool running, Clock::time_point now);
    [[nodiscard]] double seconds(Clock::time_point now) const;

private:
    double held_ = 0;
    std::optional<Clock::time_point> since_;  // while running
};

// The picture area of target drawn: the view's levels in the look's colours and, under the
// picture, the picture's pixels of any colour but 0 over them. Each picture pixel is masked before
// the picture is scaled, so that an output pixel across the edge of a wedge blends the wedge's
// colour with the view's, never with black. frame is target.picture's size.
void writeViewComposed(const Picture& picture, Scaling scaling, const ScaledTarget& target, const WaveViewFrame& frame,
                       WaveLook look, GuideWaveSet::Place place);

// What the view's colours mean, for the guide: "view moving · bright: crest · dark: trough", and
// where waves of close but different wavelengths meet, what that does in this look.
[[nodiscard]] std::string viewLegend(WaveViewStyle style, bool paused, const GuideWaveSet& waves);

// The view's frame, drawn again only when what it shows changed.
class ViewLayer {
public:
    // Draws the frame anew on a change of waves, choices, size or (moving) time.
    void render(const GuideWaveSet& waves, WaveViewStyle style, double seconds, PixelSize size);
    [[nodiscard]] const WaveViewFrame& frame() const { return frame_; }
    // Whether the frame was drawn anew since the last call: the window's pixels must follow it.
    [[nodiscard]] bool takeChanged() { return std::exchange(changed_, false); }

private:
    struct Drawn {
        std::vector<GuideWave> waves;
        WaveViewStyle style;
        double seconds;
        PixelSize size;
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };
    WaveViewFrame frame_;
    std::optional<Drawn> drawn_;
    bool changed_ = false;
};
