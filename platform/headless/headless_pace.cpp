#include "platform/headless/headless_pace.h"

#include <cmath>

// A window hands over a history command at once, as it does a key.
SessionInput HeadlessPace::takeInput() {
    SessionInput input = inner_.takeInput();
    if (input.key.empty() && !input.command) ++emptyPolls_;
    return input;
}

void HeadlessPace::rest(double seconds) {
    inner_.rest(seconds);
    // A window sleeps no longer than a day, and not at all for NaN or a negative rest.
    if (seconds > 0) rested_ += std::fmin(seconds, secondsPerDay);
}

double HeadlessPace::paceSeconds() const {
    return headless_.elapsedSeconds() + rested_ + double(emptyPolls_) * displayFrameSeconds;
}
