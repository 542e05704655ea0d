/*
 * Reads the clock as local calendar time with hundredths, and turns such a time into seconds since
 * midnight.
 */
#include "platform/window/local_time.h"

#include <chrono>

LocalTime localTimeNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Both parts come from one reading, and floor rounds towards the past, so the hundredths stay
    // within 0 to 99.
    const auto wholeSeconds = floor<seconds>(now);
    const std::time_t since1970 = system_clock::to_time_t(wholeSeconds);
    LocalTime local;
    localtime_r(&since1970, &local.calendar);
    local.hundredths = static_cast<int>(duration_cast<milliseconds>(now - wholeSeconds).count() / 10);
    return local;
}

double secondsOfDay(const LocalTime& time) {
    const std::tm& day = time.calendar;
    // A leap second (:60) counts as :59 so that the day never reaches 86400.
    const long second = day.tm_sec < 59 ? day.tm_sec : 59;
    const long hundredths = ((day.tm_hour * 60L + day.tm_min) * 60L + second) * 100L + time.hundredths;
    return static_cast<double>(hundredths) / 100.0;
}
