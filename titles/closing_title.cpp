/*
 * Redraws the text along a moving sine wave until a key comes, showing each frame only once it is
 * complete.
 */
#include <cmath>
#include <string_view>

#include "common/angles.h"
#include "common/single.h"
#include "titles/title_guides.h"
#include "titles/titles.h"

namespace {

constexpr std::string_view titleText = "Wave interference simulator";

}  // namespace

float nextClosingPhase(float phase) {
    const float next = toSingle(double(phase) + 3);
    // 360 itself is kept; 358 + 3 = 361 restarts at 1.
    return next > 360 ? 1.0F : next;
}

void showClosingTitle(Screen& screen) {
    screen.showGuide(closingTitleGuide());
    screen.selectMode(DisplayMode::Mode16Paged);
    float phase = 0;
    // The poll comes last, so even a waiting key gets one frame.
    do {
        phase = nextClosingPhase(phase);
        screen.fillBox(0, 0, 320, 200, 0);
        const auto n = static_cast<float>(titleText.size());
        for (float i = 1; i <= n; i = toSingle(double(i) + 1)) {
            // Rows stay within 10 - 7 = 3 and 10 + 7 = 17; subtracting the phase moves the wave to
            // the right.
            const float row = toSingle(7 * std::sin((double(i) / n * 360 - phase) / angleUnitsPerRadian) + 10);
            screen.moveTextCursor(roundHalfEven(row), roundHalfEven(double(i) + 7));
            screen.printLine(titleText.substr(static_cast<std::size_t>(i) - 1, 1));
        }
        screen.showPage();
    } while (screen.pollKey().empty());
}
