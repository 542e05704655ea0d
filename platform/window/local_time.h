// The wall clock in local time, for the program's clock and for naming screenshots.
#pragma once

#include <ctime>

struct LocalTime {
    std::tm calendar{};
    int hundredths = 0;  // of the current second
};

[[nodiscard]] LocalTime localTimeNow();

// Seconds since midnight, to the hundredth.
[[nodiscard]] double secondsOfDay(const LocalTime& time);
