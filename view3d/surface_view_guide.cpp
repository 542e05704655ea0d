#include "view3d/surface_view_guide.h"

#include "screen/guide_number.h"

ScreenGuide surfaceViewGuide(const ViewAngles& angles) {
    const std::string s = guideSeparator;
    return {"3D view",
            {{"\u2190", "turn", keys::left},
             {"\u2192", "turn", keys::right},
             {"\u2191", "tilt", keys::up},
             {"\u2193", "tilt", keys::down},
             {"0", "spin clockwise", "0"},
             {"1", "spin anticlockwise", "1"},
             {"a", "zoom in", "a"},
             {"z", "zoom out", "z"},
             {"Esc", "end (the program ends)", keys::esc}},
            "turn " + guideNumber(angles.turnAngle) + s + "tilt " + guideNumber(angles.tiltAngle) + s + "spin " +
                guideNumber(angles.spinAngle) + s + "zoom " + guideNumber(angles.zoom),
            {.use = GuidePointer::Use::turnSurface},
            ScreenKind::surfaceView};
}
