// What laying out a long text costs: a stored name of 32,000 characters and one of 1 MB,
// broken into a name box (wrapped, and cut with "…"), and the same text asked for again
// unchanged, as the UI renderer does every frame. The font is stood in for by advances with a
// kerning table lookup, so the figures need no window. Ends with METRIC lines.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>

#include "../common/Median.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextLayoutCache.h"

using namespace apex;

namespace {

using apex::bench::medianNs;

TextMetrics metrics() {
    static const std::unordered_map<char32_t, float> widths = {{U'a', 15.0f}, {U'b', 16.0f}, {U' ', 8.0f}};
    TextMetrics m;
    m.advance = [](const char32_t prev, const char32_t c) {
        const auto it = widths.find(c);
        return (it == widths.end() ? 17.0f : it->second) - (prev == U'a' ? 0.5f : 0.0f);
    };
    m.lineHeight = 34.0f;
    return m;
}

std::string nameOf(const std::size_t length) {
    std::string s;
    s.reserve(length);
    for (std::size_t i = 0; i < length; ++i) s += "ab"[i % 2];
    return s;
}

const Rect kNameBox{0, 0, 240, 44};

void BM_LayoutWrapped32k(benchmark::State& state) {
    const std::string name = nameOf(32000);
    const TextMetrics m = metrics();
    for (auto _ : state) benchmark::DoNotOptimize(layoutText(name, kNameBox, TextAnchor::MiddleLeft, true, m));
}
BENCHMARK(BM_LayoutWrapped32k)->Unit(benchmark::kMillisecond);

void printMetrics() {
    const TextMetrics m = metrics();
    for (const std::size_t length : {std::size_t{32000}, std::size_t{1} << 20}) {
        const std::string name = nameOf(length);
        const std::string label = length == 32000 ? "32k" : "1mb";
        const double wrapped = medianNs([&] { benchmark::DoNotOptimize(layoutText(name, kNameBox, TextAnchor::MiddleLeft, true, m)); }, 5);
        const double cut = medianNs([&] { benchmark::DoNotOptimize(layoutText(name, kNameBox, TextAnchor::MiddleLeft, true, m, true)); }, 5);
        TextLayoutCache cache;
        const TextLayoutCache::Style style{30, TextAnchor::MiddleLeft, true, true};
        cache.lines(name, kNameBox.width, kNameBox.height, style, m);
        const double again = medianNs([&] { benchmark::DoNotOptimize(cache.lines(name, kNameBox.width, kNameBox.height, style, m)); }, 21);
        std::printf("METRIC text_layout_wrapped_%s_ms %.3f ms\n", label.c_str(), wrapped / 1e6);
        std::printf("METRIC text_layout_ellipsis_%s_ms %.3f ms\n", label.c_str(), cut / 1e6);
        std::printf("METRIC text_layout_unchanged_frame_%s_ms %.3f ms\n", label.c_str(), again / 1e6);
    }
}

}  // namespace

int main(int argc, char** argv) { return apex::bench::runThenPrint(argc, argv, printMetrics); }
