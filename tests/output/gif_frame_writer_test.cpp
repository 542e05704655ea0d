// The frames' own thread: a sink that fails ends the recording with an error at a later frame or
// at the end, never silently and never in a wait that does not end; frames come out in order.
#include "output/gif_frame_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace {

PixelPage noise(std::uint8_t seed) {
    PixelPage page{};
    for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<std::uint8_t>((i * 131 + seed) % 251);
    return page;
}

TEST(GifFrameWriter, ASinkThatFailsIsReportedByALaterFrameOrTheEnd) {
    for (const std::size_t takes : {std::size_t{0}, std::size_t{2000}, std::size_t{200000}}) {
        SCOPED_TRACE(testing::Message() << "the sink takes " << takes << " bytes");
        std::atomic<std::size_t> taken = 0;
        const Palette palette{};
        const PixelPage page = noise(1);
        bool failed = false;
        try {
            GifFrameWriter writer([&](std::span<const std::uint8_t> bytes) { return (taken += bytes.size()) <= takes; },
                                  1);
            for (int frame = 0; frame < 40; ++frame)
                writer.write({DisplayMode::Mode256, page, palette}, {0, 0, 320, 200}, 2);
            writer.finish();
        } catch (const GifWriteError&) {
            failed = true;
        }
        EXPECT_TRUE(failed);
    }
}

// Abandoned with frames still waiting, the recording ends at once and writes no more of them.
TEST(GifFrameWriter, AnAbandonedRecordingEndsWithoutWritingWhatWaits) {
    std::vector<std::uint8_t> written;
    {
        const Palette palette{};
        const PixelPage page = noise(2);
        GifFrameWriter writer(
            [&](std::span<const std::uint8_t> bytes) {
                written.insert(written.end(), bytes.begin(), bytes.end());
                return true;
            },
            1);
        for (int frame = 0; frame < 8; ++frame)
            writer.write({DisplayMode::Mode256, page, palette}, {0, 0, 320, 200}, 2);
    }
    // The sink is no longer called once the writer is gone, and the GIF has no trailer.
    EXPECT_TRUE(written.empty() || written.back() != 0x3B);
}

}  // namespace
