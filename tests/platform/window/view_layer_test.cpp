/*
 * Checks the wave view from its pixels to its wording: how a frame of levels is combined with a
 * scaled picture, when a layer reports a change, how the clock behind its motion pauses, and what
 * the legend says. The composition tests share a scene whose frame is flat, so an expected pixel
 * is the view's colour, white or a blend. The layer and clock tests are sequences: each step
 * depends on the state the earlier ones left.
 */
#include "platform/window/view_layer.h"

#include <gtest/gtest.h>

#include "screen/screen_guide.h"

#include <string>
#include <vector>

namespace {

// Widens the palette's six-bit levels to the packed form of the output, so that 63 in each channel
// compares equal to opaque 255.
std::uint32_t colourOf(Rgb6 level) {
    return opaqueColour(widenLevel(level.red), widenLevel(level.green), widenLevel(level.blue));
}

std::uint8_t channel(std::uint32_t colour, int shift) {
    return static_cast<std::uint8_t>(colour >> shift & 0xFF);
}

// A white wedge of picture pixels (colour 15) on colour 0, which is black, over a view of one
// level; at 960 x 720 every picture row is 3.6 output rows, so rows across its edges (183.6 and
// 219.6) are blended.
struct Scene {
    PixelPage pixels{};
    Palette palette{};
    WaveViewFrame frame;
    // Three output columns to a picture column puts the wedge's sides exactly at 300 and 330, so
    // only its top and bottom edges can blend.
    static constexpr int width = 960, height = 720;
    static constexpr std::uint8_t level = 40;

    Scene() {
        palette[15] = {63, 63, 63};
        for (int y = 51; y < 61; ++y) {
            for (int x = 100; x < 110; ++x) pixels[static_cast<std::size_t>(y * screenWidth + x)] = 15;
        }
        // The frame holds one level per output pixel, so its size must match the target's.
        frame.width = width;
        frame.height = height;
        frame.levels.assign(static_cast<std::size_t>(width * height), level);
    }

    std::vector<std::uint32_t> composed(GuideWaveSet::Place place, WaveLook look, Scaling scaling = Scaling::sharp) {
        // The filler is neither the view's colour nor white, so a pixel left unwritten fails the
        // comparison.
        std::vector<std::uint32_t> out(static_cast<std::size_t>(width * height), 0x12345678u);
        writeViewComposed({DisplayMode::Mode16Paged, pixels, palette}, scaling,
                          {out.data(), width * 4, {width, height}, {0, 0, width, height}}, frame, look, place);
        return out;
    }
};

TEST(ViewComposition, UnderThePictureBlendsTheWedgesEdgesWithTheViewNeverWithBlack) {
    Scene scene;
    const std::uint32_t view = colourOf(waveViewPalette(WaveLook::moving)[Scene::level]);
    const std::uint32_t white = opaqueColour(255, 255, 255);
    const std::vector<std::uint32_t> out = scene.composed(GuideWaveSet::Place::underPicture, WaveLook::moving);
    int blended = 0;
    for (int y = 0; y < Scene::height; ++y) {
        for (int x = 0; x < Scene::width; ++x) {
            const std::uint32_t got = out[static_cast<std::size_t>(y * Scene::width + x)];
            // Both sides are multiplied by 200 to compare with the edge at 51 x 3.6 in whole
            // numbers. Rows 184 to 218 lie wholly inside the wedge; nearWedge adds 183 and 219,
            // which the edges cut.
            const bool inWedge = x >= 300 && x < 330 && y * 200 >= 51 * 720 && (y + 1) * 200 <= 61 * 720;
            const bool nearWedge = x >= 300 && x < 330 && (y + 1) * 200 > 51 * 720 && y * 200 < 61 * 720;
            if (inWedge) {
                ASSERT_EQ(got, white) << x << ", " << y;
            } else if (!nearWedge) {
                ASSERT_EQ(got, view) << x << ", " << y;
            } else {
                ++blended;
                // Mixing the view with white cannot lower a channel, so a lower one would mean
                // that the black of colour 0 had been mixed in.
                for (const int shift : {0, 8, 16})
                    ASSERT_GE(channel(got, shift), channel(view, shift)) << x << ", " << y;
                ASSERT_NE(got, view);
            }
        }
    }
    EXPECT_EQ(blended, 2 * 30);  // one blended row above the wedge and one below
}

TEST(ViewComposition, InThePicturesPlaceTheViewAloneShows) {
    Scene scene;
    for (const WaveLook look : {WaveLook::moving, WaveLook::steady}) {
        SCOPED_TRACE(static_cast<int>(look));
        const std::uint32_t view = colourOf(waveViewPalette(look)[Scene::level]);
        const std::vector<std::uint32_t> out = scene.composed(GuideWaveSet::Place::insteadOfPicture, look);
        EXPECT_EQ(out, std::vector<std::uint32_t>(out.size(), view));
    }
}

TEST(ViewLayer, DrawsAgainOnlyWhatChanged) {
    ViewLayer layer;
    GuideWaveSet waves{{{100, 150, 90, 200, 5}}, 0, GuideWaveSet::Place::underPicture};
    const WaveViewStyle moving{WaveLook::moving, false}, steady{WaveLook::steady, false};
    // Taking the change also clears it, which is why a second call with the same arguments gives
    // false.
    const auto changed = [&](WaveViewStyle style, double seconds, PixelSize size) {
        layer.render(waves, style, seconds, size);
        return layer.takeChanged();
    };
    EXPECT_TRUE(changed(moving, 0, {64, 40}));
    EXPECT_FALSE(changed(moving, 0, {64, 40}));
    EXPECT_TRUE(changed(moving, 0.5, {64, 40}));
    EXPECT_TRUE(changed(steady, 0.5, {64, 40}));
    EXPECT_FALSE(changed(steady, 2, {64, 40})) << "the steady view does not move";
    EXPECT_TRUE(changed(steady, 2, {64, 48}));
    waves.waves[0].x = 101;
    // This change is left untaken. The next call renders the same inputs again, so its true can
    // only come from the change still pending.
    layer.render(waves, steady, 2, {64, 48});
    EXPECT_TRUE(changed(steady, 2, {64, 48})) << "a change drawn for a screenshot is still to be shown";
    EXPECT_EQ(layer.frame().levels.size(), std::size_t{64 * 48});
}

// The times are passed in, so nothing waits. Running from 1 s to 3 s counts 2, the pause until 10
// s adds nothing, and one more second makes 3.
TEST(ViewClock, RunsOnlyWhileRunning) {
    using namespace std::chrono_literals;
    const ViewClock::Clock::time_point start{};
    ViewClock clock;
    EXPECT_EQ(clock.seconds(start + 5s), 0);
    clock.run(true, start + 1s);
    EXPECT_EQ(clock.seconds(start + 3s), 2);
    clock.run(false, start + 3s);
    EXPECT_EQ(clock.seconds(start + 10s), 2);
    clock.run(true, start + 10s);
    EXPECT_EQ(clock.seconds(start + 11s), 3);
}

TEST(ViewLegend, NamesTheColoursAndWhatCloseWavelengthsDo) {
    const std::string dot = guideSeparator;
    // The sets differ in the last number of their second or first wave: 5 and 5 are equal, 5 and
    // 5.5 are close, 2 and 5 are far apart. Only the close pair adds a remark to the legend, and
    // its wording depends on the look.
    const GuideWaveSet one{{{100, 150, 90, 200, 5}, {200, 150, 90, 200, 5}}, 0, GuideWaveSet::Place::underPicture};
    const GuideWaveSet close{{{100, 150, 90, 200, 5}, {200, 150, 90, 200, 5.5F}}, 0, GuideWaveSet::Place::underPicture};
    const GuideWaveSet far{{{100, 150, 90, 200, 2}, {200, 150, 90, 200, 5}}, 0, GuideWaveSet::Place::underPicture};
    struct Case {
        WaveViewStyle style;
        bool paused;
        // A reference, so the sets above must outlive the table.
        const GuideWaveSet& waves;
        std::string legend;
    } const cases[] = {
        {{WaveLook::moving, false}, false, one, "view moving" + dot + "bright: crest" + dot + "dark: trough"},
        {{WaveLook::moving, false}, true, far, "view paused" + dot + "bright: crest" + dot + "dark: trough"},
        {{WaveLook::steady, true},
         false,
         one,
         "view steady" + dot + "bright: loud" + dot + "dark: quiet" + dot + "round sources"},
        {{WaveLook::moving, false},
         false,
         close,
         "view moving" + dot + "bright: crest" + dot + "dark: trough" + dot + "close wavelengths beat slowly"},
        {{WaveLook::steady, false},
         false,
         close,
         "view steady" + dot + "bright: loud" + dot + "dark: quiet" + dot + "close wavelengths show no fringes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_EQ(viewLegend(c.style, c.paused, c.waves), c.legend);
    }
}

}  // namespace
