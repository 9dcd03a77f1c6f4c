// One paint of the card table onto the 5-5-5 off-screen picture: ground, title box, hands, the
// trick, the auction record and the panels, as the deal window's painter draws them.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_platform.h"
#include "engine/auction.h"
#include "engine/document_state.h"
#include "engine/movie_table.h"
#include "engine/table_records.h"
#include "engine/movie_records.h"
#include "engine/play_state.h"
#include "platform/graphics.h"
#include "base/fonts.h"
#include "base/language.h"
#include "base/path_resolver.h"
#include "base/user_profile.h"
#include "base/card_decks.h"
#include "table/hands_view.h"
#include "table/layout.h"
#include "table/table_panels.h"
#include "table/trick_view.h"

namespace {

// The work sits in the initialiser of a static, so it runs once for all three benchmarks. The
// working folder is set before the decks are loaded, since loading looks for a deck folder there.
void ensure_program() {
    static bool ready = [] {
        start_bench_platform();
        set_working_folder(std::filesystem::temp_directory_path());
        set_default_colors();
        apply_language_strings();
        create_table_fonts();
        load_card_decks();
        return true;
    }();
    (void)ready;
}

// South plays four spades; the first trick is on the table and the dummy is down.
void set_up_board(bool narration) {
    // Clears the play and auction left by an earlier benchmark before the records are run in
    // order: deal, calls, cards. Of the cards played, HQ is in the second hand listed and HA in
    // the third, while H2 is in none of the three and so falls to the fourth. The first hand has
    // yet to play, so the trick stays open at three cards.
    reset_play_state();
    reset_auction_state();
    g_document.mode = DOC_LIN;
    deal_cards_from_record("1SAKJ54HK3DA72CQ86,S86HQJT9DQJT8CAJ5,SQT3HA874DK95CK32,");
    set_vulnerability_from_record("N");
    add_heading_from_record("Lesson 3");
    make_calls_from_record("1SP2SP4SPPP");
    play_cards_from_record("HQHAH2");
    g_contract.dummy = 3;
    g_display_options.annotate_cards = narration ? 1 : -1;
}

// The order matters: the ground goes down first, since it would cover whatever was drawn before
// it, and the balloons go on last, over the rest. One set of facts serves the whole paint.
void paint_table(platform::Canvas& c) {
    const TableFacts f = current_table_facts();
    draw_table_ground(c, f);
    // Takes no canvas: it works out the auction record's layout ahead of draw_auction_record
    // below.
    layout_auction_record(f);
    draw_title_box(c, f);
    draw_dummy_columns(c, f);
    draw_hands(c, f);
    draw_quitted_tricks(c, f);
    draw_trick_display(c, 0, nullptr);
    draw_auction_record(c, f);
    draw_scroll_arrows(c, f);
    draw_tricks_panel(c, f);
    draw_message_panel(c, f);
    draw_speech_balloons(c, f);
}

void paint(benchmark::State& state, bool pictures, bool narration) {
    ensure_program();
    set_up_board(narration);
    // The option is 1 for on and -1 for off, not 0.
    g_display_options.pictures_of_cards = pictures ? 1 : -1;
    platform::Bitmap target(800, 525, platform::PixelFormat::Rgb555);
    for (auto _ : state) {
        platform::Canvas c(target);
        // Set in each pass because the canvas is new each time.
        c.set_background_mode(platform::BackgroundMode::Transparent);
        paint_table(c);
        benchmark::DoNotOptimize(target.pixel(400, 300));
    }
}

void BM_PaintTableInPlay(benchmark::State& state) { paint(state, true, false); }
void BM_PaintTableNarrated(benchmark::State& state) { paint(state, true, true); }
void BM_PaintTableTextDiagrams(benchmark::State& state) { paint(state, false, false); }

}  // namespace

BENCHMARK(BM_PaintTableInPlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintTableNarrated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintTableTextDiagrams)->Unit(benchmark::kMillisecond);
