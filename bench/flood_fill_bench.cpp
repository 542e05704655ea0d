// Screen::floodFill beside the plain breadth-first fill it is checked against: on the whole clear
// screen, and in a maze of small pockets.
#include <benchmark/benchmark.h>

#include "bench/bench_screen.h"
#include "bench/manual_timing.h"
#include "tests/support/reference_flood_fill.h"

namespace {

enum class Page { clear, maze };
enum class Fill { scanline, breadthFirst };

void BM_FloodFill(benchmark::State& state, Page page, Fill fill) {
    BenchScreen bench;
    Screen& screen = bench.screen;
    for (auto _ : state) {
        screen.selectMode(DisplayMode::Mode16Paged);
        screen.selectMode(DisplayMode::Mode256);
        if (page == Page::maze) scatterMaze(screen);
        state.SetIterationTime(secondsTaken([&] {
            if (fill == Fill::scanline) {
                screen.floodFill(160, 100, 5, 3);
            } else {
                fillBreadthFirst(screen.drawingPage(), 160, 100, 5, 3);
            }
        }));
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_FloodFill, clear, Page::clear, Fill::scanline)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FloodFill, clear_reference, Page::clear, Fill::breadthFirst)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FloodFill, maze, Page::maze, Fill::scanline)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FloodFill, maze_reference, Page::maze, Fill::breadthFirst)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
