#include "platform/window/changed_boxes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct Case {
    const char* what;
    std::vector<std::pair<int, int>> changed;  // pixels, x and y
    std::vector<PixelRect> boxes;
};

TEST(ChangedBoxes, CoverTheTilesThatDifferAndMergeOnlyRunsAlike) {
    const std::vector<Case> cases = {
        {"nothing differs", {}, {}},
        {"one pixel", {{13, 21}}, {{8, 16, 8, 8}}},
        {"the last pixel", {{319, 199}}, {{312, 192, 8, 8}}},
        {"a run across two tiles", {{7, 0}, {8, 0}}, {{0, 0, 16, 8}}},
        {"a column down three bands", {{40, 3}, {41, 12}, {47, 23}}, {{40, 0, 8, 24}}},
        {"two cells apart in one band", {{0, 0}, {300, 5}}, {{0, 0, 8, 8}, {296, 0, 8, 8}}},
        {"a run that widens starts a box", {{40, 0}, {40, 8}, {48, 8}}, {{40, 0, 8, 8}, {40, 8, 16, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PixelPage before{}, now{};
        for (const auto& [x, y] : c.changed) now[static_cast<std::size_t>(y * screenWidth + x)] = 1;
        EXPECT_EQ(changedBoxes(now, before), c.boxes);
    }
}

// Where a colour changed, the tiles that hold it are drawn again as if their pixels had.
TEST(ChangedBoxes, TilesHoldingARecolouredIndexDifferToo) {
    PixelPage before{}, now{};
    now[static_cast<std::size_t>(3 * screenWidth + 100)] = 1;
    now[static_cast<std::size_t>(50 * screenWidth + 10)] = 7;
    before[static_cast<std::size_t>(50 * screenWidth + 10)] = 7;
    before[static_cast<std::size_t>(190 * screenWidth + 300)] = 7;  // gone by now: a change of pixels
    std::bitset<256> recoloured;
    recoloured[7] = true;
    EXPECT_EQ(changedBoxes(now, before, recoloured),
              (std::vector<PixelRect>{{96, 0, 8, 8}, {8, 48, 8, 8}, {296, 184, 8, 8}}));
    recoloured[7] = false;
    recoloured[0] = true;  // every tile holds 0
    EXPECT_EQ(changedBoxes(now, before, recoloured), (std::vector<PixelRect>{{0, 0, 320, 200}}));
}

// A picture changed all over (a checkerboard of tiles) is one box, not hundreds of requests.
TEST(ChangedBoxes, ManyBecomeOneAroundThemAll) {
    PixelPage before{}, now{};
    // Every other tile in every other band changes, 19 across and 12 down, so none of the 228
    // touch and no runs can merge.
    for (int y = 8; y < 192; y += 16) {
        for (int x = 8; x < 312; x += 16) now[static_cast<std::size_t>(y * screenWidth + x)] = 1;
    }
    // The last tile starts at (296, 184) and ends at (304, 192), which less the start at (8, 8)
    // leaves 296 by 184.
    EXPECT_EQ(changedBoxes(now, before), (std::vector<PixelRect>{{8, 8, 296, 184}}));
}

}  // namespace
