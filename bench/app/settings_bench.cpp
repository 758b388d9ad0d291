// Reading settings.toml: a good file, and one with thousands of broken lines, whose cost
// must grow with the file rather than with its square. Ends with METRIC lines.

#include <cstdio>
#include <string>

#include "../common/Median.h"
#include "../../app/SettingsFile.h"
#include "platform/core/Settings.h"

namespace {

std::string brokenLines(const int n) {
    std::string text = "[window]\n";
    for (int i = 0; i < n; ++i) text += i % 2 ? "height = [\n" : "width = = 3\n";
    return text + "vsync = \"\"\"\nwidth = 1600\n";
}

const std::string kGood = "[window]\nwidth = 1600\nheight = 900\n[audio]\nvolume = 0.5\n[store]\nstarting_coins = 10\n";

void read(const std::string& text) {
    apex::Settings::clear();
    apex::app::applyDefaultSettings("/content");
    benchmark::DoNotOptimize(apex::app::readSettingsText(text, "settings.toml"));
}

void BM_GoodFile(benchmark::State& state) {
    for (auto _ : state) read(kGood);
}
BENCHMARK(BM_GoodFile)->Unit(benchmark::kMicrosecond);

void BM_BrokenLines(benchmark::State& state) {
    const std::string text = brokenLines(static_cast<int>(state.range(0)));
    for (auto _ : state) read(text);
}
BENCHMARK(BM_BrokenLines)->Arg(4000)->Arg(32000)->Unit(benchmark::kMillisecond);

void printMetrics() {
    const std::string small = brokenLines(4000), large = brokenLines(32000);
    const double smallMs = apex::bench::medianNs([&] { read(small); }, 5) / 1e6;
    const double largeMs = apex::bench::medianNs([&] { read(large); }, 5) / 1e6;
    std::printf("METRIC settings_good_file_us %.1f us\n", apex::bench::medianNs([] { read(kGood); }, 51) / 1e3);
    std::printf("METRIC settings_32000_broken_lines_ms %.1f ms\n", largeMs);
    // 8 times the lines: about 8 when linear, 64 when quadratic.
    std::printf("METRIC settings_broken_lines_growth_8x %.2f ratio\n", largeMs / smallMs);
}

}  // namespace

int main(int argc, char** argv) { return apex::bench::runThenPrint(argc, argv, printMetrics); }
