#include "platform/window/window_gif.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <thread>

#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_folder.h"

namespace {

// Colours that look different, so that every picture of noise is a frame of its own.
Palette sixteenGreys() {
    Palette palette{};
    for (std::uint8_t i = 0; i < 16; ++i)
        palette[i] = {static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(i * 4),
                      static_cast<std::uint8_t>(i * 4)};
    return palette;
}

Picture noise(std::minstd_rand& random, PixelPage& pixels, const Palette& palette) {
    for (std::uint8_t& pixel : pixels) pixel = static_cast<std::uint8_t>(random() % 16);
    return {DisplayMode::Mode256, pixels, palette};
}

TEST(WindowGif, ASavedRecordingNamesItsFolder) {
    const ScratchFolder scratch;
    PixelPage pixels{};
    const Palette palette = sixteenGreys();
    std::minstd_rand random(1);
    WindowGif gif;
    const GifNews started = gif.toggle(noise(random, pixels, palette), scratch.path(), "~/shown");
    ASSERT_FALSE(started.failed) << started.title;
    EXPECT_TRUE(gif.recording());
    const std::string name = started.title.substr(std::string("recording ").size(), started.title.find(" (") - 10);
    EXPECT_EQ(started.title, "recording " + name + " (Alt+R stops)");
    EXPECT_FALSE(gif.picture(noise(random, pixels, palette)));
    const GifNews saved = gif.toggle(noise(random, pixels, palette), scratch.path(), "~/shown");
    EXPECT_EQ(saved.title, "saved " + name);
    EXPECT_EQ(saved.lines, (std::vector<std::string>{"Saved " + name, "in ~/shown"}));
    EXPECT_FALSE(gif.recording());
    EXPECT_EQ(folderEntries(scratch.path()), std::vector<std::string>{name});
}

// A full disk stops the recording, tells why once, and leaves no file; what the window shows next
// is no longer recorded.
TEST(WindowGif, AFileThatCannotBeWrittenStopsTheRecordingAndIsToldOnce) {
    const ScratchFolder scratch;
    PixelPage pixels{};
    const Palette palette = sixteenGreys();
    std::minstd_rand random(2);
    WindowGif gif;
    int told = 0;
    std::string news;
    {
        const FileSizeLimit limit(64 * 1024);
        ASSERT_FALSE(gif.toggle(noise(random, pixels, palette), scratch.path(), "here").failed);
        // A picture shown for less than the GIF's shortest delay is folded into the next, and
        // frames are written on a thread of their own: the failure comes a few frames later.
        for (int frame = 0; frame < 400 && (told == 0 || frame < 400 - 5); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10 * minimumDelayHundredths + 5));
            if (const std::optional<GifNews> failed = gif.picture(noise(random, pixels, palette))) {
                ++told;
                news = failed->title;
                EXPECT_TRUE(failed->failed);
                frame = 400 - 5 - 1;  // a few more pictures, which tell nothing
            }
        }
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(news.rfind("GIF not saved: cannot write " + scratch.path().string() + "/wave-simulator-", 0), 0u) << news;
    EXPECT_NE(news.find(": File too large"), std::string::npos) << news;
    EXPECT_FALSE(gif.recording());
    EXPECT_NO_THROW(gif.finish());
    EXPECT_EQ(folderEntries(scratch.path()), std::vector<std::string>{}) << "the unfinished file is removed";
}

}  // namespace
