// With --view and --gif, the GIF shows the wave view instead of the program's bare picture
// (output/view_gif_file.h): where the view shows, it is drawn as the view's shots draw it
// (platform/headless/view_shots.h), at the view's size kept within 640 x 480. The view's clock
// starts at --view-time when the view first shows and runs with the GIF's clock from then on,
// whether the view shows or not.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "output/view_gif_file.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/view_shots.h"
#include "screen/platform.h"

// Presents through to inner and records each picture with the waves it was shown with, as the
// headless platform below keeps them for the view's shots.
class ViewGifPlatform final : public PlatformFilter {
public:
    ViewGifPlatform(Platform& inner, ViewGifFile& gif, std::function<double()> seconds, const HeadlessPlatform& shown,
                    const ViewShots& shots)
        : PlatformFilter(inner), gif_(gif), seconds_(std::move(seconds)), shown_(shown), shots_(shots) {}

    void present(const Picture& visible) override;
    void finish() { gif_.finish(seconds_()); }

private:
    ViewGifFile& gif_;
    std::function<double()> seconds_;
    const HeadlessPlatform& shown_;
    ViewShots shots_;
    std::optional<std::int64_t> viewStarted_;  // hundredths on the GIF's clock when the view first showed
};
