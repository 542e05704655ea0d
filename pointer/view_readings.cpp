/*
 * Turns positions and waves into numbers, and those numbers into text. pathReading picks two waves
 * and measures the point against them; pathText words the result, which viewProbeLine appends to
 * what it reads from the drawn frame. viewMarks takes the same reading, so the midpoint it marks
 * belongs to the two waves the text describes. Nothing is kept between calls.
 */
#include "pointer/view_readings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "screen/screen_guide.h"
#include "waveview/view_waves.h"

namespace {

// At one digit, -0.04 prints as "-0.0" and comes back as "0.0", while -0.06 stays "-0.1".
std::string fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    // No "-0.0": a reading that rounds to nothing has no side.
    if (std::string(text).find_first_not_of("-0.") == std::string::npos && text[0] == '-') return text + 1;
    return text;
}

double lambdaOf(float wavelength) {
    return 2 * std::numbers::pi * double(wavelength);
}

std::string lambdas(double value) {
    return fixed(value, 2) + " \u03BB";
}

std::string degrees(double value) {
    return fixed(value, 1) + "\u00B0";
}

struct Reach {
    std::size_t index;
    double weight;
};

}  // namespace

std::optional<PathReading> pathReading(const std::vector<GuideWave>& waves, bool roundSources, PicturePixel at) {
    std::vector<Reach> reaching;
    for (std::size_t i = 0; i < waves.size(); ++i) {
        // Each wave is converted alone, so i remains its index in the caller's list even when
        // viewWaves gives nothing for an earlier one.
        const std::vector<ViewWave> one = viewWaves({waves[i]}, roundSources);
        if (one.empty()) continue;
        const double weight = weightAt(one.front(), at.x - one.front().x, at.y - one.front().y);
        if (weight > 0) reaching.push_back({i, weight});
    }
    if (reaching.size() < 2) return std::nullopt;
    // The stable sort keeps equal weights in index order: of three equal waves, 0 and 1 are
    // chosen.
    std::stable_sort(reaching.begin(), reaching.end(),
                     [](const Reach& a, const Reach& b) { return a.weight > b.weight; });
    PathReading reading;
    // Strength chooses the pair, but the lower index comes first, so r1, r2 and the angle's sign
    // do not swap when the other wave of the pair becomes the stronger.
    reading.first = std::min(reaching[0].index, reaching[1].index);
    reading.second = std::max(reaching[0].index, reaching[1].index);
    const GuideWave& a = waves[reading.first];
    const GuideWave& b = waves[reading.second];
    reading.r1 = std::hypot(double(at.x) - double(a.x), double(at.y) - double(a.y));
    reading.r2 = std::hypot(double(at.x) - double(b.x), double(at.y) - double(b.y));
    reading.difference = std::abs(reading.r1 - reading.r2);
    // One crest spacing can measure the difference only when both waves have exactly the same
    // wavelength; otherwise inLambdas stays empty.
    if (a.wavelength == b.wavelength) reading.inLambdas = reading.difference / lambdaOf(a.wavelength);
    const double alongX = double(b.x) - double(a.x), alongY = double(b.y) - double(a.y);
    const double apart = std::hypot(alongX, alongY);
    if (apart > 0) {
        const double toX = double(at.x) - (double(a.x) + double(b.x)) / 2;
        const double toY = double(at.y) - (double(a.y) + double(b.y)) / 2;
        // The offset from the midpoint is split along the line of centres and across it. For
        // centres (100, 100) and (140, 100) and the point (130, 80), along is 10 and across 20,
        // which gives 26.6°. As across has no sign, both sides of the line of centres read alike
        // and the angle stays within -90 to 90. At the midpoint itself both parts are 0 and no
        // angle is set.
        const double along = (toX * alongX + toY * alongY) / apart;
        const double across = std::abs(toX * alongY - toY * alongX) / apart;
        if (along != 0 || across != 0) reading.angle = std::atan2(along, across) * (180 / std::numbers::pi);
    }
    return reading;
}

std::string pathText(const PathReading& reading) {
    const std::string s = guideSeparator;
    std::string text = "r1 " + fixed(reading.r1, 1) + s + "r2 " + fixed(reading.r2, 1) + " px" + s + "difference " +
                       fixed(reading.difference, 1) + " px";
    if (reading.inLambdas) {
        text += " = " + lambdas(*reading.inLambdas);
        const double n = *reading.inLambdas;
        // With n = 1.46 the distance from a half is 0.04, so the line is quiet; 1.97 is 0.03 from
        // 2, so it is loud; 1.2 gets neither word. Equal distances give n = 0, which counts as
        // loud.
        if (std::abs(n - std::floor(n) - 0.5) < 0.05)
            text += ": quiet line";
        else if (std::abs(n - std::round(n)) < 0.05)
            text += ": loud line";
    }
    if (reading.angle) text += s + "angle " + degrees(*reading.angle);
    return text;
}

// The frame holds its loudest value as an intensity, the square of an amplitude, so the root makes
// it comparable with the roots taken in viewProbeLine.
double loudestAmplitude(const WaveViewFrame& frame) {
    return std::sqrt(double(frame.loudest));
}

std::string viewProbeLine(const std::vector<GuideWave>& waves, WaveViewStyle style, const WaveViewFrame& frame,
                          double loudest, PicturePixel at) {
    const std::string s = guideSeparator;
    std::string text = "x " + std::to_string(at.x) + s + "y " + std::to_string(at.y);
    // The frame's pixel whose sample point lies in the picture's pixel; none off the picture.
    const auto column = std::size_t(std::clamp(at.x + 0.5, 0.0, double(screenWidth)) * frame.width / screenWidth);
    const auto row = std::size_t(std::clamp(at.y + 0.5, 0.0, double(screenHeight)) * frame.height / screenHeight);
    const std::size_t index = row * std::size_t(frame.width) + column;
    const bool onFrame = at.x >= 0 && at.x < screenWidth && at.y >= 0 && at.y < screenHeight;
    if (onFrame && index < frame.levels.size()) {
        if (style.look != WaveLook::steady) {
            text += s + "level " + std::to_string(frame.levels[index]) + " (31 is calm)";
        } else if (index < frame.intensities.size()) {
            // An intensity of 4 against a loudest amplitude of 10 is a share of 0.2, shown as 20
            // %. A loudest of 0 gives 0 % and so quiet, without a division by zero.
            const double share = loudest > 0 ? std::sqrt(double(frame.intensities[index])) / loudest : 0;
            // Quiet by the share shown, so that "10 %" is never called quiet.
            const std::string percent = fixed(100 * share, 0);
            text += s + "amplitude " + percent + " %";
            if (std::stoi(percent) < 10) text += s + "quiet";
        }
    }
    if (const std::optional<PathReading> path = pathReading(waves, style.roundSources, at)) text += s + pathText(*path);
    return text;
}

// From (10, 20) to (10, 5) the length is 15 and the angle 90, straight up to the eye.
RulerReading rulerReading(PicturePixel from, PicturePixel to, float wavelength) {
    const double dx = double(to.x) - double(from.x), dy = double(to.y) - double(from.y);
    RulerReading reading;
    reading.length = std::hypot(dx, dy);
    // A wavelength of zero, below zero, infinite or NaN leaves inLambdas empty, and rulerText then
    // gives pixels alone.
    if (wavelength > 0 && std::isfinite(wavelength)) reading.inLambdas = reading.length / lambdaOf(wavelength);
    // The picture's y runs down; the eye's angles turn up from the right.
    if (reading.length > 0) reading.angle = std::atan2(double(from.y) - double(to.y), dx) * (180 / std::numbers::pi);
    return reading;
}

std::string rulerText(const RulerReading& reading) {
    std::string text = "ruler " + fixed(reading.length, 1) + " px";
    if (reading.inLambdas) text += " = " + lambdas(*reading.inLambdas);
    return text + guideSeparator + "angle " + degrees(reading.angle);
}

std::vector<ViewMark> viewMarks(const std::vector<GuideWave>& waves, const std::optional<PathReading>& reading) {
    // A pixel's centre is its x + 1/2, y + 1/2 on the picture.
    std::vector<ViewMark> marks;
    for (const GuideWave& wave : waves)
        marks.push_back({ViewMark::Kind::centre, double(wave.x) + 0.5, double(wave.y) + 0.5});
    // pathReading gives first < second, so checking second bounds both indices, should the reading
    // come from a longer list.
    if (reading && reading->second < waves.size()) {
        const GuideWave& a = waves[reading->first];
        const GuideWave& b = waves[reading->second];
        marks.push_back(
            {ViewMark::Kind::midpoint, (double(a.x) + double(b.x)) / 2 + 0.5, (double(a.y) + double(b.y)) / 2 + 0.5});
    }
    return marks;
}
