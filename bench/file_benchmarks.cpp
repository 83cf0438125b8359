// Store and exchange file round trips at the sizes the tool can meet.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/exchange_file.h"
#include "files/store_file.h"

namespace {

// Creates the folder when it is absent and leaves it alone when it exists. Joining with an empty
// component makes the returned path end in a separator.
platform::NativePath BenchFolder() {
    const auto folder = std::filesystem::temp_directory_path() / "vortale-file-benchmarks";
    std::filesystem::create_directories(folder);
    return (folder / "").native();
}

std::vector<core::Text> FullList() {
    std::vector<core::Text> presets;
    for (std::int32_t i = 0; i < files::MaxPresetLines; ++i) {
        // The literal closes right after \xfc, so the digits that follow cannot be read as part of
        // the hex escape. For i = 7 the line is the six name bytes and then "7,1,0,0".
        presets.push_back("\x8a\x4f\x8c\x60\x90\xfc" + std::to_string(i) + ",1,0,0");  // 外形線<n>,1,0,0
    }
    return presets;
}

void BM_SaveStoreOfFullList(benchmark::State& state) {
    const auto path = platform::JoinPath(BenchFolder(), files::StoreFileName);
    // The list is built once, outside the loop, so that only the writing is timed.
    const auto presets = FullList();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            files::WriteStoreFile(path, {10, 20, 30, 40}, 0, files::MaxPresetLines, presets));
    }
    // The rate is reported in preset lines, not files: each iteration counts as MaxPresetLines
    // items.
    state.SetItemsProcessed(state.iterations() * files::MaxPresetLines);
}
BENCHMARK(BM_SaveStoreOfFullList)->Unit(benchmark::kMillisecond);

void BM_LoadStoreOfFullList(benchmark::State& state) {
    const auto path = platform::JoinPath(BenchFolder(), files::StoreFileName);
    // SkipWithError does not leave the function by itself, hence the return after it.
    if (!files::WriteStoreFile(path, {10, 20, 30, 40}, 0, files::MaxPresetLines, FullList())) {
        state.SkipWithError("the store could not be written");
        return;
    }
    for (auto _ : state) {
        const files::StoreContent content = files::ReadStoreFile(path);
        // A load that dropped lines would give a figure that looks too good, so the size is
        // compared with what was written.
        if (content.presets.size() != static_cast<std::size_t>(files::MaxPresetLines)) {
            state.SkipWithError("store did not load in full");
        }
    }
    state.SetItemsProcessed(state.iterations() * files::MaxPresetLines);
}
BENCHMARK(BM_LoadStoreOfFullList)->Unit(benchmark::kMillisecond);

void BM_LoadStoreWithHugeCount(benchmark::State& state) {
    const auto path = platform::JoinPath(BenchFolder(), "huge-count.dat");
    // The header announces 2147483647 lines, the largest 32-bit signed value, but just two follow.
    // A reader that reserved or looped by the count would show up here.
    if (!files::WriteStoreFile(path, {0, 0, 0, 0}, 0, 2147483647, {"a,1,0,0", "b,0,5,0"})) {
        state.SkipWithError("the store could not be written");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(files::ReadStoreFile(path));
    }
}
BENCHMARK(BM_LoadStoreWithHugeCount)->Unit(benchmark::kMicrosecond);

// A count of 2147483647 over state.range(0) MB of bare line ends: the
// editor's limit is shown, the rest kept as bytes. Reports the bytes held.
void BM_LoadStoreWithHugeCountOverLineEnds(benchmark::State& state) {
    const auto path = platform::JoinPath(BenchFolder(), "huge-count-line-ends.dat");
    // Megabytes to bytes: 50 << 20 is 52428800.
    const auto size = static_cast<std::size_t>(state.range(0)) << 20;
    {
        // The inner block ends the stream's life, which flushes and closes the file before the
        // first read.
        std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
        out << "0\n0\n0\n0\n0\n2147483647\n" << std::string(size, '\n');
    }
    std::size_t held = 0;
    for (auto _ : state) {
        const files::StoreContent content = files::ReadStoreFile(path);
        // Counts the Text objects and the reserved capacity of the kept bytes, but not memory a
        // Text may hold elsewhere. It is copied out because content dies with each iteration.
        held = content.presets.size() * sizeof(core::Text) + content.keptLines.bytes.capacity();
        if (content.presets.size() != static_cast<std::size_t>(files::MaxPresetLines)) {
            state.SkipWithError("the editor's limit was not shown");
        }
    }
    state.counters["file_MB"] = static_cast<double>(size) / (1 << 20);
    state.counters["held_MB"] = static_cast<double>(held) / (1 << 20);
    // This file is tens of megabytes, so it does not stay behind in the temporary folder.
    std::filesystem::remove(std::filesystem::path(path));
}
BENCHMARK(BM_LoadStoreWithHugeCountOverLineEnds)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadAttr(benchmark::State& state) {
    const auto path = platform::JoinPath(BenchFolder(), files::AttrFileName);
    // The values go round: what LoadAttr puts here is what the next iteration's SaveAttr writes.
    files::AttrValues values{5, 2, 25, 0, 1};
    platform::WriteTime age;
    for (auto _ : state) {
        benchmark::DoNotOptimize(files::SaveAttr(path, values, age));
        benchmark::DoNotOptimize(files::LoadAttr(path, values));
    }
}
BENCHMARK(BM_SaveAndLoadAttr)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
