// A few lines of text that the window draws over the top of its picture for a while (which
// screenshot was saved, or that keys were dropped), in window pixels and never into the program's
// picture, so that it shows in fullscreen too.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/picture_scaler.h"

class WindowNote {
public:
    using Clock = std::chrono::steady_clock;

    // Lines in UTF-8; characters that code page 437 lacks are left out.
    void show(const std::vector<std::string>& lines, Clock::time_point until);
    // True when the note went away now, and the window must be drawn again.
    bool expire(Clock::time_point now);
    [[nodiscard]] std::optional<Clock::time_point> endsAt() const { return endsAt_; }

    // The font scaled by the largest whole factor up to 3 at which the longest line fits, on a black
    // band across the top (the guide strip is at the bottom); lines too long even at one are cut at
    // the start.
    void drawOver(const ScaledTarget& target) const;

private:
    std::vector<std::string> lines_;  // code page 437
    std::optional<Clock::time_point> endsAt_;
};
