/*
 * Draws the wave view into buffers that the page reads straight from WebAssembly memory. A set of
 * waves first waits as pending, and becomes the one drawn when the page is about to get its turn.
 * A render then makes palette indices from waves and picture, looks them up as RGBA and lays the
 * pointer's marks on top. The indices are kept, so moved marks need only the last two steps.
 */
#include "platform/web/web_view.h"

#include <emscripten.h>

#include <algorithm>
#include <array>

#include "waveview/view_marks.h"
#include "waveview/view_picture.h"

namespace {

// As large as the page's canvas gets: a frame of it costs 4.9 MB of RGBA and as much again in the
// steady view's intensities.
constexpr int largestWidth = 1280, largestHeight = 960;

int placeNumber(const std::optional<GuideWaveSet>& waves) {
    if (!waves) return -1;
    return waves->place == GuideWaveSet::Place::underPicture ? 0 : 1;
}

// Red, green, blue and an opaque alpha, in the order of a canvas's bytes on a little-endian
// machine, as WebAssembly always is.
std::uint32_t rgbaColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return std::uint32_t{red} | std::uint32_t{green} << 8 | std::uint32_t{blue} << 16 | 0xff000000U;
}

// Any number other than 1 or 2 means moving.
WaveLook lookOf(int look) {
    if (look == 1) return WaveLook::steady;
    if (look == 2) return WaveLook::still;
    return WaveLook::moving;
}

}  // namespace

EM_JS(void, showWavesOnPage, (WebView * view, int place), {
    if (Module["showWaves"]) Module["showWaves"](view, place);
});

extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* webRenderView(WebView* view, int look, int roundSources,
                                                                  double seconds, int width, int height) {
    return view->render({lookOf(look), roundSources != 0}, seconds, width, height);
}

extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* webViewMarked(WebView* view) {
    return view->marked();
}
extern "C" EMSCRIPTEN_KEEPALIVE void webViewHidden(WebView* view) {
    view->hidden();
}

// Ask for this address again after each render, as the vector may have moved when it was refilled.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* webViewIndices(const WebView* view) {
    return view->indices().data();
}
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* webViewColours(const WebView* view) {
    return view->colours().data();
}
extern "C" EMSCRIPTEN_KEEPALIVE int webViewColourCount(const WebView* view) {
    // Three bytes make a colour: 48 bytes are 16 colours.
    return static_cast<int>(view->colours().size() / 3);
}

// The page hears of every change, the current wave's included, as the view follows each at once.
void WebView::beforeTurn() {
    // The first call goes through even with no waves on either side, so the page hears -1 rather
    // than nothing.
    if (told_ && pending_ == shown_) return;
    told_ = true;
    shown_ = pending_;
    showWavesOnPage(this, placeNumber(shown_));
}

const std::uint8_t* WebView::render(WaveViewStyle style, double seconds, int width, int height) {
    if (!shown_ || !picture_) return nullptr;
    // Sizes out of range are pulled in, 2000 x 0 becoming 1280 x 1, and the returned buffer has
    // the size pulled in.
    width = std::clamp(width, 1, largestWidth);
    height = std::clamp(height, 1, largestHeight);
    const Picture picture = picture_->view();
    renderWaveView(shown_->waves, style, seconds, width, height, frame_);
    composeViewPicture(frame_, picture, shown_->place, indices_);
    const std::vector<Rgb6> palette = viewPicturePalette(style.look, picture, shown_->place);
    colours_.clear();
    // Entries past the new palette become 0, so no colour of the last picture lingers there.
    rgbaOf_.fill(0);
    for (std::size_t i = 0; i < palette.size() && i < rgbaOf_.size(); ++i) {
        const std::uint8_t red = widenLevel(palette[i].red), green = widenLevel(palette[i].green),
                           blue = widenLevel(palette[i].blue);
        colours_.insert(colours_.end(), {red, green, blue});
        rgbaOf_[i] = rgbaColour(red, green, blue);
    }
    // The pointer must have the new view before marked() asks it for the marks that lie on it.
    pointer_.view(probedView(shown_->waves, style, frame_));
    return marked();
}

const std::uint8_t* WebView::marked() {
    if (indices_.empty()) return nullptr;
    rgba_.resize(indices_.size());
    // Every pixel is looked up afresh, which also wipes the marks drawn last time.
    std::transform(indices_.begin(), indices_.end(), rgba_.begin(), [&](std::uint8_t index) { return rgbaOf_[index]; });
    // Rows are given in bytes, four a pixel: 5120 for a width of 1280. The frame's size must still
    // be the one the indices were composed at.
    drawViewMarks(pointer_.viewMarks(),
                  {rgba_.data(), std::ptrdiff_t{frame_.width} * std::ptrdiff_t{sizeof(std::uint32_t)}, frame_.width,
                   frame_.height},
                  rgbaColour(255, 255, 255), rgbaColour(0, 0, 0));
    return reinterpret_cast<const std::uint8_t*>(rgba_.data());
}
