/*
 * Builds a name from a date and time and asks a callback whether it is taken, counting up from 2
 * until one is free.
 */
#include "platform/window/screenshot_name.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Single digits are padded, so 9:05:01 gives 090501, and tm_mon counts from 0, which makes 11
// December.
TEST(ScreenshotName, DateAndTimeThenAFreeNumber) {
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 3;
    time.tm_hour = 9;
    time.tm_min = 5;
    time.tm_sec = 1;
    const std::string first = "wave-simulator-2026-12-03-090501";
    struct Case {
        std::set<std::string> taken;
        std::string expected;
    } const cases[] = {
        {{}, first},
        {{first}, "wave-simulator-2026-12-03-090501-2"},
        {{first, "wave-simulator-2026-12-03-090501-2"}, "wave-simulator-2026-12-03-090501-3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screenshotName(time, [&](const std::string& name) { return c.taken.contains(name); }), c.expected);
    }
}

}  // namespace
