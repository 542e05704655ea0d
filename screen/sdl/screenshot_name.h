// File names for saved screenshots: the date and time, made unique with a number.
#pragma once

#include <ctime>
#include <functional>
#include <string>

// "wave-simulator-2026-12-23-134501.png", or "...-134501-2.png", "-3" and so on while the name
// before is taken.
[[nodiscard]] std::string screenshotName(const std::tm& time,
                                         const std::function<bool(const std::string&)>& taken);
