// Store and exchange file round trips at the sizes the tool can meet.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "files/exchange_file.h"
#include "files/shared_state.h"
#include "files/store_file.h"

namespace {

platform::NativePath BenchFolder() {
    const auto folder = std::filesystem::temp_directory_path() / "vortale-file-benchmarks";
    std::filesystem::create_directories(folder);
    return (folder / "").native();
}

void FillPresets() {
    ClearPresets();
    for (std::int32_t i = 0; i < MaxPresetLines; ++i) {
        Presets.push_back("\x8a\x4f\x8c\x60\x90\xfc" + std::to_string(i) + ",1,0,0");  // 外形線<n>,1,0,0
    }
    PresetCount = MaxPresetLines;
}

void BM_SaveStoreOfFullList(benchmark::State& state) {
    const auto path = platform::JoinPath(BenchFolder(), StoreFileName);
    FillPresets();
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteStoreFile(path, {10, 20, 30, 40}, 0));
    }
    state.SetItemsProcessed(state.iterations() * MaxPresetLines);
}
BENCHMARK(BM_SaveStoreOfFullList)->Unit(benchmark::kMillisecond);

void BM_LoadStoreOfFullList(benchmark::State& state) {
    const auto path = platform::JoinPath(BenchFolder(), StoreFileName);
    FillPresets();
    WriteStoreFile(path, {10, 20, 30, 40}, 0);
    for (auto _ : state) {
        ClearPresets();
        benchmark::DoNotOptimize(ReadStoreFile(path));
        if (PresetCount != MaxPresetLines) state.SkipWithError("store did not load in full");
    }
    state.SetItemsProcessed(state.iterations() * MaxPresetLines);
}
BENCHMARK(BM_LoadStoreOfFullList)->Unit(benchmark::kMillisecond);

void BM_LoadStoreWithHugeCount(benchmark::State& state) {
    const auto path = platform::JoinPath(BenchFolder(), "huge-count.dat");
    ClearPresets();
    Presets = {"a,1,0,0", "b,0,5,0"};
    PresetCount = 2147483647;
    WriteStoreFile(path, {0, 0, 0, 0}, 0);
    for (auto _ : state) {
        ClearPresets();
        benchmark::DoNotOptimize(ReadStoreFile(path));
    }
}
BENCHMARK(BM_LoadStoreWithHugeCount)->Unit(benchmark::kMicrosecond);

void BM_SaveAndLoadAttr(benchmark::State& state) {
    const auto path = platform::JoinPath(BenchFolder(), AttrFileName);
    AttrValues values{5, 2, 25, 0, 1};
    std::int32_t age = -1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveAttr(path, values, age));
        benchmark::DoNotOptimize(LoadAttr(path, values));
    }
}
BENCHMARK(BM_SaveAndLoadAttr)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
