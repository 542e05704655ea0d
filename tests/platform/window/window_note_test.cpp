#include "platform/window/window_note.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Clock = WindowNote::Clock;

struct Drawn {
    int whiteRows = 0, lowestWhite = -1;
    bool untouchedBelow = true;
};

// Over a window of grey, 0xFF404040, which the note must leave alone below its band.
Drawn draw(const WindowNote& note, PixelSize size) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width * size.height), 0xFF404040u);
    note.drawOver({pixels.data(), size.width * 4, size, {0, 0, size.width, size.height}});
    Drawn drawn;
    for (int y = 0; y < size.height; ++y) {
        const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * size.width;
        if (std::find(row, row + size.width, 0xFFFFFFFFu) != row + size.width) {
            ++drawn.whiteRows;
            drawn.lowestWhite = y;
        }
        if (y >= size.height / 4 &&
            std::any_of(row, row + size.width, [](std::uint32_t p) { return p != 0xFF404040u; })) {
            drawn.untouchedBelow = false;
        }
    }
    return drawn;
}

TEST(WindowNote, ShowsItsLinesOverTheTopUntilItEnds) {
    WindowNote note;
    const Clock::time_point now = Clock::now();
    EXPECT_EQ(draw(note, {960, 720}).whiteRows, 0);
    note.show({"Saved wave-simulator-2026-12-23-134501.png", "in ~/Pictures/wave-simulator"},
              now + std::chrono::seconds(2));
    for (const PixelSize size : {PixelSize{960, 720}, PixelSize{1920, 1080}, PixelSize{320, 200}}) {
        SCOPED_TRACE(size.width);
        const Drawn drawn = draw(note, size);
        EXPECT_GT(drawn.whiteRows, 0);
        EXPECT_LT(drawn.lowestWhite, size.height / 4);
        EXPECT_TRUE(drawn.untouchedBelow);
    }
    EXPECT_FALSE(note.expire(now + std::chrono::seconds(1)));
    EXPECT_TRUE(note.expire(now + std::chrono::seconds(2)));
    EXPECT_FALSE(note.endsAt().has_value());
    EXPECT_EQ(draw(note, {960, 720}).whiteRows, 0);
}

}  // namespace
