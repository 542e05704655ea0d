// File names for saved screenshots: the date and time, made unique with a number.
#pragma once

#include <ctime>
#include <functional>
#include <string>

// "wave-simulator-2026-12-23-134501", or "...-134501-2", "-3" and so on while the name before is
// taken; the files add their endings to it.
[[nodiscard]] std::string screenshotName(const std::tm& time, const std::function<bool(const std::string&)>& taken);
