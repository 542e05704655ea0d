#include "keyscript/script_clock.h"

#include <algorithm>

void ScriptClock::waited(std::uint32_t count, std::uint32_t hundredths) {
    const std::int64_t repeats = count % hundredthsPerDay;
    hundredths_ = (hundredths_ + repeats * (hundredths % hundredthsPerDay)) % hundredthsPerDay;
    // Held below any overflow: no script runs for 10^16 seconds.
    elapsedHundredths_ = std::min(elapsedHundredths_ + std::int64_t{count} * hundredths, std::int64_t{1} << 60);
}

void ScriptClock::set(std::uint32_t hundredths) {
    // The time a record says the window read; a setting back (a clock put back by hand, the day's
    // end) adds nothing to the time taken.
    const std::int64_t forward = (hundredths - hundredths_ + hundredthsPerDay) % hundredthsPerDay;
    if (forward < hundredthsPerDay / 2) elapsedHundredths_ += forward;
    hundredths_ = hundredths % hundredthsPerDay;
    held_ = true;
    restedSinceReading_ = false;  // the next reading reads the time set
}

double ScriptClock::read() {
    const bool moves = !held_ || restedSinceReading_;
    restedSinceReading_ = false;
    if (held_ && moves) hundredths_ = (hundredths_ + 1) % hundredthsPerDay;
    const double now = double(hundredths_) / 100.0;
    if (!held_) hundredths_ = (hundredths_ + 1) % hundredthsPerDay;
    if (moves) ++elapsedHundredths_;
    return now;
}
