#include "interference/test_guides.h"

ScreenGuide patternGuide() {
    return {"pattern", {anyKey("colour key")}, ""};
}

ScreenGuide colourKeyGuide() {
    return {"colour key", {anyKey("go on")}, "one wave period: level against phase"};
}

ScreenGuide mosaicGuide() {
    return {"mosaic", {}, "the menu follows"};
}
