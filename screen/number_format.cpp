/*
 * Formats the absolute value with %.7G, so the sign goes back on after a fraction's leading 0 is
 * cut.
 */
#include "screen/number_format.h"

#include <cmath>
#include <cstdio>

std::string formatNumber(float value) {
    if (std::isnan(value)) return " NaN ";
    if (value == 0) return " 0 ";
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.7G", std::fabs(double(value)));
    std::string body = digits;
    if (body.starts_with("0.")) body.erase(0, 1);
    return (value < 0 ? "-" : " ") + body + " ";
}
