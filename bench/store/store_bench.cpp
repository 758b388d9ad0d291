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

#include "../common/Median.h"
#include "platform/store/store.h"

using namespace apex;
namespace fs = std::filesystem;

namespace {

using apex::bench::medianNs;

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

void printMetrics() {
    const BenchFolder folder;
    const auto save = folder.open();
    fillLikeAPlayedSave();

    int quest = 0;
    const double writeNs = medianNs([&] { Prefs::setInt("CurrentQuest", quest++); }, 500);
    std::printf("METRIC store_write_median_us %.1f us\n", writeNs / 1000.0);

    // One read is shorter than the clock's step, so each sample times a batch.
    constexpr int kBatch = 1000;
    std::int64_t sum = 0;
    const double batchNs = medianNs(
        [&] {
            for (int n = 0; n < kBatch; ++n) sum += Prefs::getInt("CurrentQuest");
        },
        501);
    benchmark::DoNotOptimize(sum);
    std::printf("METRIC store_read_ns %.1f ns\n", batchNs / kBatch);
    SaveStore::setCurrent(nullptr);
}

}  // namespace

int main(int argc, char** argv) { return apex::bench::runThenPrint(argc, argv, printMetrics); }
