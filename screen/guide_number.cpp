/*
 * Seven digits hide the single's rounding noise, so 0.1f prints as 0.1; from 10000000 up %g
 * switches to an exponent.
 */
#include "screen/guide_number.h"

#include <cstdio>

std::string guideNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", double(value));
    return text;
}
