// The program's clock reads seconds since midnight, to the hundredth, and starts again at 0 at
// midnight. Headless runs start it at noon unless told otherwise, far from both ends of the day.
#pragma once

inline constexpr double secondsPerDay = 86400;
inline constexpr double noonSeconds = secondsPerDay / 2;
