// What a save costs: a durable preference write (on disk when the call returns), a wallet change
// with its ledger line, and a preference read from memory. Ends with METRIC lines so runs can be
// compared. The save lives in a fresh folder under the system's temporary folder, or under
// APEX_BENCH_DATA_DIR when set (to measure the disk a player's data folder is on).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/store.h"

using namespace apex;
namespace fs = std::filesystem;

namespace {

// A save as a player's looks after some hours: the fixed keys plus owned hats, skins and hints.
void fillLikeAPlayedSave() {
    for (const char* key : {"Policy", "Started", "Player", "FreeMode", "World", "CurrentQuest", "Tutorial1",
                            "Tutorial2", "setTexture", "setHat", "Armor", "S_Atk", "Level", "HP", "MP", "Exp", "MaxExp"})
        Prefs::setInt(key, 1);
    for (int i = 0; i < 40; ++i) Prefs::setInt("info" + std::to_string(i), 1);
    Prefs::setString("PlayerName", "Mia");
}

class BenchFolder {
public:
    BenchFolder() {
        const char* chosen = std::getenv("APEX_BENCH_DATA_DIR");
        const fs::path parent = chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path();
        fs::create_directories(parent);
        std::string pattern = (parent / "apex-store-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::unique_ptr<SaveStore> open() const {
        OpenResult opened = SaveStore::open(path_);
        if (!opened.store) {
            std::fprintf(stderr, "%s\n", opened.error.c_str());
            std::abort();
        }
        SaveStore::setCurrent(opened.store.get());
        return std::move(opened.store);
    }

private:
    fs::path path_;
};

void BM_DurablePrefWrite(benchmark::State& state) {
    const BenchFolder folder;
    const auto save = folder.open();
    fillLikeAPlayedSave();
    std::int32_t quest = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Prefs::setInt("CurrentQuest", ++quest));
}
BENCHMARK(BM_DurablePrefWrite)->Unit(benchmark::kMicrosecond);

void BM_DurableWalletAdd(benchmark::State& state) {
    const BenchFolder folder;
    const auto save = folder.open();
    for (auto _ : state) benchmark::DoNotOptimize(Wallet::add("coins", 1000, "rewarded advert"));
}
BENCHMARK(BM_DurableWalletAdd)->Unit(benchmark::kMicrosecond);

void BM_PrefRead(benchmark::State& state) {
    const BenchFolder folder;
    const auto save = folder.open();
    fillLikeAPlayedSave();
    for (auto _ : state) benchmark::DoNotOptimize(Prefs::getInt("CurrentQuest"));
}
BENCHMARK(BM_PrefRead);

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void printMetrics() {
    using Clock = std::chrono::steady_clock;
    const BenchFolder folder;
    const auto save = folder.open();
    fillLikeAPlayedSave();

    std::vector<double> writeUs;
    for (int i = 0; i < 500; ++i) {
        const auto start = Clock::now();
        Prefs::setInt("CurrentQuest", i);
        writeUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::printf("METRIC store_write_median_us %.1f us\n", median(writeUs));

    // One read is shorter than the clock's step, so each sample times a batch.
    constexpr int kBatch = 1000;
    std::vector<double> readNs;
    std::int64_t sum = 0;
    for (int i = 0; i < 501; ++i) {
        const auto start = Clock::now();
        for (int n = 0; n < kBatch; ++n) sum += Prefs::getInt("CurrentQuest");
        readNs.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kBatch);
    }
    benchmark::DoNotOptimize(sum);
    std::printf("METRIC store_read_ns %.1f ns\n", median(readNs));
    SaveStore::setCurrent(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printMetrics();
    return 0;
}
