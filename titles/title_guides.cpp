/*
 * Returns two fixed guides, each offering any key: start for one, end for the other.
 */
#include "titles/title_guides.h"

ScreenGuide openingTitleGuide() {
    return {"opening title", {anyKey("start")}, "", anyKeyPointer, ScreenKind::openingTitle};
}

ScreenGuide closingTitleGuide() {
    return {"closing title", {anyKey("end")}, "the program ends", anyKeyPointer, ScreenKind::closingTitle};
}
