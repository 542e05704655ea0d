/*
 * Passes each picture on and then records it in the GIF, in that order because inner_ may change
 * the waves read from shown_.
 */
#include "platform/headless/view_gif.h"

#include "output/gif_recording.h"

void ViewGifPlatform::present(const Picture& visible) {
    inner_.present(visible);
    const double seconds = seconds_();
    const std::optional<GuideWaveSet>& waves = shown_.shownWaves();
    std::optional<ViewGifMoment> view;
    if (waves) {
        const std::int64_t now = gifHundredths(seconds);
        if (!viewStarted_) viewStarted_ = now;
        const bool moving = shots_.style.look == WaveLook::moving;
        // If the view started at 250 and now is 400, this is 1.5 seconds.
        const double since = moving ? double(now - *viewStarted_) / 100.0 : 0.0;
        view = ViewGifMoment{*waves, shots_.style, shots_.seconds + since, moving};
    }
    gif_.picture(visible, view, seconds);
}
