// The time a window would have taken over a headless run, so that a GIF made headless plays at the
// speed of the window: how far the virtual clock moved, plus the rests that pace drawing (the
// opening ribbon, the mosaic), plus one display frame for each poll that found no key, as a window
// waits that long for one.
#pragma once

#include "common/clock.h"
#include "platform/headless/headless_platform.h"

class HeadlessPace final : public Platform {
public:
    explicit HeadlessPace(HeadlessPlatform& inner) : inner_(inner) {}

    void present(const Picture& visible) override { inner_.present(visible); }
    KeyText takeKey() override;
    double clockSeconds() override { return inner_.clockSeconds(); }
    void rest(double seconds) override;
    void showGuide(const ScreenGuide& guide) override { inner_.showGuide(guide); }

    [[nodiscard]] double paceSeconds() const;

private:
    HeadlessPlatform& inner_;
    double rested_ = 0;
    std::int64_t emptyPolls_ = 0;
};
