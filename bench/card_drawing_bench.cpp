// Drawing cards onto the 5-5-5 off-screen picture: the mask and picture transfers of every card.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_platform.h"
#include "platform/graphics.h"
#include "base/path_resolver.h"
#include "base/card_decks.h"
#include "table/layout.h"

namespace {

void ensure_decks() {
    static bool ready = [] {
        start_bench_platform();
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

void BM_LoadCardDecks(benchmark::State& state) {
    ensure_decks();
    for (auto _ : state) load_card_decks();
}

}  // namespace

BENCHMARK(BM_DrawHandPlainSize);
BENCHMARK(BM_DrawHandEnlarged);
BENCHMARK(BM_LoadCardDecks)->Unit(benchmark::kMillisecond);
