/*
 * Checks that a local time turns into seconds since midnight that stay below 86400.
 */
#include "screen/sdl/local_time.h"

#include <gtest/gtest.h>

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
    // The plain sum would be 86400.99; the result is held to the last hundredth of the day.
    EXPECT_DOUBLE_EQ(secondsOfDay(at(23, 59, 60, 99)), 86399.99);  // a leap second
}

TEST(LocalTime, NowIsWithinTheDay) {
    const double seconds = secondsOfDay(localTimeNow());
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 86400.0);
}

}  // namespace
