// The arc pass in sixteen lanes, built for AVX-512 (interference/CMakeLists.txt).
#include "interference/arc_renderer.h"

namespace {

struct Avx512Width {
    static constexpr std::size_t count = 16;
};

}  // namespace

void renderArcsAvx512(PixelPage& page, const FanArcs& fan, LastPoint& last) {
    renderArcs<Avx512Width>(page, fan, last);
}
