/*
 * Makes, places, paints and tears down the small windows around the deal window, and holds their
 * window procedures. The handles live in g_aux: a create function fills one after checking that no
 * live window is there, and the destroy message of the auction box, count window and picture panel
 * empties it again. The count window and auction box also need a live deal window, which is their
 * parent or owner. Painting takes its colours from g_display_colors and its font from
 * g_table_fonts. The question pane paints nothing here; it passes keys to the deal window and
 * mouse events to the question code.
 */
#include "shell/aux_windows.h"

#include <algorithm>
#include <cctype>

#include "base/app_state.h"
#include "base/fonts.h"
#include "base/user_profile.h"
#include "engine/book_state.h"
#include "engine/document_state.h"
#include "engine/file_pack.h"
#include "engine/play_state.h"
#include "lessons/movie_engine.h"
#include "lessons/question_input.h"
#include "lessons/questions.h"
#include "lessons/shell_requests.h"
#include "platform/controls.h"
#include "platform/system.h"
#include "problems/training.h"
#include "shell/commands.h"
#include "shell/keyboard.h"
#include "table/hands_view.h"

using namespace platform;

namespace {
// Fixed outer size of the contest's auction box; place_auction_window reads the size back from the
// window, so these two numbers are used at creation only.
constexpr int AUCTION_BOX_WIDTH = 240, AUCTION_BOX_HEIGHT = 180;
}

// Hooks for side windows that this program never shows.
void suit_windows_hook() {}
static void side_panel_hook() {}

// The option holds 1 or -1, so a change of sign flips it. The suit orders are reset before the
// window test, so they follow the new setting even when no deal window is open to repaint.
void toggle_pictures_of_cards() {
    g_display_options.pictures_of_cards = -g_display_options.pictures_of_cards;
    reset_suit_orders();
    if (!is_window(g_deal_window)) return;
    suit_windows_hook();
    side_panel_hook();
    refresh_deal_window(1);
}

// The deal window is tested first, and only when no training deal is current and no book is open;
// callers must therefore set g_training.current_deal and g_book.open to their final values before
// calling.
void destroy_aux_windows() {
    // Destroying the deal window ends the program (its destroy handler sees to that).
    if (g_training.current_deal < 0 && !g_book.open && is_window(g_deal_window)) destroy_window(g_deal_window);
    // No handle is cleared here because the box's own destroy message does it; the picture and
    // annotation handles are cleared by hand below.
    if (is_window(g_aux.auction_box)) destroy_window(g_aux.auction_box);
    close_question_box();
    if (is_window(g_aux.picture_panel)) destroy_window(g_aux.picture_panel);
    if (is_window(g_aux.annotation)) destroy_window(g_aux.annotation);
    g_aux.picture_panel = nullptr;
    g_aux.annotation = nullptr;
    refresh_deal_window(0);
}

// Does nothing when the window already exists or there is no deal window. With a client area 500
// high the window is 150 high and starts at 350, across the full width.
void create_count_window() {
    if (is_window(g_aux.count_window) || !is_window(g_deal_window)) return;
    const Rect r = client_rect(g_deal_window);
    const int height = r.height() * 30 / 100;
    g_aux.count_window = create_window("Count Window", "Count", STYLE_CHILD | STYLE_CAPTION | STYLE_VISIBLE, 0,
                                       r.bottom - height, r.width(), height, g_deal_window, 0);
    if (!is_window(g_aux.count_window)) return;
    // The owner-drawn list: a quarter in from the left, half the width, a third of the height, in the
    // middle third; three items show.
    const Rect c = client_rect(g_aux.count_window);
    // With a client area 120 high the list is 40 high and starts at 40, and an item is 40 / 3 = 13
    // high. The lower limit of 1 keeps the item height from becoming zero in a very low window.
    const int list_height = c.height() / 3;
    Window* list = create_list_box(g_aux.count_window, COUNT_LIST_ID, c.width() / 4, list_height, c.width() / 2,
                                   list_height, std::max(1, list_height / 3));
    if (list) set_control_font(list, g_table_fonts.call);
}

void create_auction_box() {
    // Only the contest shows the auction in a box of its own.
    if (!g_commands.contest_mode || is_window(g_aux.auction_box) || !is_window(g_deal_window)) return;
    // The style has no visible flag, so the box stays hidden until it is shown by a command. It is
    // made at 0,0 and moved to its place straight after.
    g_aux.auction_box = create_window("Auct Dialog", "", STYLE_POPUP | STYLE_BORDER, 0, 0, AUCTION_BOX_WIDTH,
                                      AUCTION_BOX_HEIGHT, g_deal_window, 0);
    place_auction_window();
}

void rebuild_auction_box_in_shell() {
    if (!is_window(g_aux.auction_box)) return;
    // Destroying comes first: its message empties g_aux.auction_box, and create_auction_box
    // refuses to work while a live box is there. Outside the contest the old box goes and no new
    // one comes.
    destroy_window(g_aux.auction_box);
    create_auction_box();
}

// Must run before other code uses the hook; it lets that code ask for a new box without calling
// the shell directly.
void install_auction_box_hooks() { g_auction_box_hooks.rebuild_auction_box = rebuild_auction_box_in_shell; }

void place_auction_window() {
    if (!g_commands.contest_mode || !is_window(g_aux.auction_box) || !is_window(g_deal_window)) return;
    const Rect deal = window_rect(g_deal_window);
    const Rect box = window_rect(g_aux.auction_box);
    // The right edges line up: with the deal window's right edge at 1000 and a box 240 wide, the
    // box starts at 760. Both rectangles are window rectangles, and the box keeps its size.
    move_window(g_aux.auction_box, deal.right - box.width(), deal.top, box.width(), box.height(), true);
}

std::intptr_t auction_box_wnd_proc(Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    switch (msg) {
        case MSG_DESTROY:
            // The handle is cleared only if it still names this window, so a late message from an
            // old box cannot wipe the handle of a newer one. The cell pointers are dropped with
            // it, so none outlives the box.
            if (g_aux.auction_box == w) g_aux.auction_box = nullptr;
            for (auto*& cell : g_aux.auction_cells) cell = nullptr;
            return 0;
        case MSG_LBUTTONDOWN:
            bring_window_to_top(w);
            return 0;
        case MSG_ERASEBKGND: {
            Canvas c = window_canvas(w);
            Rect r = client_rect(w);
            c.fill_rect(r, g_display_colors.brush[SLOT_AUCTION]);
            // A black line one pixel high closes the box at the bottom, except when the big deal
            // option is on. The 1 returned reports the background as painted.
            if (g_display_options.big_deal != 1) c.fill_rect(Rect{0, r.bottom - 1, r.right, r.bottom}, Color{0, 0, 0});
            return 1;
        }
        default:
            return default_window_proc(w, msg, wp, lp);
    }
}

void auction_cell_place(unsigned id, int* round, int* seat) {
    // Id 1034 gives cell 34, so round 3 and seat 4; id 34 gives the same. The test is strictly
    // above 1000, so id 1000 itself is not reduced. Either result pointer may be null when the
    // caller does not need it.
    const unsigned cell = id > 1000 ? id - 1000 : id;
    if (round) *round = static_cast<int>(cell / 10);
    if (seat) *seat = static_cast<int>(cell % 10);
}

std::intptr_t auction_call_wnd_proc(Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    // A click on a call raises the whole box and then still goes on to the default handling.
    if (msg == MSG_LBUTTONDOWN && is_window(g_aux.auction_box)) bring_window_to_top(g_aux.auction_box);
    if (msg == MSG_PAINT) {
        // The paint request is marked as done without any drawing.
        validate(w);
        return 0;
    }
    return default_window_proc(w, msg, wp, lp);
}

std::intptr_t count_wnd_proc(Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    // There is no return here: after the handle is cleared the message still reaches the default
    // procedure.
    if (msg == MSG_DESTROY && g_aux.count_window == w) g_aux.count_window = nullptr;
    if (msg == MSG_DRAWITEM) {
        // The list's items on the "Hand" colour, the selected one on "Who's turn".
        auto* d = reinterpret_cast<DrawItem*>(lp);
        // Items of other controls, or with no canvas to draw on, are answered with 0 as not drawn.
        if (!d || !d->canvas || d->control_id != COUNT_LIST_ID) return 0;
        d->canvas->fill_rect(d->rect, g_display_colors.brush[d->selected ? SLOT_WHOS_TURN : SLOT_HAND]);
        d->canvas->select_font(g_table_fonts.call);
        d->canvas->set_background_mode(BackgroundMode::Transparent);
        d->canvas->set_text_color(Color{0, 0, 0});
        d->canvas->text_out(d->rect.left + 4, d->rect.top, d->text);
        return 1;
    }
    if (msg == MSG_LBUTTONDOWN) {
        bring_window_to_top(w);
        return 0;
    }
    if (msg == MSG_ERASEBKGND) {
        Canvas c = window_canvas(w);
        Rect r = client_rect(w);
        // Three upright strips in the deal, hand and turn colours. At width 100 a third is 33, so
        // they cover 0 to 33, 33 to 66 and 66 to 100; the last one runs to the edge and takes up
        // the rounding.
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

Window* create_picture_window(const char* code) {
    const Bitmap& picture = g_bitmap_slots.general;
    // The letters are tested in order, so an empty or one-letter code ends the test before
    // anything beyond its terminator is read. A panel already open also gives null.
    if (is_window(g_aux.picture_panel) || !picture.valid() || !code || !code[0] || !code[1]) return nullptr;
    const Size screen = screen_size();
    const char vertical = static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
    const char side = static_cast<char>(std::toupper(static_cast<unsigned char>(code[1])));
    if ((vertical != 'T' && vertical != 'B') || (side != 'L' && side != 'R')) return nullptr;
    const int w = picture.width(), h = picture.height();
    // On a 1600 by 1200 screen a 200 by 100 picture with code BR lands at x = 1600 - 100 - 200 =
    // 1300 and y = 1200 - 150 - 100 = 950; with TL it lands at 100, 75.
    const int y = vertical == 'T' ? screen.cy / 16 : screen.cy - screen.cy / 8 - h;
    const int x = side == 'L' ? screen.cx / 16 : screen.cx - screen.cx / 16 - w;
    g_aux.picture_panel = create_window("ZORP Window", "", STYLE_POPUP | STYLE_VISIBLE, x, y, w, h, nullptr, 0);
    // Its place, kept in the window: the panel cannot be moved from it.
    if (g_aux.picture_panel) set_window_data(g_aux.picture_panel, pack_point(x, y));
    return g_aux.picture_panel;
}

std::intptr_t picture_window_proc(Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    switch (msg) {
        case MSG_PAINT: {
            PaintContext pc;
            Canvas c = begin_paint(w, pc);
            const Bitmap& picture = g_bitmap_slots.general;
            if (picture.valid()) c.blit(0, 0, picture.width(), picture.height(), picture, 0, 0);
            end_paint(w, pc);
            return 0;
        }
        case MSG_MOVE: {
            // Moved by the window manager: back to its place.
            const Rect r = window_rect(w);
            const int x = point_x(window_data(w)), y = point_y(window_data(w));
            // The comparison matters because the move made here can bring another move message;
            // that one finds the window in place and stops.
            if (r.left != x || r.top != y) move_window(w, x, y, r.width(), r.height(), false);
            return 0;
        }
        case MSG_DESTROY:
            if (g_aux.picture_panel == w) g_aux.picture_panel = nullptr;
            // With the slot empty, create_picture_window returns null until another picture is
            // loaded into it.
            g_bitmap_slots.general = Bitmap();  // the panel's picture goes with it
            return 0;
        default:
            return default_window_proc(w, msg, wp, lp);
    }
}

void update_digit_indicator() {
    const char* text = g_document_text();
    // The length must be at least 105 for index 104 to lie inside the text. A '7' gives 7; the
    // digit '0', another character and a missing text all give 0.
    const char b = text && g_document.length > 104 ? text[104] : 0;
    g_aux.digit_indicator = b >= '0' && b <= '9' ? b - '0' : 0;
}

void toggle_side_windows() {
    Window* const windows[] = {g_aux.auction_box, g_aux.count_window, g_aux.picture_panel};
    bool shown = false;
    // The state is settled over all three windows before any is changed, so a mixed set becomes
    // hidden as a whole instead of each window flipping on its own.
    for (Window* w : windows) shown = shown || is_visible(w);
    for (Window* w : windows)
        if (is_window(w)) show_window(w, shown ? SHOW_HIDE : SHOW_NORMAL);
}

int compute_card_layout(int hand_width, int card_width, int cards, int offsets[13]) {
    cards = std::clamp(cards, 0, 13);
    // Spreads the cards so that the last one ends within the hand: width 400, card 100 and 13
    // cards give 300 / 12 = 25, with offsets 0 to 300. One card, or a card wider than the hand,
    // gives step 0. Rounding down can leave a few pixels free at the right.
    const int step = cards > 1 ? std::max(0, hand_width - card_width) / (cards - 1) : 0;
    for (int i = 0; i < 13; ++i) offsets[i] = i < cards ? i * step : 0;
    return step;
}

void destroy_side_windows() {
    // The loop runs over copies of the handles, so destroy messages that clear g_aux on the way do
    // not disturb it.
    for (Window* w : {g_aux.auction_box, g_aux.count_window, g_aux.picture_panel, g_aux.annotation})
        if (is_window(w)) destroy_window(w);
    g_aux.auction_box = g_aux.count_window = g_aux.picture_panel = g_aux.annotation = nullptr;
}

int is_card_button_allowed(int suit, int rank) {
    const int seat = g_play.seat_on_play;
    // These limits come before the table lookups because suit, rank and seat are used as indexes.
    if (suit < 1 || suit > 4 || rank < 2 || rank > 14 || seat < 1 || seat > 4) return 0;
    if (g_deal.card_owner[suit][rank] != seat) return 0;
    const int p = g_play.trick_position, t = g_play.trick_number;
    // The first card of a trick is free, and so is a card when the position or trick number is out
    // of range.
    if (p <= 1 || p > 4 || t < 1 || t > 13) return 1;
    const int led = g_play.trick_suit_led[t];
    // Following suit: if suit 2 was led and the seat still holds a card of it, a card of suit 3
    // gives 0; once the seat has none left it gives 1. A led suit outside 1 to 4 sets no limit.
    return led == suit || led < 1 || led > 4 || g_deal.suit_length[seat][led] == 0 ? 1 : 0;
}

std::intptr_t annotation_window_proc(Window*, unsigned msg, std::uintptr_t, std::intptr_t) {
    // Answers nothing, so a window of this class can never be made.
    return msg == MSG_CREATE ? -1 : 0;
}

std::intptr_t question_pane_proc(Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    switch (msg) {
        case MSG_KEYDOWN:
            // The pane handles no keys itself; they act as if typed in the deal window, and are
            // dropped when there is none.
            if (is_window(g_deal_window)) dispatch_keydown(g_deal_window, static_cast<unsigned>(wp));
            return 0;
        case MSG_CHAR:
            if (is_window(g_deal_window)) dispatch_char(g_deal_window, static_cast<unsigned>(wp));
            return 0;
        case MSG_LBUTTONDOWN:
        // A double click counts as another press, so the second of two quick clicks is not lost.
        case MSG_LBUTTONDBLCLK:
            question_mouse_down(point_x(lp), point_y(lp));
            return 0;
        case MSG_LBUTTONUP:
            question_mouse_up(point_x(lp), point_y(lp));
            return 0;
        case MSG_MOUSEMOVE:
            question_mouse_move(point_x(lp), point_y(lp));
            return 0;
        case MSG_COMMAND:
            switch (low_word(wp)) {
                // The pane's command ids are not the values passed on: command 100 sends
                // QUESTION_BOX_NEXT, which is 101, and command 101 sends QUESTION_BOX_PREVIOUS,
                // which is 103.
                case 100: question_box_command(QUESTION_BOX_NEXT); break;
                case 101: question_box_command(QUESTION_BOX_PREVIOUS); break;
                case 104: question_pane_hook(); break;
                case 1087: movie_continue(); break;
                default: break;
            }
            return 0;
        default:
            return default_window_proc(w, msg, wp, lp);
    }
}

void question_pane_hook() {}
