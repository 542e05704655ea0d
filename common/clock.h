// The program's clock reads seconds since midnight, to the hundredth, and starts again at 0 at
// midnight. Headless runs start it at noon unless told otherwise, far from both ends of the day.
#pragma once

#include <cstdint>

inline constexpr double secondsPerDay = 86400;
inline constexpr double noonSeconds = secondsPerDay / 2;
inline constexpr std::int64_t hundredthsPerDay = 8'640'000;

// One refresh of a 60 Hz display: how long a window waits for a key before a poll finds none.
inline constexpr double displayFrameSeconds = 1.0 / 60;
