// The arc pass in sixteen lanes, built for AVX-512 (interference/CMakeLists.txt).
#include "interference/arc_renderer.h"

namespace {

struct Avx512Width {
    static constexpr std::size_t count = 16;
};

}  // namespace

void renderArcsAvx512(const FanArcs& fan, LastPoint before, PendingPoints& points) {
    renderArcs<Avx512Width>(fan, before, points);
}
