// The portable arc pass, and the choice of the widest one the processor runs.
#include "interference/arc_pass.h"

#include "interference/arc_renderer.h"

namespace {

struct PortableWidth {
    static constexpr std::size_t count = laneCount;
};

}  // namespace

void renderArcsPortably(PixelPage& page, const FanArcs& fan, LastPoint& last) {
    renderArcs<PortableWidth>(page, fan, last);
}

// One binary serves every x86-64 processor. The results are the same in every build, as every
// lane is worked out on its own and nothing is fused (the build forbids contraction) or reordered.
std::vector<ArcPass> arcPassesThisProcessorRuns() {
    std::vector<ArcPass> passes;
#if defined(WAVE_WIDE_ARC_PASSES)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512bw")) {
        passes.push_back(renderArcsAvx512);
    }
    if (__builtin_cpu_supports("avx2")) passes.push_back(renderArcsAvx2);
#endif
    passes.push_back(renderArcsPortably);
    return passes;
}

ArcPass widestArcPass() {
    static const ArcPass widest = arcPassesThisProcessorRuns().front();
    return widest;
}
