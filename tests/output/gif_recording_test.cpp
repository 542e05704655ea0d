// GIFs of headless runs, decoded with giflib and laid beside the shots of the same run.
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "output/gif_file.h"
#include "output/gif_recording_platform.h"
#include "platform/headless/headless_pace.h"
#include "tests/support/decoded_images.h"
#include "tests/support/run_to_the_end.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Notes the time a window would have reached when each shot was taken.
class ShotTimes final : public PlatformFilter {
public:
    ShotTimes(Platform& inner, const HeadlessPace& pace, fs::path directory)
        : PlatformFilter(inner), pace_(pace), directory_(std::move(directory)) {}
    KeyText takeKey() override {
        const double now = pace_.paceSeconds();
        KeyText key;
        try {
            key = inner_.takeKey();
        } catch (const BreakRequested&) {
            noteNewShots(now);
            throw;
        }
        noteNewShots(now);
        return key;
    }

    std::map<std::string, double> seconds;

private:
    void noteNewShots(double now) {
        for (const auto& entry : fs::directory_iterator(directory_)) {
            seconds.try_emplace(entry.path().stem().string(), now);
        }
    }
    const HeadlessPace& pace_;
    fs::path directory_;
};

class GifRecordingTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(directory_ / "shots"); }

    // Runs the script headless with a GIF; returns the time a window would have taken.
    double run(const std::string& script, int scale = 1) {
        HeadlessPlatform platform(parseKeyScript(script, true), (directory_ / "shots").string(), 43200);
        HeadlessPace pace(platform);
        GifFile gif((directory_ / "run.gif").string(), scale);
        GifRecordingPlatform recorded(pace, gif, [&pace] { return pace.paceSeconds(); });
        ShotTimes probe(recorded, pace, directory_ / "shots");
        runToTheEnd(probe);
        recorded.finish();
        shotSeconds_ = probe.seconds;
        return pace.paceSeconds();
    }

    const ScratchFolder scratch_;
    const fs::path& directory_ = scratch_.path();
    std::map<std::string, double> shotSeconds_;
};

// Through every screen and both modes, each shot followed by a pause so that its picture lasts.
constexpr const char* tour =
    "<shot opening> <wait 1> x <space> y <right>*3 . <idle>*2 <shot editor> <wait 1> <esc> <shot pattern> <wait 1> "
    "x <shot colour-key> <wait 1> x <shot menu> <wait 1> 3 <shot view> <wait 1> <right>*2 <idle>*3 <shot turned> "
    "<wait 1> <esc> <idle>*20 <shot closing> <wait 1> x";

TEST_F(GifRecordingTest, FramesEqualTheShotsTakenAtTheSamePolls) {
    const double seconds = run(tour);
    const DecodedGif gif = decode(directory_ / "run.gif");
    ASSERT_FALSE(gif.canvases.empty());
    EXPECT_EQ(gif.width, 320);
    EXPECT_EQ(gif.height, 200);
    EXPECT_TRUE(gif.loops);
    ASSERT_EQ(shotSeconds_.size(), 8u);
    for (const auto& [name, at] : shotSeconds_) {
        SCOPED_TRACE(name);
        const std::size_t frame = frameAt(gif, std::llround(at * 100));
        const Shot shot = readShot(directory_ / "shots" / (name + ".png"));
        EXPECT_TRUE(gif.canvases[frame] == shot.colours) << "frame " << frame << " at " << at << " s";
        // Each mode's own palette: 16 colours in the editor, menu and closing title, 256 elsewhere.
        EXPECT_EQ(gif.colourMaps[frame], shot.palette);
    }
    int total = 0;
    for (int delay : gif.delays) total += delay;
    EXPECT_EQ(total, std::llround(seconds * 100));
}

TEST_F(GifRecordingTest, PaletteChangesWhereTheModeChanges) {
    run("<wait 1> x <wait 1> <esc> <wait 1> x <wait 1> x x");
    const DecodedGif gif = decode(directory_ / "run.gif");
    ASSERT_GE(gif.colourMaps.size(), 4u);
    // The opening title (256 colours) gives the global table; the editor brings 16 of its own.
    EXPECT_FALSE(gif.local[0]);
    EXPECT_EQ(gif.colourMaps[0].size(), 256u);
    std::vector<std::size_t> sizes;
    for (std::size_t i = 0; i < gif.colourMaps.size(); ++i) {
        if (i == 0 || gif.colourMaps[i] != gif.colourMaps[i - 1]) sizes.push_back(gif.colourMaps[i].size());
    }
    // Opening title, editor, pattern and key (one palette), menu, closing title (the menu's mode).
    const std::vector<std::size_t> expected{256, 16, 256, 16};
    EXPECT_EQ(sizes, expected);
}

TEST_F(GifRecordingTest, OnlyTheChangedRectangleIsStored) {
    run("x <idle> <wait 1> <right> <idle>*2 <wait 1> <break>");
    int error = 0;
    GifFileType* gif = DGifOpenFileName((directory_ / "run.gif").c_str(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    const GifImageDesc& last = gif->SavedImages[gif->ImageCount - 1].ImageDesc;
    // The wave moved 5 pixels right: the box around its marker, not the screen.
    EXPECT_GT(last.Width, 0);
    EXPECT_LT(last.Width * last.Height, 320 * 200 / 10);
    DGifCloseFile(gif, &error);
}

TEST_F(GifRecordingTest, ScaleEnlargesEveryPixel) {
    run("<shot opening> <wait 1> <break>", 3);
    const DecodedGif gif = decode(directory_ / "run.gif");
    ASSERT_EQ(gif.width, 960);
    ASSERT_EQ(gif.height, 600);
    const Shot shot = readShot(directory_ / "shots" / "opening.png");
    const Canvas& canvas = gif.canvases.back();
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 960; ++x) {
            ASSERT_EQ(canvas[static_cast<std::size_t>(y * 960 + x)],
                      shot.colours[static_cast<std::size_t>(y / 3 * 320 + x / 3)])
                << x << ", " << y;
        }
    }
}

// A key at the closing title ends the program as soon as its picture is drawn: the GIF still shows
// that picture for a second before it begins again.
TEST_F(GifRecordingTest, TheLastPictureLastsASecond) {
    run("<wait 1> x <wait 1> <esc> <wait 1> x x q x");
    const DecodedGif gif = decode(directory_ / "run.gif");
    ASSERT_FALSE(gif.delays.empty());
    EXPECT_GE(gif.delays.back(), 100);
}

// Each frame's rectangle is the box around the pixels that look different from the frame before,
// found plainly here: pictures change in small boxes far apart, indices change that look alike
// (two colours the same), palettes change, and colours change that no pixel shows, in 16 and 256
// colours. A picture that looks the same as the one before makes no frame.
TEST_F(GifRecordingTest, EachFrameIsTheBoxAroundWhatLooksDifferent) {
    std::uint32_t seed = 12345;
    const auto random = [&seed](int below) {
        seed = seed * 1664525U + 1013904223U;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    struct Shown {
        DisplayMode mode = DisplayMode::Mode16Paged;
        PixelPage pixels{};
        Palette palette{};
        [[nodiscard]] Rgb6 looks(std::size_t at) const {
            return palette[mode == DisplayMode::Mode256 ? pixels[at] : pixels[at] % 16];
        }
    };
    const auto shown = std::make_unique<Shown>(), before = std::make_unique<Shown>();
    std::vector<GifRectangle> expected;
    std::vector<std::uint8_t> bytes;
    {
        GifRecording recording(
            [&bytes](std::span<const std::uint8_t> data) {
                bytes.insert(bytes.end(), data.begin(), data.end());
                return true;
            },
            1);
        for (int frame = 0; frame < 60; ++frame) {
            shown->mode = frame < 30 ? DisplayMode::Mode16Paged : DisplayMode::Mode256;
            const int colours = shown->mode == DisplayMode::Mode256 ? 256 : 16;
            if (frame % 5 == 4) {
                // Only a colour that no pixel shows.
                shown->palette[200].blue = std::uint8_t(random(64));
            } else {
                if (frame == 0 || frame % 7 == 3) {
                    for (int i = 0; i < colours; ++i)
                        shown->palette[std::size_t(i)] = {std::uint8_t(random(64)), std::uint8_t(random(64)), 7};
                    shown->palette[9] = shown->palette[5];  // indices 5 and 9 look alike
                }
                for (int box = 0; box < 1 + random(3); ++box) {
                    const int left = random(300), top = random(180), width = 1 + random(20), height = 1 + random(20);
                    for (int y = top; y < top + height; ++y)
                        for (int x = left; x < left + width; ++x)
                            shown->pixels[std::size_t(y * screenWidth + x)] = std::uint8_t(random(colours));
                }
                // Here and there, 5 becomes 9: another index, the same look.
                for (int i = 0; i < 50; ++i) {
                    std::uint8_t& pixel = shown->pixels[std::size_t(random(screenWidth * screenHeight))];
                    if (pixel == 5) pixel = 9;
                }
            }
            int left = screenWidth, top = screenHeight, right = -1, bottom = -1;
            for (int y = 0; y < screenHeight; ++y) {
                for (int x = 0; x < screenWidth; ++x) {
                    const std::size_t at = std::size_t(y * screenWidth + x);
                    if (frame > 0 && shown->looks(at) == before->looks(at)) continue;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
            recording.picture({shown->mode, shown->pixels, shown->palette}, frame * 0.1);
            if (right < 0) continue;
            expected.push_back({left, top, right - left + 1, bottom - top + 1});
            *before = *shown;
        }
        recording.finish(6.0);
    }
    ASSERT_GT(expected.size(), 40U);
    const fs::path path = directory_ / "boxes.gif";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    ASSERT_EQ(static_cast<std::size_t>(gif->ImageCount), expected.size());
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        const GifImageDesc& got = gif->SavedImages[frame].ImageDesc;
        const GifRectangle& box = expected[frame];
        EXPECT_EQ(std::make_tuple(got.Left, got.Top, got.Width, got.Height),
                  std::make_tuple(box.left, box.top, box.width, box.height))
            << "frame " << frame;
    }
    DGifCloseFile(gif, &error);
}

// giflib keeps a copy of a frame's own colour table until the next frame brings one: a frame in the
// global colours after one with its own must not leave that copy behind (LeakSanitizer, in the
// sanitized build, sees it).
TEST(GifEncoder, FramesThatGoBackToTheGlobalColoursLeaveNoTableBehind) {
    const auto pixels = std::make_unique<PixelPage>();
    Palette global{}, own{};
    own[1] = {63, 0, 0};
    const Picture inGlobal{DisplayMode::Mode256, *pixels, global}, inOwn{DisplayMode::Mode256, *pixels, own};
    std::size_t bytes = 0;
    GifEncoder encoder([&bytes](std::span<const std::uint8_t> data) { return (bytes += data.size()) > 0; }, 1,
                       gifColours(inGlobal));
    for (int frame = 0; frame < 4; ++frame) encoder.writeFrame(frame % 2 ? inOwn : inGlobal, {0, 0, 1, 1}, 1);
    encoder.finish();
    EXPECT_GT(bytes, 0u);
}
}  // namespace
