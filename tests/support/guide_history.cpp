/*
 * Counts the polls answered on their way through and stores each guide with the count so far
 * before passing it on.
 */
#include "tests/support/guide_history.h"

KeyText GuideHistory::takeKey() {
    KeyText key = inner_.takeKey();
    // Counted after the inner call, so a poll that ends the run by throwing is not.
    ++polls_;
    return key;
}

void GuideHistory::showGuide(const ScreenGuide& guide) {
    guides_.push_back({polls_, guide});
    inner_.showGuide(guide);
}

const ScreenGuide& GuideHistory::latest() const {
    static const ScreenGuide none;
    return guides_.empty() ? none : guides_.back().guide;
}
