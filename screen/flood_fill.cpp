// Scanline flood fill: every pixel reachable by horizontal and vertical steps without crossing the
// border colour takes the paint colour. Pixels already in the paint colour are passed through, so
// a visited map keeps the fill from going round in circles when paint and border differ.
#include <array>
#include <vector>

#include "common/single.h"
#include "screen/screen.h"

void Screen::floodFill(double x, double y, int paint, int border) {
    const int startX = roundHalfEven(x), startY = roundHalfEven(y);
    if (startX < 0 || startX >= screenWidth || startY < 0 || startY >= screenHeight) return;
    const int ink = resolveColour(paint);
    const int wall = border == -1 ? ink : resolveColour(border);
    PixelPage& page = pages_[0];
    const auto at = [](int px, int py) { return static_cast<std::size_t>(py * screenWidth + px); };
    if (page[at(startX, startY)] == wall) return;

    std::array<bool, screenWidth * screenHeight> visited{};
    const auto open = [&](int px, int py) { return !visited[at(px, py)] && page[at(px, py)] != wall; };
    struct Seed {
        int x, y;
    };
    std::vector<Seed> seeds{{startX, startY}};
    while (!seeds.empty()) {
        const Seed seed = seeds.back();
        seeds.pop_back();
        if (!open(seed.x, seed.y)) continue;
        int left = seed.x, right = seed.x;
        while (left > 0 && open(left - 1, seed.y)) --left;
        while (right < screenWidth - 1 && open(right + 1, seed.y)) ++right;
        for (int px = left; px <= right; ++px) {
            visited[at(px, seed.y)] = true;
            page[at(px, seed.y)] = static_cast<std::uint8_t>(ink);
        }
        for (int ny : {seed.y - 1, seed.y + 1}) {
            if (ny < 0 || ny >= screenHeight) continue;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool here = open(px, ny);
                if (here && !inRun) seeds.push_back({px, ny});
                inRun = here;
            }
        }
    }
}
