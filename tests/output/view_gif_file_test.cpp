// The wave view's recording, which the window's Alt+R and headless --gif --view share: its size
// within 640 x 480, the moving view cut into frames of a 25th of a second, each the view at its
// own time over the picture, handed to the thread as it goes, never a shorter frame, and a view
// that does not move as one frame.
#include "output/view_gif_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/support/decoded_images.h"
#include "tests/support/scratch_folder.h"
#include "waveview/view_picture.h"

namespace {

namespace fs = std::filesystem;

constexpr int gifWidth = 64, gifHeight = 40;

struct Fixture {
    PixelPage pixels{};
    Palette palette{};
    Fixture() {
        for (std::size_t i = 0; i < 16; ++i) palette[i] = {std::uint8_t(i * 4), std::uint8_t(63 - i * 4), 20};
        // A wedge's worth of colour 3 over the view.
        for (int y = 90; y < 110; ++y)
            for (int x = 150; x < 170; ++x) pixels[std::size_t(y * screenWidth + x)] = 3;
    }
    [[nodiscard]] Picture picture() const { return {DisplayMode::Mode16Paged, pixels, palette}; }
};

ViewGifMoment movingTwoWaves(double seconds, bool running) {
    ViewGifMoment view;
    view.waves.waves = {{100, 100, 0, 300, 5}, {220, 100, 180, 300, 5}};
    view.style = {WaveLook::moving, true};
    view.seconds = seconds;
    view.running = running;
    return view;
}

// The colours the view shows at `seconds` over the fixture's picture, at the recording's size.
Canvas expectedView(const Fixture& fixture, const ViewGifMoment& view, double seconds) {
    WaveViewFrame frame;
    renderWaveView(view.waves.waves, view.style, seconds, gifWidth, gifHeight, frame);
    std::vector<std::uint8_t> indices;
    composeViewPicture(frame, fixture.picture(), view.waves.place, indices);
    const std::vector<Rgb6> palette = viewPicturePalette(view.style.look, fixture.picture(), view.waves.place);
    Canvas canvas;
    for (const std::uint8_t index : indices) {
        const Rgb6 c = palette[index];
        canvas.push_back({widenLevel(c.red), widenLevel(c.green), widenLevel(c.blue)});
    }
    return canvas;
}

// The recording that `record` makes, decoded.
DecodedGif recorded(const std::function<void(ViewGifFile&)>& record) {
    const ScratchFolder scratch;
    const fs::path path = scratch.path() / "view.gif";
    {
        ViewGifFile gif(path.string(), gifWidth, gifHeight);
        record(gif);
    }
    return decode(path);
}

}  // namespace

TEST(ViewGifFile, TheViewsSizeIsKeptWithin640By480InItsShape) {
    struct Case {
        int width, height, gifWidth, gifHeight;
    };
    for (const Case c : {Case{960, 720, 640, 480}, Case{1280, 720, 640, 360}, Case{300, 400, 300, 400},
                         Case{500, 1000, 240, 480}, Case{4096, 1, 640, 1}, Case{1440, 1080, 640, 480}}) {
        EXPECT_EQ(viewGifSize(c.width, c.height), std::make_pair(c.gifWidth, c.gifHeight))
            << c.width << "x" << c.height;
    }
}

TEST(ViewGifFile, TheMovingViewIsCutIntoFramesOfA25thOfASecondEachAtItsOwnTime) {
    const Fixture fixture;
    const ViewGifMoment view = movingTwoWaves(1.5, true);
    const DecodedGif gif = recorded([&](ViewGifFile& file) {
        file.picture(fixture.picture(), view, 0.0);
        // The same picture and view, its clock on: no change.
        file.picture(fixture.picture(), movingTwoWaves(1.9, true), 0.4);
        file.finish(0.5);  // the last picture stays a second
    });
    ASSERT_EQ(gif.width, gifWidth);
    ASSERT_EQ(gif.height, gifHeight);
    ASSERT_EQ(gif.delays, std::vector<int>(25, 4));
    for (const std::size_t frame : {std::size_t{0}, std::size_t{1}, std::size_t{24}}) {
        EXPECT_EQ(gif.canvases[frame], expectedView(fixture, view, 1.5 + double(frame) * 0.04)) << "frame " << frame;
    }
    for (std::size_t frame = 1; frame < gif.canvases.size(); ++frame)
        EXPECT_NE(gif.canvases[frame], gif.canvases[frame - 1]) << "frame " << frame;
}

// Presented at every hundredth, a moving view held for two seconds goes to the thread a part at a
// time: its frames are those of the same view given once and written at the end.
TEST(ViewGifFile, AMovingViewHandedOverAsItGoesMakesTheFramesOfOneWrittenAtTheEnd) {
    const Fixture fixture;
    const DecodedGif once = recorded([&](ViewGifFile& file) {
        file.picture(fixture.picture(), movingTwoWaves(0.75, true), 0.0);
        file.finish(2.0);
    });
    const DecodedGif asItGoes = recorded([&](ViewGifFile& file) {
        for (int hundredth = 0; hundredth < 200; ++hundredth)
            file.picture(fixture.picture(), movingTwoWaves(0.75 + double(hundredth) / 100.0, true),
                         double(hundredth) / 100.0);
        file.finish(2.0);
    });
    ASSERT_EQ(once.delays, std::vector<int>(50, 4));
    EXPECT_EQ(asItGoes.delays, once.delays);
    EXPECT_TRUE(asItGoes.canvases == once.canvases);
}

TEST(ViewGifFile, NoFrameIsShorterThanA25thOfASecond) {
    Fixture fixture;
    const DecodedGif gif = recorded([&](ViewGifFile& file) {
        // A new picture every hundredth, with the view and without, and the view's clock stopping.
        for (int hundredth = 0; hundredth < 60; ++hundredth) {
            fixture.pixels[std::size_t(hundredth)] = 7;
            std::optional<ViewGifMoment> view;
            if (hundredth % 20 < 10) view = movingTwoWaves(double(hundredth) / 100.0, hundredth % 7 != 0);
            file.picture(fixture.picture(), view, double(hundredth) / 100.0);
        }
        file.finish(0.6);
    });
    ASSERT_GT(gif.delays.size(), 5U);
    for (const int delay : gif.delays) EXPECT_GE(delay, 4);
}

TEST(ViewGifFile, AViewThatDoesNotMoveIsOneFrame) {
    const Fixture fixture;
    const ViewGifMoment paused = movingTwoWaves(2.25, false);
    const DecodedGif gif = recorded([&](ViewGifFile& file) {
        file.picture(fixture.picture(), paused, 0.0);
        file.finish(3.0);
    });
    ASSERT_EQ(gif.delays, std::vector<int>{300});
    EXPECT_EQ(gif.canvases[0], expectedView(fixture, paused, 2.25));
}

TEST(ViewGifFile, AFileThatCannotBeMadeIsToldWithItsPath) {
    const ScratchFolder scratch;
    const fs::path path = scratch.path() / "missing" / "view.gif";
    EXPECT_THROW(ViewGifFile(path.string(), gifWidth, gifHeight), FileWriteError);
}
