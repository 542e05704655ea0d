#include "platform/window/local_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

LocalTime at(int hour, int minute, int second, int hundredths) {
    LocalTime time;
    time.calendar.tm_hour = hour;
    time.calendar.tm_min = minute;
    time.calendar.tm_sec = second;
    time.hundredths = hundredths;
    return time;
}

TEST(LocalTime, SecondsOfDay) {
    EXPECT_DOUBLE_EQ(secondsOfDay(at(0, 0, 0, 0)), 0.0);
    EXPECT_DOUBLE_EQ(secondsOfDay(at(13, 45, 1, 7)), 49501.07);
    EXPECT_DOUBLE_EQ(secondsOfDay(at(23, 59, 60, 99)), 86399.99);  // a leap second
}

// Read in a zone five and a half hours east of UTC (a POSIX zone string, which needs no zone
// files), the clock must be that far ahead of UTC: local time, not UTC, and to the second.
TEST(LocalTime, NowIsTheLocalTimeOfDay) {
    const char* const savedZone = std::getenv("TZ");
    const std::string saved = savedZone ? savedZone : "";
    setenv("TZ", "XYZ-5:30", 1);
    tzset();
    // time() may read a coarser clock than the one localTimeNow reads, so both ends come from that.
    const auto secondsSince1970 = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    const std::int64_t before = secondsSince1970();
    const double seconds = secondsOfDay(localTimeNow());
    const std::int64_t after = secondsSince1970();
    if (savedZone) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    const auto localSeconds = [](std::int64_t utc) { return double((utc + 5 * 3600 + 30 * 60) % 86400); };
    const double from = localSeconds(before), to = localSeconds(after) + 1;
    if (to < from) GTEST_SKIP() << "local midnight passed during the reading";
    EXPECT_GE(seconds, from);
    EXPECT_LT(seconds, to);
}

}  // namespace
