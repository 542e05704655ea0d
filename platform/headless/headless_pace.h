// The time a window would have taken over a headless run, so that a GIF made headless plays at the
// speed of the window: how far the virtual clock moved, plus the rests that pace drawing (the
// opening ribbon, the mosaic), plus one display frame for each poll that found no key, as a window
// waits that long for one.
#pragma once

#include "common/clock.h"
#include "platform/headless/headless_platform.h"

class HeadlessPace final : public SessionFilter {
public:
    explicit HeadlessPace(HeadlessPlatform& inner) : SessionFilter(inner), headless_(inner) {}

    SessionInput takeInput() override;
    void rest(double seconds) override;

    [[nodiscard]] double paceSeconds() const;

private:
    const HeadlessPlatform& headless_;  // the same platform as inner_, for how far its clock moved
    double rested_ = 0;
    std::int64_t emptyPolls_ = 0;
};
