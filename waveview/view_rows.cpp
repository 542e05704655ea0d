// The portable row passes, and the choice of the widest the processor runs.
#include "waveview/view_row_kernel.h"

const ViewRowPasses portableViewRows = view_kernel::passes;

// One binary serves every x86-64 processor.
std::vector<const ViewRowPasses*> viewRowPassesThisProcessorRuns() {
    std::vector<const ViewRowPasses*> passes;
#if defined(WAVE_WIDE_VIEW_ROWS)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512bw")) {
        passes.push_back(&avx512ViewRows);
    }
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) passes.push_back(&avx2ViewRows);
#endif
    passes.push_back(&portableViewRows);
    return passes;
}

const ViewRowPasses& widestViewRowPasses() {
    static const ViewRowPasses* const widest = viewRowPassesThisProcessorRuns().front();
    return *widest;
}
