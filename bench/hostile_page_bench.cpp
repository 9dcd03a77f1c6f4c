// The worst page a stranger's folder can make, as the user meets it: one step (the start with the
// restore of the saved position, or the back key that runs the page again from its start) on a book
// chapter that shows one 4 MB picture a thousand times, names 200 pictures missing from a folder of
// 100,000 entries, takes pictures from two large packs in turn and from four packs of the largest
// INDEX, and names six different pictures of 48 MB each. Each step must stay well under a second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_platform.h"
#include "bmp_builder.h"
#include "pack_builder.h"

#include "base/path_resolver.h"
#include "base/work_budget.h"
#include "engine/file_pack.h"
#include "engine/movie_state.h"
#include "platform/app.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/messages.h"
#include "platform/system.h"
#include "base/main_window.h"
#include "shell/app_main.h"
#include "shell/program_state.h"

namespace fs = std::filesystem;

namespace {

void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class HostileFolder {
public:
    HostileFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/dealcraft-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        const fs::path chapter = root / "hands" / "HOST";
        write(root / "BOOKS" / "BOOK.LIN", "bk|Hostile,HOST,1. The page,CH1.LIN|");
        fs::create_directories(chapter);
        for (int i = 0; i < 100000; ++i) std::ofstream(chapter / ("f" + std::to_string(i)));
        write_hollow_bmp(chapter / "big.bmp", 2048, 2048, 8);
        for (const char* sub : {"a", "b"}) {
            std::string index;
            for (int i = 0; i < 300000; ++i) index += index_record("FILLER" + std::to_string(i) + ".BMP", 0);
            write(chapter / sub / "INDEX", index);
            write(chapter / sub / "DATA", "x");
            write_hollow_bmp(chapter / sub / "x.bmp", 2, 2, 24);
        }
        std::string page = "nt|A hostile page|";
        for (int i = 0; i < 1000; ++i) page += "bs|0big.bmp|";
        for (int i = 0; i < 200; ++i) page += "bs|1missing" + std::to_string(i) + ".bmp|";
        for (int i = 0; i < 20; ++i) page += "bs|2a\\x.bmp|bs|3b\\x.bmp|";
        // Four packs of the largest INDEX (16 MB, 700,000 names), more than are kept at once.
        for (const char* sub : {"c", "d", "e", "f"}) {
            std::string index;
            for (int i = 0; i < 700000; ++i) index += index_record("PICTURE" + std::to_string(i) + ".BMP", 0);
            write(chapter / sub / "INDEX", index);
            write(chapter / sub / "DATA", "x");
        }
        for (int i = 0; i < 5; ++i) page += "bs|2c\\x.bmp|bs|3d\\x.bmp|bs|2e\\x.bmp|bs|3f\\x.bmp|";
        for (int i = 0; i < 6; ++i) {
            write_hollow_bmp(chapter / ("p" + std::to_string(i) + ".bmp"), 8192, 2048, 24);
            page += "bs|" + std::to_string(4 + i) + "p" + std::to_string(i) + ".bmp|";
        }
        write(chapter / "CH1.LIN", page + "pg||at| and on|pg||at| to the end|");
    }
    ~HostileFolder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The saved position: the first chapter at its first stop.
    void write_position() const {
        std::string position = std::string("BOOK.bok") + '\0';
        for (int b : {0, 0, 2, 9, 0, 1}) position += static_cast<char>(b);
        write(root / "LASTFILE", position);
    }
    fs::path root;
};

HostileFolder& folder() {
    static HostileFolder f;
    return f;
}

void set_up() {
    static bool done = false;
    if (done) return;
    done = true;
    start_bench_platform();
    platform::set_message_box_hook([](const platform::MessageBoxRequest&) { return platform::RESULT_OK; });
    platform::set_dialog_driver([](platform::Window* dialog, const std::string&) { platform::end_dialog(dialog, 1); });
    set_working_folder(folder().root);
}

// The start of the program on the folder, with the silent replay of the saved position.
void start_program() {
    reset_program_state();
    folder().write_position();
    app_start();
    app_pump_messages();
}

void press(unsigned key) {
    platform::Message m;
    m.window = g_deal_window;
    m.id = platform::MSG_KEYDOWN;
    m.wparam = key;
    platform::queue_input(m);
    app_pump_messages();
}

void report(benchmark::State& state) {
    state.counters["files_opened"] = static_cast<double>(g_work_budget.files_opened);
    state.counters["mb_read_and_decoded"] = static_cast<double>(g_work_budget.bytes) / (1024.0 * 1024.0);
    state.counters["budget_used_up"] = g_work_budget.used_up ? 1 : 0;
}

void BM_HostileChapterStart(benchmark::State& state) {
    set_up();
    for (auto _ : state) start_program();
    report(state);
    state.counters["stop"] = g_movie_stops.stop_count;
}
BENCHMARK(BM_HostileChapterStart)->Unit(benchmark::kMillisecond)->UseRealTime();

// The back key from the second stop: the page runs again from its start, every record with it.
void BM_HostilePageBackStep(benchmark::State& state) {
    set_up();
    start_program();
    for (auto _ : state) {
        state.PauseTiming();
        press(platform::KEY_RIGHT);
        state.ResumeTiming();
        press(platform::KEY_LEFT);
    }
    report(state);
    state.counters["stop"] = g_movie_stops.stop_count;
}
BENCHMARK(BM_HostilePageBackStep)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
