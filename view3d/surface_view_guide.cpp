/*
 * Builds the guide for one state of the view: its keys, its current angles and zoom, and the
 * settings for the pointer. runSurfaceView asks for it anew before each frame, so the numbers
 * match the picture.
 */
#include "view3d/surface_view_guide.h"

#include "screen/guide_number.h"

ScreenGuide surfaceViewGuide(const ViewAngles& angles) {
    const std::string s = guideSeparator;
    // These keys are named because the key list and the pointer's arrows both use them, which
    // keeps the two in step.
    const GuideKey left{"\u2190", "turn", keys::left}, right{"\u2192", "turn", keys::right},
        up{"\u2191", "tilt", keys::up}, down{"\u2193", "tilt", keys::down};
    const GuideKey zoomIn{"a", "zoom in", "a"}, zoomOut{"z", "zoom out", "z"};
    return {"3D view",
            {left,
             right,
             up,
             down,
             {"0", "spin clockwise", "0"},
             {"1", "spin anticlockwise", "1"},
             zoomIn,
             zoomOut,
             {"Esc", "end (the program ends)", keys::esc}},
            "turn " + guideNumber(angles.turnAngle) + s + "tilt " + guideNumber(angles.tiltAngle) + s + "spin " +
                guideNumber(angles.spinAngle) + s + "zoom " + guideNumber(angles.zoom),
            {.use = GuidePointer::Use::turnSurface,
             .step = float(viewAngleStep),
             .tilt = angles.tiltAngle,
             .tiltLimit = float(steepestDragTilt),
             .arrows = {left.key, right.key, up.key, down.key},
             .wheel = {zoomIn.key, zoomOut.key}},
            ScreenKind::surfaceView};
}
