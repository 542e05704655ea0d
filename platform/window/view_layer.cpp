/*
 * Composes the wave view with the picture in the target and keeps the view's levels between
 * frames. ViewLayer::render recomputes the levels only when its inputs differ from those last
 * drawn; writeViewComposed turns levels into colours, then, with the view under the picture,
 * redraws just the pixels that the picture's own pixels touch. The frame must be at least as large
 * as the target's picture area, since both are walked pixel for pixel. ViewClock counts running
 * time only, and viewLegend puts the view's state into words.
 */
#include "platform/window/view_layer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "screen/screen_guide.h"

#include "waveview/view_picture.h"

// Repeating the current state changes nothing, so this may be called as often as wanted. A run
// from 10 s to 14 s adds 4 to held_; resumed at 20 s, the clock reads one second more than that at
// 21 s.
void ViewClock::run(bool running, Clock::time_point now) {
    if (running && !since_) since_ = now;
    if (!running && since_) {
        // Taken before since_ is cleared, because seconds() adds the current run only while since_
        // is set.
        held_ = seconds(now);
        since_.reset();
    }
}

double ViewClock::seconds(Clock::time_point now) const {
    if (!since_) return held_;
    return held_ + std::chrono::duration<double>(now - *since_).count();
}

namespace {

std::uint32_t colourOf(Rgb6 level) {
    return opaqueColour(widenLevel(level.red), widenLevel(level.green), widenLevel(level.blue));
}

// What lies over the view, found once a call: each picture row's columns of a colour but 0, and
// each picture column's output columns, those whose samples take it in.
struct PictureOverView {
    std::array<std::vector<int>, screenHeight> overColumns;
    std::array<std::pair<int, int>, screenWidth> outputColumns{};

    PictureOverView(const Picture& picture, const AxisSamples& columns) {
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                if (colourOverView(picture.at(x, y)) != 0) overColumns[static_cast<std::size_t>(y)].push_back(x);
            }
        }
        outputColumns.fill({0, 0});
        for (int x = 0; x < static_cast<int>(columns.first.size()); ++x) {
            const int left = columns.first[static_cast<std::size_t>(x)];
            // Only a pixel whose share is not whole takes in a second column, and sampleAxis gives
            // such a share only where a next column exists. With a whole share the same column is
            // simply noted twice.
            const int right = columns.share[static_cast<std::size_t>(x)] == wholeShare ? left : left + 1;
            for (const int column : {left, right}) {
                auto& [begin, end] = outputColumns[static_cast<std::size_t>(column)];
                // An equal begin and end mean no output pixel yet. The samples never step back, so
                // one range holds them all: sharp at 480 pixels across, output pixel 1 blends
                // columns 0 and 1, giving column 0 the range 0 to 2 and column 1 the range 1 to 3,
                // ends excluded.
                if (begin == end) begin = x;
                end = x + 1;
            }
        }
    }
};

}  // namespace

void writeViewComposed(const Picture& picture, Scaling scaling, const ScaledTarget& target, const WaveViewFrame& frame,
                       WaveLook look, GuideWaveSet::Place place) {
    const PixelRect& area = target.picture;
    // Indexed directly by the frame's levels, which must therefore stay below 64.
    std::array<std::uint32_t, 64> levelColours{};
    const WaveViewPalette& levels = waveViewPalette(look);
    for (std::size_t i = 0; i < levels.size(); ++i) levelColours[i] = colourOf(levels[i]);
    // Likewise, what colourOverView returns must stay below 16.
    std::array<std::uint32_t, 16> pictureColours{};
    for (std::size_t i = 0; i < pictureColours.size(); ++i) pictureColours[i] = colourOf(picture.palette[i]);
    const AxisSamples columns = sampleAxis(screenWidth, area.width, scaling);
    const AxisSamples rows = sampleAxis(screenHeight, area.height, scaling);
    std::optional<PictureOverView> over;
    // In any other place the view alone fills the picture's area, and the search for picture
    // pixels is spared.
    if (place == GuideWaveSet::Place::underPicture) over.emplace(picture, columns);
    auto* const base = reinterpret_cast<std::byte*>(target.pixels);
    for (int y = 0; y < area.height; ++y) {
        auto* out =
            reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(area.y + y) * target.pitchBytes) +
            area.x;
        const std::uint8_t* view = frame.levels.data() + static_cast<std::ptrdiff_t>(y) * frame.width;
        for (int x = 0; x < area.width; ++x) out[x] = levelColours[view[x]];
        if (!over) continue;
        // Then, only where the picture's pixels lie over the view, those pixels blended as the
        // picture is scaled, each masked first: where its colour is 0 it is the view's.
        const int rowShare = rows.share[static_cast<std::size_t>(y)];
        const int upperRow = rows.first[static_cast<std::size_t>(y)];
        // A share that is not whole occurs only where a next row exists, so this stays inside the
        // picture.
        const int lowerRow = rowShare == wholeShare ? upperRow : upperRow + 1;
        const std::uint8_t* upper = picture.pixels.data() + upperRow * screenWidth;
        const std::uint8_t* lower = picture.pixels.data() + lowerRow * screenWidth;
        const auto redraw = [&](int column) {
            const auto [begin, end] = over->outputColumns[static_cast<std::size_t>(column)];
            for (int x = begin; x < end; ++x) {
                // Taken from the level, not from out, which may already hold a blend. Neighbouring
                // columns, and the two rows, can redraw the same output pixel, and each time it
                // must come out the same.
                const std::uint32_t viewColour = levelColours[view[x]];
                const int left = columns.first[static_cast<std::size_t>(x)];
                const int columnShare = columns.share[static_cast<std::size_t>(x)];
                const auto colour = [&](std::uint8_t index) {
                    const int shown = colourOverView(index);
                    return shown == 0 ? viewColour : pictureColours[static_cast<std::size_t>(shown)];
                };
                const auto across = [&](const std::uint8_t* row) {
                    return columnShare == wholeShare
                               ? colour(row[left])
                               : blendColours(colour(row[left]), colour(row[left + 1]), columnShare);
                };
                const std::uint32_t top = across(upper);
                // Across first, then down, the order in which the scaled picture is blended too.
                // Where all the pixels taken in are masked, blending the view's colour with itself
                // leaves it unchanged.
                out[x] = rowShare == wholeShare ? top : blendColours(top, across(lower), rowShare);
            }
        };
        for (const int column : over->overColumns[static_cast<std::size_t>(upperRow)]) redraw(column);
        // A pixel present only in the lower row still shows through the blend, so that row's
        // columns are redrawn as well. With a whole share both rows are the same and one pass is
        // enough.
        if (lowerRow != upperRow) {
            for (const int column : over->overColumns[static_cast<std::size_t>(lowerRow)]) redraw(column);
        }
    }
}

namespace {

// Wavelengths within a fifth of each other beat slowly enough to watch: a choice, not physics.
bool closeWavelengths(const GuideWaveSet& waves) {
    for (std::size_t i = 0; i < waves.waves.size(); ++i) {
        for (std::size_t j = i + 1; j < waves.waves.size(); ++j) {
            const double a = waves.waves[i].wavelength, b = waves.waves[j].wavelength;
            // Equal wavelengths are passed over, as they do not beat. The gap is measured against
            // the longer one: 20 and 17 differ by 3, within 4, and count; 20 and 15 differ by 5
            // and do not.
            if (a != b && std::abs(a - b) <= 0.2 * std::max(std::abs(a), std::abs(b))) return true;
        }
    }
    return false;
}

}  // namespace

// Whether the view is paused matters only to the moving look; the other two read the same either
// way. The notes on round sources and close wavelengths are appended after it, in that order.
std::string viewLegend(WaveViewStyle style, bool paused, const GuideWaveSet& waves) {
    const std::string sep = guideSeparator;
    std::string legend;
    switch (style.look) {
        case WaveLook::moving:
            legend = std::string(paused ? "view paused" : "view moving") + sep + "bright: crest" + sep + "dark: trough";
            break;
        case WaveLook::still:
            legend = "view at 0 s" + sep + "bright: crest" + sep + "dark: trough";
            break;
        case WaveLook::steady:
            legend = "view steady" + sep + "bright: loud" + sep + "dark: quiet";
            break;
    }
    if (style.roundSources) legend += sep + "round sources";
    if (closeWavelengths(waves)) {
        legend += sep + (style.look == WaveLook::steady ? "close wavelengths show no fringes"
                                                        : "close wavelengths beat slowly");
    }
    return legend;
}

// The inputs are compared as one value, with the time set to 0 for the looks that ignore it, so
// that a running clock does not make them draw again.
void ViewLayer::render(const GuideWaveSet& waves, WaveViewStyle style, double seconds, PixelSize size) {
    // Only the moving view changes with time.
    const Drawn wanted{waves.waves, style, style.look == WaveLook::moving ? seconds : 0.0, size};
    if (drawn_ == wanted) return;
    renderWaveView(waves.waves, style, wanted.seconds, size.width, size.height, frame_);
    // Recorded only after drawing, so that if it throws, a call with the same inputs tries again.
    drawn_ = wanted;
    changed_ = true;
}
