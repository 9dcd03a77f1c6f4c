// Card flights caught half-way, as the window shows them between two steps.
#include "screens/flight_screens.h"

#include "screens/table_screens.h"

#include <cmath>
#include <cstdio>

#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/card_play.h"
#include "engine/document_state.h"
#include "engine/movie_table.h"
#include "engine/movie_records.h"
#include "engine/play_state.h"
#include "engine/movie_state.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "shell/app_main.h"
#include "table/card_animation.h"
#include "table/deal_window.h"
#include "table/trick_view.h"

namespace {

// Passes time on to the manual clock and keeps the window as it stands half-way through the first
// flight of the kind asked for.
class HalfWayClock final : public platform::Clock {
public:
    explicit HalfWayClock(platform::Clock& base) : base_(base) {}
    std::uint64_t now_ms() override { return base_.now_ms(); }
    void sleep_ms(std::uint32_t ms) override {
        base_.sleep_ms(ms);
        const CardFlightState& f = g_card_flight;
        if (f.flying != 1 || f.card_move_type != wanted || frame.valid()) return;
        if (f.steps == 1) {
            const double dx = f.target_x - (f.x - f.step_x), dy = f.target_y - (f.y - f.step_y);
            const double step = std::max(std::fabs(f.step_x), std::fabs(f.step_y));
            half = step > 0 ? static_cast<int>(std::hypot(dx, dy) / step / 2) : 1;
        }
        if (f.steps >= std::max(half, 1)) frame = platform::grab_window(g_deal_window);
    }
    bool is_manual() const override { return base_.is_manual(); }

    int wanted = MOVE_NONE;
    int half = 1;
    platform::Bitmap frame;

private:
    platform::Clock& base_;
};

void save_frame(HalfWayClock& clock, const std::string& dir, const std::string& name, int& failures) {
    const std::string path = dir + "/" + name + ".png";
    if (!clock.frame.valid() || !clock.frame.save_png(path)) {
        std::fprintf(stderr, "screens: no half-way frame for %s\n", path.c_str());
        ++failures;
    } else {
        std::printf("screens: wrote %s (%dx%d)\n", path.c_str(), clock.frame.width(), clock.frame.height());
    }
    clock.frame = platform::Bitmap();
    clock.wanted = MOVE_NONE;
}

}  // namespace

void render_flight_screens(const std::string& dir, int& failures) {
    platform::Clock& base = platform::clock();
    HalfWayClock clock(base);
    platform::set_clock(&clock);
    platform::show_window(g_deal_window, platform::SHOW_RESTORE);
    app_pump_messages();
    deal_board("", "");
    make_calls_from_record("1SP2SP4SPPP");
    refresh_deal_window(1);
    app_pump_messages();

    // North's ace on its way to the trick after West's queen.
    play_cards_from_record("HQ");
    clock.wanted = MOVE_PLAYED_CARD;
    play_cards_from_record("HA");
    save_frame(clock, dir, "flight_played_card_half_way", failures);

    // The finished trick, won by North, on its way into the strip.
    play_cards_from_record("H2H3");
    clock.wanted = MOVE_TRICK_UPRIGHT;
    gather();
    save_frame(clock, dir, "flight_trick_gathered_half_way", failures);

    // Taking back over the trick: it comes out of the strip, then South's three goes home.
    clock.wanted = MOVE_CARD_BACK;
    undo_last_card();
    save_frame(clock, dir, "flight_take_back_half_way", failures);

    platform::set_clock(&base);
    app_pump_messages();
}
