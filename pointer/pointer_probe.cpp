/*
 * Tries the cases in a fixed order and returns at the first that fits: a press target, a point off
 * the picture, a use named by the guide, and last the pixel's own reading. The picture is read
 * only once pixelUnder has given a pixel. Waves are indexed from 0 but shown from 1, so index 0
 * reads "wave 1".
 */
#include "pointer/pointer_probe.h"

#include "pointer/view_readings.h"
#include "screen/guide_number.h"

std::string probeLine(const PointerKeys& pointer, PicturePoint at, const Picture& picture) {
    const GuidePointer& use = pointer.guide().pointer;
    const std::string s = guideSeparator;
    if (const std::optional<PressTarget> target = pointer.pressTarget(at)) {
        const std::string wave = "wave " + std::to_string(target->wave + 1);
        if (target->picked) return "press: pick " + wave;
        return "press: " + wave + " to x " + guideNumber(target->to.x) + s + "y " + guideNumber(target->to.y);
    }
    const std::optional<PicturePixel> pixel = pixelUnder(at);
    if (!pixel) return {};
    if (use.use == GuidePointer::Use::turnSurface) return "drag: turn and tilt" + s + "wheel: zoom";
    // A screen that takes any key but also has a calm level passes this by and gets the pixel
    // reading below.
    if (use.use == GuidePointer::Use::anyKey && !use.calmLevel && !pointer.guide().keys.empty()) {
        return "click: " + pointer.guide().keys.front().action;
    }
    if (!use.calmLevel) return {};
    std::string line = "x " + std::to_string(pixel->x) + s + "y " + std::to_string(pixel->y) + s + "level " +
                       std::to_string(picture.at(pixel->x, pixel->y)) + " (" + std::to_string(*use.calmLevel) +
                       " is calm)";
    // The program's pattern is of its fans: the path difference as the view with fans reads it.
    if (const std::optional<GuideWaveSet>& waves = pointer.guide().waves) {
        if (const std::optional<PathReading> path = pathReading(waves->waves, false, *pixel))
            line += s + pathText(*path);
    }
    return line;
}
