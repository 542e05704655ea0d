// The frames' own thread: a sink that fails ends the recording with an error at a later frame or
// at the end, never silently and never in a wait that does not end; frames come out in order.
#include "output/gif_frame_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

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

// Each frame opens with its graphic control extension, which giflib hands the sink as one piece.
bool opensFrame(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x21 && bytes[1] == 0xF9;
}

// Abandoned with frames still waiting, the recording ends at once and writes no more of them. The
// sink holds the first frame until the writer is about to go, so that the other seven still wait
// then: a writer that wrote what waits before it ended would write all eight.
TEST(GifFrameWriter, AnAbandonedRecordingEndsWithoutWritingWhatWaits) {
    std::mutex mutex;
    std::condition_variable latch;
    bool held = false, released = false;
    std::atomic<int> frames = 0;
    const Palette palette{};
    const PixelPage page = noise(2);
    // Twice the size, so that writing the seven would take far longer than the writer takes to go.
    auto writer = std::make_unique<GifFrameWriter>(
        [&](std::span<const std::uint8_t> bytes) {
            std::unique_lock lock(mutex);
            if (!held) {
                held = true;
                latch.notify_all();
                latch.wait(lock, [&] { return released; });
            }
            if (opensFrame(bytes)) ++frames;
            return true;
        },
        2);
    for (int frame = 0; frame < 8; ++frame) writer->write({DisplayMode::Mode256, page, palette}, {0, 0, 320, 200}, 2);
    {
        std::unique_lock lock(mutex);
        latch.wait(lock, [&] { return held; });
        released = true;
    }
    latch.notify_all();
    writer.reset();
    EXPECT_GE(frames, 1);
    EXPECT_LT(frames, 8);
}

}  // namespace
