/*
 * Builds a name from the time down to the second, then asks the caller's test about one candidate
 * after another until one is free.
 */
#include "platform/window/screenshot_name.h"

std::string screenshotName(const std::tm& time, const std::function<bool(const std::string&)>& taken) {
    char stamp[64];
    const std::size_t length = std::strftime(stamp, sizeof stamp, "wave-simulator-%Y-%m-%d-%H%M%S", &time);
    const std::string base(stamp, length);
    std::string name = base;
    for (int number = 2; taken(name); ++number) name = base + "-" + std::to_string(number);
    return name;
}
