// The wave view on the page: the waves of the guide on show, at the size the page's canvas for it
// has, under the program's picture or in its place, as RGBA for that canvas (waveview/). The
// program is never told of it.
//
// The page learns where the view goes from Module.showWaves(handle, place) whenever that or the
// waves change (place: -1 no view on this screen, 0 under the picture, 1 in its place), and calls
//   webRenderView(handle, look, roundSources, seconds, width, height)
// (look: 0 moving, 1 steady, 2 still; width and height from 1 up to 1280 x 960) only when
// something it shows changed: it returns the address of width x height RGBA pixels, row by row,
// which the next call overwrites, or 0 where the screen has no view. The picture drawn last is
// also there as indices, webViewIndices(handle), with webViewColourCount(handle) colours of 8-bit
// red, green, blue at webViewColours(handle), as the headless view shots have it.
//
// The pointer's probe reads the view as last drawn. Its marks are drawn over the RGBA only, never
// in the indices: when they alone moved, webViewMarked(handle) gives the same pixels with the marks
// where they are now, at the same address and size (0 before a view was drawn). The page calls
// webViewHidden(handle) when the view stops showing, and the probe reads the picture again.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/web/web_pointer.h"
#include "screen/guide_waves.h"
#include "screen/stored_picture.h"
#include "waveview/wave_view.h"

class WebView {
public:
    // picture: the program's picture as the page was last given it.
    WebView(const std::optional<StoredPicture>& picture, WebPointer& pointer) : picture_(picture), pointer_(pointer) {}
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    void showWaves(const std::optional<GuideWaveSet>& waves) { pending_ = waves; }
    // Tells the page of waves that changed, when it gets its turn, with the picture they go with.
    void beforeTurn();
    const std::uint8_t* render(WaveViewStyle style, double seconds, int width, int height);
    const std::uint8_t* marked();
    void hidden() { pointer_.view(std::nullopt); }
    [[nodiscard]] const std::vector<std::uint8_t>& indices() const { return indices_; }
    [[nodiscard]] const std::vector<std::uint8_t>& colours() const { return colours_; }

private:
    const std::optional<StoredPicture>& picture_;
    WebPointer& pointer_;
    std::optional<GuideWaveSet> pending_, shown_;
    bool told_ = false;
    WaveViewFrame frame_;
    std::vector<std::uint8_t> indices_, colours_;
    std::array<std::uint32_t, 256> rgbaOf_{};
    std::vector<std::uint32_t> rgba_;
};
