// A backend that shows nothing and has no keys, for code that draws without asking for either: the
// renderers timed or compared in a build that has no headless backend (the browser build's, under
// Node).
#pragma once

#include "common/clock.h"
#include "screen/platform.h"

class SilentPlatform final : public Platform {
public:
    void present(const Picture&) override {}
    KeyText takeKey() override { return {}; }
    double clockSeconds() override { return noonSeconds; }
    void rest(double) override {}
    void showGuide(const ScreenGuide&) override {}
};
