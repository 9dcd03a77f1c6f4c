// The movie engine's back step: a silent re-run of the whole movie from its start to the stop before.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/document_state.h"
#include "engine/lin_tags.h"
#include "engine/lin_scan.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/page_state.h"
#include "platform/app.h"
#include "base/app_state.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"
#include "lessons/navigation.h"

namespace {

// Sets both the number of pages generated and the stop the back step starts from, so the two can't
// drift apart.
constexpr int kStops = 1000;

// About 400 KB: a thousand pages of text, mark-up, styles, deal, auction and play records, each ended
// by a stop.
const std::string& generated_movie() {
    // Built on the first call and kept, so every caller gets the same text and no benchmark builds
    // it inside its timed loop after that.
    static const std::string movie = [] {
        std::string m = "mn|Generated lesson|ff|1Arial|fh|14|fb|17|fm|1|cr|1200|cg|150|cb|10|\r\n";
        const std::string words =
            "The declarer counts his winners and sees that the contract needs one more trick from the "
            "club suit, so he plays the ace and ruffs a club high before drawing trumps. ";
        for (int i = 1; i <= kStops; ++i) {
            std::string n = std::to_string(i);
            // A \x escape swallows every hex digit after it. Here a P and a space end the two
            // escapes; a word starting with A to F right after one would change the byte.
            m += "nt|`^\x01Page " + n + "`^\x05 " + words + "|cp|1|at|@S" + n + " and " + words +
                 "|md|3SAKQHAKQDAKQCAKQJ,,,|mb|1s|mb|p|pc|s2|hc|SAK|fp|1|pg||\r\n";
        }
        return m;
    }();
    return movie;
}

void set_up() {
    static bool done = false;
    if (done) return;
    done = true;
    // The last argument 0 keeps a platform already chosen in the environment. It must come before
    // platform_init, as Qt reads the variable when the application is created.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "movie_bench";
    static char* argv[] = {name, nullptr};
    platform::platform_init(argc, argv);
    g_app.document_text.reset(new char[DOCUMENT_TEXT_SIZE]);
    g_app.commentary_text.reset(new char[COMMENTARY_TEXT_SIZE]);
}

void open_generated_movie() {
    set_up();
    const std::string& m = generated_movie();
    // Clearing the document drops its name, length and mode, so all three are filled in again
    // below before the page is run.
    g_document = DocumentState{};
    g_document.name = "BOOKS\\BENCH.LIN";
    movie_reset();
    // The buffer must hold the whole movie and one more byte for the zero; raising kStops makes
    // the movie longer.
    std::memcpy(g_document_text(), m.data(), m.size());
    g_document_text()[m.size()] = '\0';
    g_document.length = m.size();
    g_document.mode = DOC_LIN;
    set_movie_single_page(m.size());
    movie_run_page(1);
}

// Each pass begins at stop 1000: the timed back step lands on 999, then an untimed continue
// returns to 1000 for the next pass.
void BM_BackStepFromLastStop(benchmark::State& state) {
    open_generated_movie();
    while (g_movie_stops.stop_count < kStops) movie_continue();
    for (auto _ : state) {
        nav_back();  // a silent re-run of the movie up to stop 999
        state.PauseTiming();
        // A step that lands elsewhere marks the benchmark as failed, so a shorter run can't pass
        // for a fast one.
        if (g_movie_stops.stop_count != kStops - 1) state.SkipWithError("the back step missed its stop");
        movie_continue();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(generated_movie().size()));
    state.counters["movie_kb"] = static_cast<double>(generated_movie().size()) / 1024.0;
}
BENCHMARK(BM_BackStepFromLastStop)->Unit(benchmark::kMillisecond);

void BM_ForwardStep(benchmark::State& state) {
    open_generated_movie();
    for (auto _ : state) {
        movie_continue();
        // A resume offset of 0 is taken as the end of the movie, which is then opened again with
        // the clock stopped.
        if (g_movie_stops.resume_offset == 0) {
            state.PauseTiming();
            open_generated_movie();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ForwardStep)->Unit(benchmark::kMicrosecond);

// The scan alone: every record of the movie found, nothing executed.
void BM_ScanOnly(benchmark::State& state) {
    const std::string& m = generated_movie();
    for (auto _ : state) {
        std::size_t pos = 0;
        int records = 0;
        LinRecord rec;
        // Each record gives the start of the next; the first result other than a tag ends the
        // pass.
        while (lin_next_record(m.data(), pos, m.size(), rec) == LIN_SCAN_TAG) {
            pos = rec.next;
            ++records;
        }
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(m.size()));
}
BENCHMARK(BM_ScanOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
