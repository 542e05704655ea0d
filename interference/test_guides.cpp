/*
 * Describes the three screens of the interference test as guides; the two that list a key share
 * one pointer description, whose calm level is the renderer's own calmLevel.
 */
#include "interference/test_guides.h"

#include "editor/editor_guides.h"
#include "interference/pattern.h"

namespace {

// A click goes on, and the probe reads the levels the picture shows.
const GuidePointer levelsPointer{.use = GuidePointer::Use::anyKey, .calmLevel = calmLevel};

}  // namespace

ScreenGuide patternGuide(const WaveSet& waves) {
    return {"pattern",     {anyKey("colour key")}, "",
            levelsPointer, ScreenKind::pattern,    guideWaveSet(waves, GuideWaveSet::Place::insteadOfPicture)};
}

// The 31 in this text is written out, so it must be changed together with calmLevel.
ScreenGuide colourKeyGuide() {
    return {
        "colour key",
        {anyKey("go on")},
        std::string("one wave period: level against phase") + guideSeparator + "level 0 darkest, 31 calm, 63 brightest",
        levelsPointer,
        ScreenKind::colourKey};
}

ScreenGuide mosaicGuide() {
    return {"mosaic", {}, "the menu follows", {}, ScreenKind::mosaic};
}
