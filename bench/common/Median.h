#pragma once
// What the benchmark programs share: the median of repeated single measurements (steadier
// than a mean on a busy machine), and a main that runs the Google Benchmark cases and then
// prints the METRIC lines.

#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

namespace apex::bench {

template <class F>
double medianNs(F&& f, const int samples) {
    std::vector<double> t;
    t.reserve(samples);
    for (int i = 0; i < samples; ++i) {
        const auto a = std::chrono::steady_clock::now();
        f();
        const auto b = std::chrono::steady_clock::now();
        t.push_back(std::chrono::duration<double, std::nano>(b - a).count());
    }
    std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
    return t[t.size() / 2];
}

inline int runThenPrint(int argc, char** argv, void (*printMetrics)()) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printMetrics();
    return 0;
}

}  // namespace apex::bench
