#include "interference/test_guides.h"

ScreenGuide patternGuide() {
    return {"pattern", {anyKey("colour key")}, ""};
}

ScreenGuide colourKeyGuide() {
    return {"colour key",
            {anyKey("go on")},
            std::string("one wave period: level against phase") + guideSeparator +
                "level 0 darkest, 31 calm, 63 brightest"};
}

ScreenGuide mosaicGuide() {
    return {"mosaic", {}, "the menu follows"};
}
