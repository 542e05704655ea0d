// Wall time of one piece of work, for benchmarks that must set up every iteration afresh and so
// report their own iteration times.
#pragma once

#include <chrono>

template <class Work>
[[nodiscard]] double secondsTaken(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
