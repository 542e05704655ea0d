#include "interference/test_guides.h"

#include "interference/pattern.h"

namespace {

// A click goes on, and the probe reads the levels the picture shows.
const GuidePointer levelsPointer{.use = GuidePointer::Use::anyKey, .calmLevel = calmLevel};

}  // namespace

ScreenGuide patternGuide() {
    return {"pattern", {anyKey("colour key")}, "", levelsPointer};
}

ScreenGuide colourKeyGuide() {
    return {"colour key", {anyKey("go on")}, "one wave period: level against phase", levelsPointer};
}

ScreenGuide mosaicGuide() {
    return {"mosaic", {}, "the menu follows"};
}
