// The portable arc pass, the choice of the widest one the processor runs, and the applying of
// what they leave.
#include "interference/arc_pass.h"

#include "interference/arc_renderer.h"

namespace {

struct PortableWidth {
    static constexpr std::size_t count = laneCount;
};

}  // namespace

void renderArcsPortably(const FanArcs& fan, LastPoint before, PendingPoints& points) {
    renderArcs<PortableWidth>(fan, before, points);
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

void applyPendingPoints(PixelPage& page, const PendingPoints& points) {
    // The page is held here: through the reference, every byte stored would make it read anew.
    std::uint8_t* const levels = page.data();
    const std::int32_t* const entries = points.entries;
    const float* nearTieChange = points.nearTieChanges;
    const std::size_t count = points.count;
    for (std::size_t n = 0; n < count; ++n) {
        const auto entry = static_cast<std::uint32_t>(entries[n]);
        std::uint8_t& level = levels[entry >> pendingPixelShift];
        level = (entry & pendingNearTie) == 0 ? steppedLevels[(level + entry) & (stepSumRange - 1)]
                                              : static_cast<std::uint8_t>(levelAfter(level, *nearTieChange++));
    }
}
