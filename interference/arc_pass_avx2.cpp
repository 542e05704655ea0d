// The arc pass in eight lanes, built for AVX2 (interference/CMakeLists.txt).
#include "interference/arc_renderer.h"

namespace {

struct Avx2Width {
    static constexpr std::size_t count = 8;
};

}  // namespace

void renderArcsAvx2(const FanArcs& fan, LastPoint before, PendingPoints& points) {
    renderArcs<Avx2Width>(fan, before, points);
}
