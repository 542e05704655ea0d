// Bands on threads: this one and a few more, as the processor has cores. The fans are prepared by
// all of them, each taking the next fan left, before any band is drawn.
#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include "interference/pattern_bands.h"

namespace {

// A band for each thread, eight at most: each band visits the points of every arc that reaches its
// rows, so the arcs that cross several bands are visited by each, and more bands gain little.
constexpr unsigned mostBands = 8;
// A pattern of fewer arcs is drawn sooner than threads are started.
constexpr double fewestArcsForBands = 2000;
// Preparing the fans takes microseconds, and a thread put to sleep may take longer than that to
// wake: a thread that waits for the others first watches for a while.
constexpr int watchesBeforeSleeping = 20000;

class FanPreparation {
public:
    FanPreparation(std::size_t fanCount, const PrepareFan& prepare) : fanCount_(fanCount), prepare_(prepare) {}

    // Prepares fans until none is left, then waits until every fan is ready.
    void takePart() {
        for (std::size_t fan = next_++; fan < fanCount_; fan = next_++) {
            prepare_(fan);
            if (++prepared_ == fanCount_) prepared_.notify_all();
        }
        for (int watch = 0; watch < watchesBeforeSleeping; ++watch) {
            if (prepared_.load() == fanCount_) return;
        }
        for (std::size_t seen = prepared_.load(); seen != fanCount_; seen = prepared_.load()) prepared_.wait(seen);
    }

private:
    const std::size_t fanCount_;
    const PrepareFan& prepare_;
    std::atomic<std::size_t> next_{0}, prepared_{0};
};

}  // namespace

unsigned bandsFor(double arcs) {
    return arcs < fewestArcsForBands ? 1 : std::clamp(std::thread::hardware_concurrency(), 1U, mostBands);
}

void drawInBands(unsigned bands, std::size_t fanCount, const PrepareFan& prepare, const DrawBand& draw) {
    FanPreparation fans(fanCount, prepare);
    std::atomic<unsigned> nextBand{0};
    // Each thread takes the next band left, so that a thread slow to start, or held up by other
    // work on the machine, leaves its band to the others.
    const auto takePart = [&] {
        fans.takePart();
        for (unsigned n = nextBand++; n < bands; n = nextBand++) draw(bandOf(n, bands));
    };
    std::vector<std::jthread> others;
    try {
        while (others.size() + 1 < bands) others.emplace_back(takePart);
    } catch (const std::system_error&) {
        // A thread refused: the bands are shared by those there are.
    }
    takePart();
}
