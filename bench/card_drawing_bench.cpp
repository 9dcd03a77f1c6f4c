// Drawing cards onto the 5-5-5 off-screen picture: the mask and picture transfers of every card.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/app.h"
#include "platform/graphics.h"
#include "shell/path_resolver.h"
#include "table/card_decks.h"
#include "table/layout.h"

namespace {

void ensure_decks() {
    static bool ready = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "dealcraft_bench";
        static char* argv[] = {name, nullptr};
        platform::platform_init(argc, argv);
        // An empty working folder of its own: the built-in decks, without a crowded temporary folder
        // being searched for a "decks" folder on every load.
        const std::filesystem::path empty = std::filesystem::temp_directory_path() / "dealcraft_bench_empty";
        std::error_code ignored;
        std::filesystem::create_directories(empty, ignored);
        set_working_folder(empty);
        load_card_decks();
        return true;
    }();
    (void)ready;
}

void draw_hand(benchmark::State& state, bool big) {
    ensure_decks();
    g_layout.big_cards = big ? 1 : 0;
    g_cards = big ? CardMetrics{87, 120, 91} : CardMetrics{71, 96, 74};
    platform::Bitmap target(800, 525, platform::PixelFormat::Rgb555);
    platform::Canvas c(target);
    c.set_background_mode(platform::BackgroundMode::Transparent);
    const DeckBitmaps& d = g_deck_bitmaps;
    for (auto _ : state) {
        // Thirteen cards fanned, as one hand of the table.
        for (int i = 0; i < 13; ++i) {
            int suit = 1 + i / 4 % 4, rank = 14 - (i * 3) % 13;
            draw_card(c, d.face[1], d.face_mask[1], 100 + i * 12, 300, g_cards.card_width, g_cards.card_height,
                      deck_card_x(suit, rank), deck_card_y(suit, rank));
        }
        benchmark::DoNotOptimize(target.pixel(100, 300));
    }
    state.SetItemsProcessed(state.iterations() * 13);
}

void BM_DrawHandPlainSize(benchmark::State& state) { draw_hand(state, false); }
void BM_DrawHandEnlarged(benchmark::State& state) { draw_hand(state, true); }

// One step of a card's flight across the deal window's 5-5-5 picture: the rectangle it left is
// restored from the table as painted without it, the card is drawn at its new place, and the
// rectangle covering both places is copied to the true-colour picture shown on the screen.
void BM_CardFlightStep(benchmark::State& state) {
    ensure_decks();
    const bool big = state.range(0) != 0;
    g_layout.big_cards = big ? 1 : 0;
    g_cards = big ? CardMetrics{87, 120, 91} : CardMetrics{71, 96, 74};
    const int w = g_cards.card_width, h = g_cards.card_height;
    platform::Bitmap picture(800, 525, platform::PixelFormat::Rgb555), screen(800, 525);
    picture.fill(platform::rgb(0, 128, 0));
    const platform::Bitmap table = picture.clone();  // the table without the card in flight
    platform::Canvas c(picture), shown(screen);
    c.set_background_mode(platform::BackgroundMode::Transparent);
    const DeckBitmaps& d = g_deck_bitmaps;
    int step = 0, last_x = 100, last_y = 100;
    for (auto _ : state) {
        // Forty steps from the south hand to the middle of the table, then again.
        const int x = 100 + (step % 40) * 8, y = 380 - (step % 40) * 6;
        ++step;
        c.blit(last_x, last_y, w, h, table, last_x, last_y);
        draw_card(c, d.face[1], d.face_mask[1], x, y, w, h, deck_card_x(1, 12), deck_card_y(1, 12));
        const int left = std::min(x, last_x), top = std::min(y, last_y);
        const int right = std::max(x, last_x) + w, bottom = std::max(y, last_y) + h;
        shown.blit(left, top, right - left, bottom - top, picture, left, top);
        last_x = x;
        last_y = y;
        benchmark::DoNotOptimize(screen.pixel(x, y));
    }
}

void BM_LoadCardDecks(benchmark::State& state) {
    ensure_decks();
    for (auto _ : state) load_card_decks();
}

}  // namespace

BENCHMARK(BM_DrawHandPlainSize);
BENCHMARK(BM_DrawHandEnlarged);
BENCHMARK(BM_LoadCardDecks)->Unit(benchmark::kMillisecond);
// 0: cards of the plain size; 1: enlarged.
BENCHMARK(BM_CardFlightStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
