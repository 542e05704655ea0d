// A backend's own filter in the session (a GIF of what is shown, from output/), which knows only the
// program's Platform: it sees the pictures, the clock readings and the rests; the inputs and the
// guides pass below it, to the source it was made around.
#pragma once

#include "session/session_source.h"

class BackendFilter final : public SessionFilter {
public:
    // filter: made around `below`.
    BackendFilter(Platform& filter, SessionSource& below) : SessionFilter(below), filter_(filter) {}

    void present(const Picture& visible) override { filter_.present(visible); }
    double clockSeconds() override { return filter_.clockSeconds(); }
    void rest(double seconds) override { filter_.rest(seconds); }

private:
    Platform& filter_;
};
