// A repaint of a lesson page full of hand and auction diagrams with an inline question open at its bottom:
// every repaint (each mouse move over the question box is one) lays all of it out again.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/document_state.h"
#include "engine/hotspots.h"
#include "lessons/lesson_page.h"
#include "lessons/lesson_page_state.h"
#include "lessons/text_styles.h"
#include "engine/movie_state.h"
#include "engine/page_state.h"
#include "lessons/questions.h"
#include "platform/app.h"
#include "base/app_state.h"
#include "base/card_decks.h"
#include "table/layout.h"

namespace {

std::string diagram(int n) {
    switch (n % 4) {
        case 0: return " ^@SAK32HKQ4DJ76CT98,SQJ9HJT95DAK2C765,ST87HA876DQ54CAK4@ North opens and South raises.\r\n";
        case 1: return " ^!-1HP3HP4HPPP@ The auction.\r\n";
        case 2: return " {^!S1N2C2S4S@}\r\n";
        default: return " ^@PSAKJ52HK3DA74C862@ The hand in pictures.\r\n";
    }
}

void BM_QuestionPageRepaint(benchmark::State& state) {
    static bool started = false;
    if (!started) {
        static int argc = 1;
        static char name[] = "question_page_bench";
        static char* argv[] = {name, nullptr};
        platform::platform_init(argc, argv);
        load_card_decks();
        started = true;
    }
    reset_lesson_page_state();
    reset_hotspot_table();
    reset_question_state();
    g_app.commentary_text = std::make_unique<char[]>(COMMENTARY_TEXT_SIZE);
    g_layout.line_height = 21;
    g_document.lesson_view = true;
    g_document.mode = DOC_LIN;
    g_movie_flags.full_height_text = 1;
    std::string text;
    for (int n = 0; n < state.range(0); ++n) text += diagram(n);
    std::memcpy(g_commentary_text(), text.data(), text.size());
    g_commentary_text()[text.size()] = 0;
    g_commentary.length = text.size();
    g_tag_argument = "*CWhich card do you lead?^^HQ^S84HQJT92DK95CAJ5";
    movie_pose_question();
    platform::Bitmap picture(800, 525, platform::PixelFormat::Rgb555);
    for (auto _ : state) {
        platform::Canvas c(picture);
        paint_lesson_page(100, c, nullptr, 0);
        benchmark::DoNotOptimize(g_question_hits.last_choice);
    }
    state.counters["diagrams"] = static_cast<double>(state.range(0));
}
// A page of a few diagrams, and a commentary that runs on with dozens (most of them below the page).
BENCHMARK(BM_QuestionPageRepaint)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
