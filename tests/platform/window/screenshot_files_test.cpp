#include "platform/window/screenshot_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "output/picture_png.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_folder.h"

namespace {

// A file that cannot be opened gives an empty string.
std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ScreenshotFiles, TheExactPictureAndA4To3CopyUnderAFreeName) {
    const ScratchFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    PixelPage pixels{};
    Palette palette{};
    palette[1] = {63, 0, 0};
    // Row 1, column 1 of the 320-wide page.
    pixels[321] = 1;
    const Picture picture{DisplayMode::Mode256, pixels, palette};
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 23;
    time.tm_hour = 13;
    time.tm_min = 45;
    time.tm_sec = 1;

    // Nothing here creates "made", so saving has to.
    const SavedScreenshot first = saveScreenshot(picture, Scaling::sharp, folder / "made", time);
    EXPECT_EQ(first.exact, folder / "made" / "wave-simulator-2026-12-23-134501.png");
    EXPECT_EQ(first.copy, folder / "made" / "wave-simulator-2026-12-23-134501-4x3.png");
    writePicturePng(picture, (folder / "shot.png").string());
    EXPECT_EQ(bytesOf(first.exact), bytesOf(folder / "shot.png")) << "the same bytes as a --play shot";
    const std::string copy = bytesOf(first.copy);
    // Guards the substr below, which reads bytes 16 to 25.
    ASSERT_GE(copy.size(), 26u);
    // IHDR: 1280 x 960, 8 bits, colour type 2 (RGB).
    EXPECT_EQ(copy.substr(16, 10), std::string("\x00\x00\x05\x00\x00\x00\x03\xC0\x08\x02", 10));

    // A name is taken while either of its files is there.
    std::filesystem::remove(first.exact);
    const SavedScreenshot second = saveScreenshot(picture, Scaling::sharp, folder / "made", time);
    EXPECT_EQ(second.exact.filename(), "wave-simulator-2026-12-23-134501-2.png");
    // The first copy and both files of the second save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "made"), {}), 3) << "a temporary file is left";
}

// A full disk that takes the exact picture but not its larger copy: the exact file stays, and the
// copy's failure is told, with nothing of it left behind.
TEST(ScreenshotFiles, ACopyThatCannotBeWrittenIsToldBesideTheExactPicture) {
    const ScratchFolder scratch;
    PixelPage pixels{};
    Palette palette{};
    std::minstd_rand random(3);
    for (std::uint8_t i = 0; i < 64; ++i) palette[i] = {i, static_cast<std::uint8_t>(63 - i), i};
    for (std::uint8_t& pixel : pixels) pixel = static_cast<std::uint8_t>(random() % 64);
    const Picture picture{DisplayMode::Mode256, pixels, palette};
    SavedScreenshot saved;
    {
        // The exact picture of noise takes about 50 KB, its copy far more.
        const FileSizeLimit limit(200 * 1024);
        saved = saveScreenshot(picture, Scaling::sharp, scratch.path(), std::tm{});
    }
    EXPECT_TRUE(std::filesystem::exists(saved.exact));
    EXPECT_EQ(saved.copyFailure, "cannot write " + saved.copy.string() + ": File too large");
    EXPECT_EQ(folderEntries(scratch.path()), std::vector<std::string>{saved.exact.filename().string()});
}

}  // namespace
