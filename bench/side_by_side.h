// A fast piece of work timed beside its plain reference in the same rounds.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

[[nodiscard]] inline double medianOf(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Each iteration is a round that runs the plain work once and the fast work fastRuns times, each
// returning the seconds its timed part took, so that both see the same load on the machine. A
// round's ratio is the plain time over the median fast one; the benchmark reports the fast time,
// the "ratio" counter is the median of the rounds' ratios and "plain_ms" the median plain time. A
// busy machine moves both times of a round together, which a ratio of medians taken minutes apart
// does not.
template <class Fast, class Plain>
void timeBesidePlain(benchmark::State& state, int fastRuns, Fast&& fast, Plain&& plain) {
    std::vector<double> ratios, plainSeconds;
    for (auto _ : state) {
        const double plainTime = plain();
        std::vector<double> fastTimes;
        for (int n = 0; n < fastRuns; ++n) fastTimes.push_back(fast());
        const double fastTime = medianOf(fastTimes);
        ratios.push_back(plainTime / fastTime);
        plainSeconds.push_back(plainTime);
        state.SetIterationTime(fastTime);
    }
    state.counters["ratio"] = medianOf(ratios);
    state.counters["plain_ms"] = 1000 * medianOf(plainSeconds);
}
