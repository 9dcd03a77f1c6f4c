// A card's flight across the running deal window, on the manual clock so that no pause between steps
// is measured: one step (the table put back where the card was, the card drawn at its new place, the
// area around it copied to the window) and a whole flight from the South hand to the trick.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "bench_platform.h"
#include "engine/auction.h"
#include "engine/deal_types.h"
#include "engine/document_state.h"
#include "engine/movie_table.h"
#include "engine/movie_records.h"
#include "engine/play_state.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "shell/app_main.h"
#include "base/path_resolver.h"
#include "base/user_profile.h"
#include "table/card_animation.h"
#include "table/deal_window.h"
#include "table/hands_view.h"
#include "table/layout.h"
#include "table/painter.h"

namespace {

platform::ManualClock g_bench_clock;

bool ensure_program() {
    static bool ready = [] {
        start_bench_platform();
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "dealcraft_bench_flight";
        std::error_code ignored;
        std::filesystem::create_directories(folder / "BOOKS", ignored);
        std::ofstream(folder / "BOOKS" / "BOOK.LIN", std::ios::binary) << "pg||\n";
        set_working_folder(folder);
        platform::set_clock(&g_bench_clock);
        platform::set_dialog_driver([](platform::Window* dialog, const std::string& name) {
            if (name == "Splash" || name == "About") platform::end_dialog(dialog, 1);
        });
        const int started = app_start();
        app_pump_messages();
        return started == 1 && platform::is_window(g_deal_window);
    }();
    return ready;
}

// South declares four spades, West to lead; the table is painted with animation on, no pause.
bool set_up_table(bool big) {
    if (!ensure_program()) return false;
    g_deal_window_state.page = 0;
    g_document.mode = DOC_LIN;
    g_display_options.pictures_of_cards = 1;
    g_play_settings.animate_cards = 1;
    g_play_settings.animation_speed = 0;
    g_layout.big_cards = big ? 1 : 0;
    g_cards = big ? CardMetrics{87, 120, 91} : CardMetrics{71, 96, 74};
    deal_cards_from_record("1SAKJ54HK3DA72CQ86,S86HQJT9DQJT8CAJ5,SQT3HA874DK95CK32,");
    make_calls_from_record("1SP2SP4SPPP");
    refresh_deal_window(1);
    app_pump_messages();
    return true;
}

// The spade ace from where South's hand shows it to South's place in the trick.
platform::Point flight_start() { return g_hands_view.card_last_drawn[SPADES][14]; }
platform::Point flight_target() {
    const TableFacts f = current_table_facts();
    const int position = seat_to_screen_pos(f, SOUTH);
    return platform::Point{played_card_pos(f, position, 0), played_card_pos(f, position, 1)};
}

// Steps of flights one after another; a new flight starts where the last one started.
void BM_CardFlightStep(benchmark::State& state) {
    if (!set_up_table(state.range(0) != 0)) {
        state.SkipWithError("the program did not start");
        return;
    }
    const platform::Point start = flight_start(), target = flight_target();
    const int bottom = platform::client_rect(g_deal_window).bottom - 1;
    g_card_in_motion = CardInMotion{SPADES, 14};
    g_card_flight.flying = 1;
    g_card_flight.card_move_type = MOVE_PLAYED_CARD;
    std::optional<CardFlightSteps> flight;
    long long flights = 0;
    for (auto _ : state) {
        if (!flight) {
            aim_card_flight(start, target, 3);
            g_card_flight.steps = 0;
            flight.emplace(g_deal_window, g_painter.paint_buffer, MOVE_PLAYED_CARD, g_cards.card_width,
                           g_cards.card_height, bottom);
            ++flights;
        }
        if (flight->step()) flight.reset();
    }
    flight.reset();
    g_card_flight = CardFlightState{};
    clear_card_in_motion();
    if (flights > 0) state.counters["steps_per_flight"] = static_cast<double>(state.iterations()) / flights;
}

// Whole flights through the flight engine, with the repaint of the table before the card leaves;
// "per_step" is the time of a flight divided by its steps.
void BM_CardFlightWhole(benchmark::State& state) {
    if (!set_up_table(state.range(0) != 0)) {
        state.SkipWithError("the program did not start");
        return;
    }
    const platform::Point start = flight_start();
    long long steps = 0;
    for (auto _ : state) {
        g_card_in_motion = CardInMotion{SPADES, 14};
        g_card_flight.home_x = start.x;
        g_card_flight.home_y = start.y;
        animate_card_move(MOVE_PLAYED_CARD);
        steps += g_card_flight.steps;
    }
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    state.counters["per_step"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

// 0: cards of the plain size; 1: enlarged.
BENCHMARK(BM_CardFlightStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardFlightWhole)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
