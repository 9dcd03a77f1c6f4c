// Looking pictures up in a large pack: the INDEX is kept once read, so a page of many pictures, and
// every step back over it, costs a scan of the index in memory, not a read of the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/file_pack.h"
#include "base/path_resolver.h"
#include "base/work_budget.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEntries = 700000;  // about 16 MB of INDEX

struct PackFolder {
    fs::path root;
    PackFolder() {
        root = fs::temp_directory_path() / ("dealcraft-pack-bench-" + std::to_string(::getpid()));
        fs::create_directories(root / "hands" / "BIG");
        std::string index;
        for (int i = 0; i < kEntries; ++i) {
            index += "PICTURE" + std::to_string(i) + ".BMP";
            index += '\0';
            index += std::string(3, '\0');
        }
        std::ofstream(root / "hands" / "BIG" / "INDEX", std::ios::binary) << index;
        std::ofstream(root / "hands" / "BIG" / "DATA", std::ios::binary) << "BM";
        set_working_folder(root);
    }
    ~PackFolder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void look_up_last_picture() {
    g_bitmap_slots.picture_path = "hands\\BIG\\x.bmp";
    make_pack_path(2);
    g_pack_lookup.start = -2;
    g_pack_lookup.lookup_name = "PICTURE" + std::to_string(kEntries - 1) + ".BMP";
    find_pack_entry();
}

void BM_PackLookupKeptIndex(benchmark::State& state) {
    static PackFolder folder;
    reset_file_pack_state();
    look_up_last_picture();  // the first lookup reads the INDEX and takes it apart
    for (auto _ : state) {
        look_up_last_picture();
        benchmark::DoNotOptimize(g_pack_lookup.start);
    }
    state.counters["index_mb"] = static_cast<double>(fs::file_size(folder.root / "hands" / "BIG" / "INDEX")) / 1e6;
}
BENCHMARK(BM_PackLookupKeptIndex)->Unit(benchmark::kMicrosecond);

// The same lookup with the INDEX read afresh every time, as each lookup did before it was kept.
void BM_PackLookupIndexReadEachTime(benchmark::State& state) {
    static PackFolder folder;
    for (auto _ : state) {
        reset_file_pack_state();
        begin_step(StepKind::UserInput);  // each lookup a step of its own, with its own budget
        look_up_last_picture();
        if (g_pack_lookup.start < 0) state.SkipWithError("the lookup found nothing");
        benchmark::DoNotOptimize(g_pack_lookup.start);
    }
}
BENCHMARK(BM_PackLookupIndexReadEachTime)->Unit(benchmark::kMillisecond);

}  // namespace
