// Screen::floodFill timed in rounds beside the plain breadth-first fill it is checked against: on
// the whole clear screen, and in a maze of small pockets.
#include <benchmark/benchmark.h>

#include "bench/bench_screen.h"
#include "bench/manual_timing.h"
#include "bench/side_by_side.h"
#include "tests/support/reference_flood_fill.h"

namespace {

enum class Page { clear, maze };
enum class Fill { scanline, breadthFirst };

double timedFill(Screen& screen, Page page, Fill fill) {
    screen.selectMode(DisplayMode::Mode16Paged);
    screen.selectMode(DisplayMode::Mode256);
    if (page == Page::maze) scatterMaze(screen);
    return secondsTaken([&] {
        if (fill == Fill::scanline) {
            screen.floodFill(160, 100, 5, 3);
        } else {
            fillBreadthFirst(screen.drawingPage(), 160, 100, 5, 3);
        }
    });
}

void BM_FloodFillBeside(benchmark::State& state, Page page) {
    BenchScreen fast, plain;
    timeBesidePlain(
        state, 5, [&] { return timedFill(fast.screen, page, Fill::scanline); },
        [&] { return timedFill(plain.screen, page, Fill::breadthFirst); });
}

}  // namespace

BENCHMARK_CAPTURE(BM_FloodFillBeside, clear_reference, Page::clear)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FloodFillBeside, maze_reference, Page::maze)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);
