#include "shell/aux_windows.h"

#include "engine/book_state.h"
#include "engine/movie_state.h"
#include "lessons/questions.h"
#include "lessons/shell_requests.h"
#include "platform/event_loop.h"
#include "problems/training.h"
#include "shell/commands.h"
#include "shell/keyboard.h"
#include "base/user_profile.h"
#include "table/deal_window.h"
#include "table/hands_view.h"
#include "lessons/movie_engine.h"

using namespace platform;



namespace {
constexpr int AUCTION_BOX_WIDTH = 240, AUCTION_BOX_HEIGHT = 180;
}

// Hooks for side windows that this program never shows.
void suit_windows_hook() {}
static void side_panel_hook() {}

void toggle_pictures_of_cards() {
    g_display_options.pictures_of_cards = -g_display_options.pictures_of_cards;
    reset_suit_orders();
    if (!is_window(g_deal_window)) return;
    suit_windows_hook();
    side_panel_hook();
    refresh_deal_window(1);
}

void destroy_aux_windows() {
    // Destroying the deal window ends the program (its destroy handler sees to that).
    if (g_training.current_deal < 0 && !g_book.open && is_window(g_deal_window)) destroy_window(g_deal_window);
    if (is_window(g_aux.auction_box)) destroy_window(g_aux.auction_box);
    close_question_box();
    if (is_window(g_aux.picture_panel)) destroy_window(g_aux.picture_panel);
    if (is_window(g_aux.annotation)) destroy_window(g_aux.annotation);
    g_aux.picture_panel = nullptr;
    g_aux.annotation = nullptr;
    refresh_deal_window(0);
}

void create_count_window() {
    if (is_window(g_aux.count_window) || !is_window(g_deal_window)) return;
    const Rect r = client_rect(g_deal_window);
    const int height = r.height() * 30 / 100;
    g_aux.count_window = create_window("Count Window", "Count", STYLE_CHILD | STYLE_CAPTION | STYLE_VISIBLE, 0,
                                       r.bottom - height, r.width(), height, g_deal_window, 0);
}

void create_auction_box() {
    // Only the contest shows the auction in a box of its own.
    if (!g_commands.contest_mode || is_window(g_aux.auction_box) || !is_window(g_deal_window)) return;
    g_aux.auction_box = create_window("Auct Dialog", "", STYLE_POPUP | STYLE_BORDER, 0, 0, AUCTION_BOX_WIDTH,
                                      AUCTION_BOX_HEIGHT, g_deal_window, 0);
    place_auction_window();
}

void rebuild_auction_box_for_rounds() {
    if (!is_window(g_aux.auction_box)) return;
    destroy_window(g_aux.auction_box);
    create_auction_box();
}

void install_auction_box_hooks() { g_auction_box_hooks.rebuild_auction_box = rebuild_auction_box_for_rounds; }

void place_auction_window() {
    if (!g_commands.contest_mode || !is_window(g_aux.auction_box) || !is_window(g_deal_window)) return;
    const Rect deal = window_rect(g_deal_window);
    const Rect box = window_rect(g_aux.auction_box);
    move_window(g_aux.auction_box, deal.right - box.width(), deal.top, box.width(), box.height(), true);
}

std::intptr_t auction_box_wnd_proc(Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    switch (msg) {
        case MSG_DESTROY:
            if (g_aux.auction_box == w) g_aux.auction_box = nullptr;
            for (auto*& cell : g_aux.auction_cells) cell = nullptr;
            return 0;
        case MSG_ERASEBKGND: {
            Canvas c = window_canvas(w);
            Rect r = client_rect(w);
            c.fill_rect(r, g_display_colors.brush[SLOT_AUCTION]);
            if (g_display_options.big_deal != 1) c.fill_rect(Rect{0, r.bottom - 1, r.right, r.bottom}, Color{0, 0, 0});
            return 1;
        }
        default:
            return default_window_proc(w, msg, wp, lp);
    }
}

std::intptr_t auction_call_wnd_proc(Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    if (msg == MSG_LBUTTONDOWN && is_window(g_aux.auction_box)) show_window(g_aux.auction_box, SHOW_NORMAL);
    if (msg == MSG_PAINT) {
        validate(w);
        return 0;
    }
    return default_window_proc(w, msg, wp, lp);
}

std::intptr_t count_wnd_proc(Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    if (msg == MSG_DESTROY && g_aux.count_window == w) g_aux.count_window = nullptr;
    if (msg == MSG_ERASEBKGND) {
        Canvas c = window_canvas(w);
        Rect r = client_rect(w);
        int third = r.width() / 3;
        c.fill_rect(Rect{0, 0, third, r.bottom}, g_display_colors.brush[SLOT_DEAL]);
        c.fill_rect(Rect{third, 0, 2 * third, r.bottom}, g_display_colors.brush[SLOT_HAND]);
        c.fill_rect(Rect{2 * third, 0, r.right, r.bottom}, g_display_colors.brush[SLOT_WHOS_TURN]);
        return 1;
    }
    return default_window_proc(w, msg, wp, lp);
}

std::intptr_t sub_window_proc(Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    return default_window_proc(w, msg, wp, lp);
}

std::intptr_t picture_window_proc(Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    if (msg == MSG_DESTROY && g_aux.picture_panel == w) g_aux.picture_panel = nullptr;
    return default_window_proc(w, msg, wp, lp);
}

std::intptr_t annotation_window_proc(Window*, unsigned msg, std::uintptr_t, std::intptr_t) {
    // Answers nothing, so a window of this class can never be made.
    return msg == MSG_CREATE ? -1 : 0;
}

std::intptr_t question_pane_proc(Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    switch (msg) {
        case MSG_KEYDOWN:
            if (is_window(g_deal_window)) dispatch_keydown(g_deal_window, static_cast<unsigned>(wp));
            return 0;
        case MSG_CHAR:
            if (is_window(g_deal_window)) dispatch_char(g_deal_window, static_cast<unsigned>(wp));
            return 0;
        case MSG_COMMAND:
            if (low_word(wp) == 1087) movie_continue();
            return 0;
        default:
            return default_window_proc(w, msg, wp, lp);
    }
}
