// What the window shows beside its picture, fitted into the panels of the guide's layout and drawn
// into the window's own pixels in the program's 8 x 8 font: key labels in yellow, what they do in
// light grey, the state in light cyan and notes in white, on black.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/guide_layout.h"
#include "platform/window/guide_rows.h"
#include "platform/window/picture_scaler.h"
#include "platform/window/window_note.h"

struct GuideContent {
    bool guideOn = true;                  // Alt+G: the screen's guide and the window's keys
    ScreenGuide guide{};                  // the program's, for the screen on show
    std::vector<GuideKey> windowKeys;     // the window's own, listed where there is room
    GuideKey windowKeysKey;               // the key that lists them, named where the list does not fit
    NoteText note{};                      // empty when no note is up
    std::string probe{};                  // what is under the pointer, empty when it is not on the picture
    std::vector<GuideKey> historyKeys{};  // the session history's commands that help on the screen
    std::vector<GuideKey> viewKeys{};     // the wave view's, listed where the guide carries the waves
    std::string viewLegend{};             // what the view's colours mean while it shows, else empty
    friend bool operator==(const GuideContent&, const GuideContent&) = default;
};

struct FittedGuide {
    GuideLayout layout;
    std::vector<std::vector<GuideRow>> rows;  // one list for each of layout.panels
};

// The layout for the output, each panel's parts given way in guideGiveWayOrder until they fit.
[[nodiscard]] FittedGuide fitGuide(PixelSize output, bool squarePixels, const GuideContent& content);

// The guide's key whose label is shown at (x, y) of the output, as an index into content.guide.keys
// and, after those, content.historyKeys.
[[nodiscard]] std::optional<std::size_t> guideKeyAt(const FittedGuide& fitted, int x, int y);

// The label shown at (x, y) of the output of a key that the window acts on itself (its own keys,
// the history's in its list, wherever they are listed), as UTF-8; none elsewhere.
[[nodiscard]] std::optional<std::string> windowKeyLabelAt(const FittedGuide& fitted, int x, int y);

// Fills each panel black and draws its rows; target.picture is not used.
void drawGuide(const ScaledTarget& target, const FittedGuide& fitted);
