/*
 * Paints one region in place, and strews fixed noise over a screen for such paints to wind
 * through.
 */
#include "tests/support/reference_flood_fill.h"

#include <cstddef>
#include <utility>
#include <vector>

void fillBreadthFirst(PixelPage& page, int x, int y, int paint, int wall) {
    const auto at = [](int px, int py) { return static_cast<std::size_t>(py * screenWidth + px); };
    if (page[at(x, y)] == wall) return;
    std::vector<bool> seen(page.size());
    std::vector<std::pair<int, int>> queue{{x, y}};
    seen[at(x, y)] = true;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const auto [px, py] = queue[head];
        page[at(px, py)] = static_cast<std::uint8_t>(paint);
        for (auto [nx, ny] : {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
            // The bounds come first: at() would turn an outside point into another pixel's index,
            // or none's.
            if (nx < 0 || nx >= screenWidth || ny < 0 || ny >= screenHeight || seen[at(nx, ny)] ||
                page[at(nx, ny)] == wall)
                continue;
            // Marked on queueing, not on painting, so that no pixel is queued twice.
            seen[at(nx, ny)] = true;
            queue.emplace_back(nx, ny);
        }
    }
}

void scatterMaze(Screen& screen) {
    unsigned seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        // Unsigned overflow wraps, so each run scatters the same pixels.
        seed = seed * 1103515245 + 12345;
        screen.setPixel((seed >> 8) % 320, (seed >> 20) % 200, (seed & 1) ? 3 : 5);
    }
}
