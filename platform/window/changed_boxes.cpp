#include "platform/window/changed_boxes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr int tileSize = 8;
constexpr int tilesAcross = screenWidth / tileSize;
constexpr int bands = screenHeight / tileSize;
// Each box is a request of its own to the window system: beyond this many, one is cheaper.
constexpr std::size_t mostBoxes = 64;

static_assert(screenWidth % tileSize == 0 && screenHeight % tileSize == 0);

// What makes a tile one to draw again.
class TileTest {
public:
    TileTest(const PixelPage& now, const PixelPage& before, const std::bitset<256>& recoloured)
        : now_(now), before_(before), anyRecoloured_(recoloured.any()) {
        for (std::size_t i = 0; i < recoloured_.size(); ++i) recoloured_[i] = recoloured[i];
    }

    [[nodiscard]] bool differs(int band, int tile) const {
        std::uint64_t differ = 0;
        for (int row = band * tileSize; row < (band + 1) * tileSize; ++row) {
            const auto at = static_cast<std::size_t>(row * screenWidth + tile * tileSize);
            std::uint64_t a = 0, b = 0;
            std::memcpy(&a, &now_[at], sizeof a);
            std::memcpy(&b, &before_[at], sizeof b);
            differ |= a ^ b;
        }
        return differ != 0 || (anyRecoloured_ && holdsRecoloured(band, tile));
    }

private:
    [[nodiscard]] bool holdsRecoloured(int band, int tile) const {
        bool holds = false;
        for (int row = band * tileSize; row < (band + 1) * tileSize; ++row) {
            const auto at = static_cast<std::size_t>(row * screenWidth + tile * tileSize);
            for (std::size_t x = at; x < at + tileSize; ++x) holds |= recoloured_[now_[x]];
        }
        return holds;
    }

    const PixelPage& now_;
    const PixelPage& before_;
    bool anyRecoloured_;
    std::array<bool, 256> recoloured_{};  // a table, which is quicker to look up than the bits
};

PixelRect around(const std::vector<PixelRect>& boxes) {
    int left = screenWidth, top = screenHeight, right = 0, bottom = 0;
    for (const PixelRect& box : boxes) {
        left = std::min(left, box.x);
        top = std::min(top, box.y);
        right = std::max(right, box.x + box.width);
        bottom = std::max(bottom, box.y + box.height);
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace

// A run of differing tiles in a band goes on the box of the same run in the band above, if there
// is one, and starts a box otherwise.
std::vector<PixelRect> changedBoxes(const PixelPage& now, const PixelPage& before, const std::bitset<256>& recoloured) {
    const TileTest test(now, before, recoloured);
    std::vector<PixelRect> boxes;
    std::vector<std::size_t> openAbove, openHere;  // the boxes that reach the band above, and this one
    for (int band = 0; band < bands; ++band) {
        openHere.clear();
        for (int tile = 0; tile < tilesAcross;) {
            if (!test.differs(band, tile)) {
                ++tile;
                continue;
            }
            int end = tile + 1;
            while (end < tilesAcross && test.differs(band, end)) ++end;
            const PixelRect run{tile * tileSize, band * tileSize, (end - tile) * tileSize, tileSize};
            const auto same = std::find_if(openAbove.begin(), openAbove.end(), [&](std::size_t i) {
                return boxes[i].x == run.x && boxes[i].width == run.width;
            });
            if (same != openAbove.end()) {
                boxes[*same].height += tileSize;
                openHere.push_back(*same);
            } else {
                openHere.push_back(boxes.size());
                boxes.push_back(run);
            }
            tile = end;
        }
        std::swap(openAbove, openHere);
    }
    if (boxes.size() > mostBoxes) return {around(boxes)};
    return boxes;
}
