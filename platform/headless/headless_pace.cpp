#include "platform/headless/headless_pace.h"

#include <cmath>

KeyText HeadlessPace::takeKey() {
    KeyText key = inner_.takeKey();
    if (key.empty()) ++emptyPolls_;
    return key;
}

void HeadlessPace::rest(double seconds) {
    inner_.rest(seconds);
    // A window sleeps no longer than a day, and not at all for NaN or a negative rest.
    if (seconds > 0) rested_ += std::fmin(seconds, secondsPerDay);
}

double HeadlessPace::paceSeconds() const {
    return headless_.elapsedSeconds() + rested_ + double(emptyPolls_) * displayFrameSeconds;
}
