// The arc pass in eight lanes, built for AVX2 (interference/CMakeLists.txt).
#include "interference/arc_renderer.h"

namespace {

struct Avx2Width {
    static constexpr std::size_t count = 8;
};

}  // namespace

void renderArcsAvx2(PixelPage& page, const FanArcs& fan, LastPoint& last) {
    renderArcs<Avx2Width>(page, fan, last);
}
