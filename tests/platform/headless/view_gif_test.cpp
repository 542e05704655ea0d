// GIFs of headless runs with the wave view: the moving view animated on the GIF's clock from the
// view's shot at time 0, and without the view the GIF the program has always written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/view_gif.h"
#include "tests/support/decoded_images.h"
#include "tests/support/program_runs.h"

namespace {

namespace fs = std::filesystem;

fs::path writeScript(const fs::path& folder, const std::string& keys) {
    const fs::path script = folder / "script.txt";
    std::ofstream(script) << keys << "\n";
    return script;
}

// 64-bit FNV-1a of a file's bytes.
std::uint64_t fileHash(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::uint64_t hash = 0xcbf29ce484222325U;
    for (auto byte = std::istreambuf_iterator<char>(file); byte != std::istreambuf_iterator<char>(); ++byte)
        hash = (hash ^ static_cast<std::uint8_t>(*byte)) * 0x100000001b3U;
    return hash;
}

}  // namespace

TEST(ViewGif, TheMovingViewMovesFromItsShotAtTimeZeroAtMostTwentyFiveFramesASecond) {
    const ScratchFolder scratch;
    const fs::path script = writeScript(scratch.path(), "x <shot editor> <idle>*30 <esc> <idle>*20");
    const fs::path gifPath = scratch.path() / "run.gif", shots = scratch.path() / "shots";
    ASSERT_EQ(runShell(programBinary + " --play " + script.string() + " --shots " + shots.string() + " --gif " +
                       gifPath.string() + " --view moving --view-size 640x480"),
              0);
    const DecodedGif gif = decode(gifPath);
    ASSERT_EQ(gif.width, 640);
    ASSERT_EQ(gif.height, 480);
    const Shot shot = readShot(shots / "editor-view.png");
    std::size_t first = 0;
    while (first < gif.canvases.size() && gif.canvases[first] != shot.colours) ++first;
    ASSERT_LT(first + 3, gif.canvases.size()) << "no frame is the view's shot at time 0";
    // The view had not shown before: the frame before is the title's, in colours of its own.
    ASSERT_GT(first, 0U);
    EXPECT_TRUE(gif.colourMaps[first - 1] != gif.colourMaps[first]);
    for (std::size_t frame = first + 1; frame <= first + 3; ++frame) {
        EXPECT_NE(gif.canvases[frame], gif.canvases[frame - 1]) << "frame " << frame;
        EXPECT_EQ(gif.delays[frame - 1], 4) << "frame " << frame - 1;
    }
    for (int delay : gif.delays) EXPECT_GE(delay, 4);
}

TEST(ViewGif, WithoutTheViewTheGifIsTheOneTheProgramHasAlwaysWritten) {
    const ScratchFolder scratch;
    const fs::path script = writeScript(scratch.path(), "x <idle>*30 <esc> <idle>*20 x");
    const fs::path gifPath = scratch.path() / "run.gif";
    ASSERT_EQ(runShell(programBinary + " --play " + script.string() + " --gif " + gifPath.string()), 0);
    EXPECT_EQ(fs::file_size(gifPath), 25993U);
    EXPECT_EQ(fileHash(gifPath), 0x8879d3a7f16553e5U);
}
