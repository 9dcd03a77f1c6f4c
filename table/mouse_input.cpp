#include "table/mouse_input.h"

#include <algorithm>

#include "base/command_state.h"
#include "base/user_profile.h"
#include "engine/auction.h"
#include "engine/book_state.h"
#include "engine/deal_types.h"
#include "engine/document_state.h"
#include "engine/hotspots.h"
#include "engine/movie_table.h"
#include "engine/play_state.h"
#include "lessons/contents_page.h"
#include "lessons/hotspot_tooltip.h"
#include "lessons/links.h"
#include "lessons/question_input.h"
#include "lessons/questions.h"
#include "platform/event_loop.h"
#include "table/bidding_box.h"
#include "table/card_animation.h"
#include "table/deal_window.h"
#include "table/hands_view.h"
#include "table/layout.h"
#include "table/movie_view.h"
#include "table/table_panels.h"
#include "table/trick_view.h"

MouseInputState g_mouse_input;
void reset_mouse_input_state() { g_mouse_input = MouseInputState{}; }

namespace {

// Hover targets that make a hotspot pressable: a file, a web address or a deal record.
constexpr int TARGET_FILE = 9998;
constexpr int TARGET_WEB = 9999;
constexpr int TARGET_DEAL_RECORD = 10000;
constexpr int TARGET_PRESSABLE = 9996;

bool hotspot_index_valid(int i) { return i >= 0 && i < HOTSPOT_MAX && i <= g_hotspots.last_index; }

// A hotspot that wraps to the next line holds the point on the tail of its first line or the head of
// its second; any other hotspot by its recorded line areas.
bool hotspot_holds(platform::Window* w, int i, platform::Point p) {
    if (!hotspot_index_valid(i)) return false;
    const platform::Rect r = g_hotspots.rect[i];
    if (r.right < r.left) {
        const int client_right = platform::client_rect(w).right;
        const int middle = r.top + r.height() / 2;
        const platform::Rect first{r.left, r.top, client_right - 5, middle};
        const platform::Rect second{5, middle, r.right, r.bottom};
        return first.contains(p) || second.contains(p);
    }
    return hotspot_at(g_hotspots, p) == i;
}

int hotspot_under(platform::Window* w, platform::Point p) {
    const int last = g_hotspots.last_index < HOTSPOT_MAX ? g_hotspots.last_index : HOTSPOT_MAX - 1;
    for (int i = 0; i <= last; ++i)
        if (hotspot_holds(w, i, p)) return i;
    return -1;
}

void hover_hotspots(platform::Window* w, platform::Point p) {
    HotspotTable& h = g_hotspots;
    if (g_trick_review.reviewed_trick >= 0) return;
    int now = -1;
    if (h.pressed >= 0) {
        if (hotspot_holds(w, h.pressed, p)) now = h.pressed;
    } else {
        now = hotspot_under(w, p);
    }
    if (now == h.hovered) return;
    h.hovered = now;
    if (now < 0) {
        h.hover_target = -1;
        // A pressed hotspot keeps the mouse, so that its release comes here wherever it is.
        if (h.pressed < 0) release_mouse_capture();
    } else {
        const int kind = h.kind[now];
        if (kind == 'B')
            lookup_topic_link(0);
        else if (kind == 'H' || kind == 'W')
            h.hover_target = TARGET_WEB;
        else if (kind == 'F')
            h.hover_target = TARGET_FILE;
        else
            h.hover_target = TARGET_DEAL_RECORD;
        capture_mouse(w);
    }
    platform::invalidate(w, nullptr, false);
}

// A press inside the hovered hotspot; a glossary topic only shows its tooltip.
bool press_hotspot(platform::Window* w, platform::Point p) {
    HotspotTable& h = g_hotspots;
    if (h.hovered < 0 || h.hover_target < TARGET_PRESSABLE || !hotspot_holds(w, h.hovered, p)) return false;
    h.pressed = h.hovered;
    platform::invalidate(w, nullptr, false);
    return true;
}

// The release of a pressed hotspot; a click (the release inside it) follows its link.
void release_hotspot(platform::Window* w, platform::Point p) {
    HotspotTable& h = g_hotspots;
    const int pressed = h.pressed;
    const bool inside = hotspot_holds(w, pressed, p);
    const int kind = hotspot_index_valid(pressed) ? h.kind[pressed] : 0;
    h.pressed = -1;
    finish_trick_pause();
    platform::invalidate(w, nullptr, false);
    release_mouse_capture();
    if (!inside) {
        h.hovered = -1;
        h.hover_target = -1;
        return;
    }
    // The link actions read the hotspot from the hover.
    h.hovered = pressed;
    if (kind == 'G')
        goto_deal_record();
    else if (kind == 'F')
        open_linked_text();
    else
        open_web_link();
    h.hovered = -1;
    h.hover_target = -1;
}

// Cards: the cursor follows the pointer over the hand on turn, a press on the cursor card marks it,
// and the release on it plays it.
bool problem_decided() {
    return g_document.mode == DOC_PROBLEM && (g_play.contract_made || g_play.contract_defeated);
}
// The bidding box drawn on the table; inside an inline question the question passes it the mouse.
bool bidding_box_on_table() { return g_bidding_box.open && !question_set_open(); }

bool trick_in_progress() { return g_play.trick_position >= 2 && g_play.trick_position <= 4; }

bool card_play_now() {
    if (g_document.mode == DOC_PROBLEM) return !problem_decided();
    return g_document.mode == DOC_LIN && (g_document.bid_along || g_movie_table.play_flow != 0) &&
           (auction_over() || g_play.cards_played > 0);
}

bool card_rect_holds(int suit, int rank, platform::Point p) {
    return is_suit(suit) && is_rank(rank) && g_hands_view.card_rect[suit][rank].contains(p);
}

// The cursor card is drawn lifted, 10 pixels up in a hand and 10 to the left in the dummy's
// columns, and at full size over its neighbours; its hit rectangle is only the visible strip. The
// repaint covers the whole card both at rest and lifted, so neither place keeps a stale part.
void repaint_card(platform::Window* w, int suit, int rank) {
    if (!is_suit(suit) || !is_rank(rank)) return;
    platform::Rect r = g_hands_view.card_rect[suit][rank];
    if (r.empty()) return;
    const platform::Point at = g_hands_view.card_last_drawn[suit][rank];
    constexpr int lift = 10;
    const platform::Rect whole{at.x - lift, at.y - lift, at.x + g_cards.card_width, at.y + g_cards.card_height};
    r = platform::rect_union(r, whole);
    platform::invalidate(w, &r, false);
}

void select_card_at(platform::Window* w, platform::Point p, bool real_press) {
    if (g_document.mode == DOC_LIN && !g_document.bid_along && g_movie_table.play_flow == 0) return;
    if (problem_decided()) return;
    const int seat = g_play.seat_on_play;
    if (!is_seat(seat)) return;
    int first = 1, last = 4;
    const int led = g_play.trick_number <= 13 ? g_play.trick_suit_led[g_play.trick_number] : 0;
    if (trick_in_progress() && is_suit(led) && g_deal.suit_length[seat][led] > 0) first = last = led;
    int found_suit = 0, found_rank = 0;
    for (int suit = first; suit <= last && !found_suit; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
            if (g_deal.card_owner[suit][rank] == seat && card_rect_holds(suit, rank, p)) {
                found_suit = suit;
                found_rank = rank;
                break;
            }
    const int old_suit = g_play.selected_suit, old_rank = g_play.selected_rank;
    if (found_suit) {
        if (!auction_over() || g_hand_shown[seat] != HAND_FACE_UP) return;
        if (real_press && found_suit == old_suit && found_rank == old_rank) {
            g_hands_view.press_mark = 1;
            g_play.card_under_mouse_highlighted = 1;
        }
        g_play.selected_suit = found_suit;
        g_play.selected_rank = found_rank;
    } else if (!card_rect_holds(old_suit, old_rank, p)) {
        g_play.selected_rank = NO_RANK;
    }
    if (old_suit != g_play.selected_suit || old_rank != g_play.selected_rank) {
        repaint_card(w, old_suit, old_rank);
        repaint_card(w, g_play.selected_suit, g_play.selected_rank);
    }
}

// A call completed in the box enters the auction as a record's call does, recorded as the user's.
void apply_built_call() {
    const int level = g_auction.entry_level, kind = g_auction.entry_strain;
    const bool complete =
        level == 0 ? kind >= CALL_PASS && kind <= CALL_REDOUBLE : level >= 1 && level <= 7 && kind >= 0 && kind <= 4;
    if (!complete) return;
    const int index = g_call_list.applied;
    if (index < 0 || index >= CALL_LIST_SIZE) return;
    g_call_list.calls[index] = call_code(level, kind);
    g_call_list.count = index + 1;
    g_played_cards.recording = true;
    next_auction_call();
}

// Leading without pictures with played cards hidden, right after a trick pause: when the leader
// played a higher card of the suit to that trick, it has gone from the hand's line and the cards
// after it have moved up by one, so the card is hit where it stood as well.
platform::Rect card_target(int suit, int rank, bool pause_was_running) {
    platform::Rect r = g_hands_view.card_rect[suit][rank];
    // The trick just ended: still on the table while its pause runs, gathered once it has ended.
    const bool shown = g_play.trick_position == 5;
    const int trick = shown ? g_play.trick_number : g_play.trick_number - 1;
    if (g_display_options.pictures_of_cards == 1 || (g_play.trick_position != 1 && !shown) || trick < 1 ||
        trick > 13 || !pause_was_running || g_display_options.show_played_cards == 1)
        return r;
    for (int position = 1; position <= 4; ++position) {
        const PlayRecordEntry& e = g_play_record.entry[trick][position];
        if (e.seat == g_play.seat_on_play && e.suit == suit && e.rank > rank) {
            r.right += r.width();
            break;
        }
    }
    return r;
}

// The release of a press on the table: a click on the marked cursor card plays it.
void release_on_table(platform::Window* w, platform::Point p, bool pause_was_running) {
    g_mouse_input.press_in_progress = false;
    release_mouse_capture();
    if (problem_decided() && !trick_in_progress()) return;
    if (bidding_box_on_table()) {
        if (bidding_box_release_in_table(p.x, p.y)) apply_built_call();
        return;
    }
    const int suit = g_play.selected_suit, rank = g_play.selected_rank;
    if (g_hands_view.press_mark == 1 && is_suit(suit) && is_rank(rank) &&
        card_target(suit, rank, pause_was_running).contains(p)) {
        g_played_cards.recording = true;
        play_selected_card();
    }
    g_hands_view.press_mark = 0;
    g_play.card_under_mouse_highlighted = 0;
    clear_card_in_motion();
    if (card_play_now()) select_card_at(w, p, false);
}

// A past trick under the pointer is shown again in the trick area, card by card with animation on.
void hover_past_tricks(platform::Window* w, platform::Point p) {
    if (g_mouse_input.press_in_progress || movie_full_height_text()) return;
    int now = -1;
    int complete = std::min(g_play.trick_number - 1, 13);
    if (g_display_options.pictures_of_cards == 1) {
        // The trick on its way to or from the strip is not there to review yet.
        if (trick_flight_running()) --complete;
        for (int t = 1; t <= complete; ++t)
            if (g_trick_review.quitted_trick_rect[t - 1].contains(p)) now = t - 1;
    } else {
        // Without pictures the strip is one box that stands for the previous trick.
        for (int t = 1; t <= complete && now < 0; ++t)
            if (g_trick_review.quitted_trick_rect[t - 1].contains(p)) now = complete - 1;
    }
    if (now == g_trick_review.reviewed_trick) return;
    g_trick_review.reviewed_trick = now;
    if (now < 0) {
        platform::kill_timer(w, TIMER_TRICK_REVIEW);
        release_mouse_capture();
    } else {
        if (g_play_settings.animate_cards == 1) {
            g_deal_window_state.trick_review_counter = 1;
            platform::set_timer(w, TIMER_TRICK_REVIEW, 500);
        } else {
            platform::kill_timer(w, TIMER_TRICK_REVIEW);
            g_deal_window_state.trick_review_counter = 4;
        }
        capture_mouse(w);
    }
    platform::invalidate(w, nullptr, false);
}

// The auction record's scroll arrows: only a drawn arrow is hot; while one is pressed only it counts.
bool arrow_holds(int i, platform::Point p) {
    return i >= 0 && i < 4 && g_table_panels.scroll_arrow_shown[i] && g_table_panels.scroll_arrow_rect[i].contains(p);
}

void repaint_arrow(platform::Window* w, int i) {
    if (i < 0 || i >= 4) return;
    const platform::Rect r = g_table_panels.scroll_arrow_rect[i];
    if (!r.empty()) platform::invalidate(w, &r, false);
}

void hover_arrows(platform::Window* w, platform::Point p) {
    if (movie_full_height_text()) return;
    TablePanelsState& s = g_table_panels;
    int now = -1;
    if (s.pressed_arrow >= 0) {
        if (arrow_holds(s.pressed_arrow, p)) now = s.pressed_arrow;
    } else {
        for (int i = 0; i < 4 && now < 0; ++i)
            if (arrow_holds(i, p)) now = i;
    }
    if (now == s.hovered_arrow) return;
    const int old = s.hovered_arrow;
    s.hovered_arrow = now;
    repaint_arrow(w, old);
    repaint_arrow(w, now);
    platform::update_window(w);
}

bool press_arrow(platform::Window* w, platform::Point p) {
    TablePanelsState& s = g_table_panels;
    if (!arrow_holds(s.hovered_arrow, p)) return false;
    s.pressed_arrow = s.hovered_arrow;
    g_mouse_input.press_in_progress = true;
    capture_mouse(w);
    repaint_arrow(w, s.pressed_arrow);
    return true;
}

// The release of a pressed arrow; inside it the record moves by one row.
void release_arrow(platform::Window* w, platform::Point p) {
    TablePanelsState& s = g_table_panels;
    const int pressed = s.pressed_arrow;
    s.pressed_arrow = -1;
    g_mouse_input.press_in_progress = false;
    release_mouse_capture();
    repaint_arrow(w, pressed);
    if (!arrow_holds(pressed, p)) return;
    // Only the auction record's pair is ever drawn.
    int& first = g_layout.auction_first_row_shown;
    const int before = first;
    if (pressed == 0 && first > 1) --first;
    if (pressed == 1) ++first;
    if (first != before) platform::invalidate(w, nullptr, false);
}

// The record's cells are recorded by the auction's own row and column, whatever the rotation.
void hover_annotated_call(platform::Window* w, platform::Point p) {
    TablePanelsState& s = g_table_panels;
    int now = 0;
    for (int row = 1; row <= 10 && now == 0; ++row)
        for (int column = 1; column <= 4; ++column)
            if (s.auction_cell_rect[row][column].contains(p) && !g_auction.call_notes[row][column].empty()) {
                now = row * 20 + column;
                break;
            }
    if (now == s.hovered_call) return;
    s.hovered_call = now;
    platform::invalidate(w, nullptr, false);
}

// In a record outside a book, with no entry of the user's own, a seat's name shows or hides its hand.
bool toggle_hand_at(platform::Window* w, platform::Point p) {
    if (g_document.mode != DOC_LIN || g_book.open || g_commands.user_entry_mode != 0 || g_movie_table.play_flow != 0)
        return false;
    for (int position = 1; position <= 4; ++position) {
        if (!g_hands_view.name_strip_rect[position].contains(p)) continue;
        const int seat = screen_pos_to_seat(position);
        if (!is_seat(seat) || (g_hand_shown[seat] != HAND_FACE_DOWN && g_hand_shown[seat] != HAND_FACE_UP))
            return false;
        g_hand_shown[seat] = -g_hand_shown[seat];
        platform::invalidate(w, nullptr, false);
        return true;
    }
    return false;
}

bool point_outside(platform::Window* w, platform::Point p) { return !platform::client_rect(w).contains(p); }

// The pointer is off the deal window's own area: below the table on the toolbar, outside the window,
// or over another window lying on top of it.
bool pointer_off_table(platform::Window* w, platform::Point p) {
    platform::Rect area = platform::client_rect(w);
    area.bottom -= g_layout.toolbar_height;
    return !area.contains(p) || platform::other_window_at(w, p);
}

// Every hover state is cleared once when the pointer goes away; a press keeps its capture so that its
// release still comes here.
void pointer_left(platform::Window* w) {
    if (g_mouse_input.outside) return;
    g_mouse_input.outside = true;
    dealwin_on_mouse_move(w, platform::Point{-1, -1});
    if (!g_mouse_input.press_in_progress && g_hotspots.pressed < 0 && g_table_panels.pressed_arrow < 0 &&
        !contents_pointer_pressed())
        release_mouse_capture();
}

}  // namespace

void capture_mouse(platform::Window* w) {
    if (platform::capture_window() != w) platform::set_capture(w);
}
void release_mouse_capture() {
    if (platform::capture_window()) platform::release_capture();
}

void dealwin_on_mouse_move(platform::Window* w, platform::Point p) {
    if (!platform::is_enabled(w)) return;
    const bool clearing = p.x == -1 && p.y == -1;
    if (!clearing && pointer_off_table(w, p)) {
        pointer_left(w);
        return;
    }
    if (!clearing) g_mouse_input.outside = false;
    if (g_deal_window_state.page >= 1) {
        contents_mouse_move(w, p.x, p.y);
        return;
    }
    if (question_set_open()) question_mouse_move(p.x, p.y);
    hover_arrows(w, p);
    hover_hotspots(w, p);
    hover_past_tricks(w, p);
    hover_annotated_call(w, p);
    if (bidding_box_on_table()) {
        g_bidding_box.moving = 1;
        bidding_box_track_mouse_in_table(w, p.x, p.y);
        return;
    }
    if (!card_play_now()) return;
    if (!g_mouse_input.press_in_progress) {
        dealwin_on_lbutton_down(w, false, p, 1);
    } else if (g_hands_view.press_mark == 1) {
        // Held on the cursor card: only whether the pointer is still on it changes.
        const int suit = g_play.selected_suit, rank = g_play.selected_rank;
        const int under =
            is_suit(suit) && is_rank(rank) && card_target(suit, rank, g_trick_pause.counter > 0).contains(p) ? 1 : 0;
        if (under != g_play.card_under_mouse_highlighted) {
            g_play.card_under_mouse_highlighted = under;
            repaint_card(w, g_play.selected_suit, g_play.selected_rank);
        }
    }
}

void dealwin_on_lbutton_down(platform::Window* w, bool, platform::Point p, int mode) {
    if (!platform::is_enabled(w)) return;
    if (g_deal_window_state.page >= 1) {
        if (mode == 0) contents_button_down(w, p.x, p.y);
        return;
    }
    if (g_mouse_input.press_in_progress || g_hotspots.pressed >= 0) return;
    if (g_links.deal_record_missing) return;
    if (mode == 0 && question_set_open()) question_mouse_down(p.x, p.y);
    if (mode == 0 && press_arrow(w, p)) return;
    if (mode == 0 && press_hotspot(w, p)) return;
    if (mode == 0 && !(problem_decided() && !trick_in_progress())) {
        capture_mouse(w);
        platform::bring_window_to_top(w);
        g_mouse_input.press_in_progress = true;
    }
    // A card left in motion by a flight loses that state on a press or a hover.
    if (!(problem_decided() && !trick_in_progress())) clear_card_in_motion();
    if (mode == 0 && bidding_box_on_table()) {
        g_bidding_box.moving = 0;
        bidding_box_track_mouse_in_table(w, p.x, p.y);
        return;
    }
    if (mode == 0 && toggle_hand_at(w, p)) g_mouse_input.hand_toggled = true;
    select_card_at(w, p, mode == 0);
}

void dealwin_on_lbutton_dblclk(platform::Window* w, platform::Point p) {
    if (g_links.deal_record_missing) return;
    const bool card_moving = card_in_motion_set();
    dealwin_on_lbutton_down(w, true, p, 0);
    // The second click of a double click made while the first card flies plays nothing.
    if (card_moving) g_hands_view.press_mark = 2;
}

void dealwin_on_lbutton_up(platform::Window* w, platform::Point p) {
    if (!platform::is_enabled(w)) return;
    if (g_deal_window_state.page >= 1) {
        contents_button_up(w, p.x, p.y);
        return;
    }
    if (point_outside(w, p)) {
        release_mouse_capture();
        p = platform::Point{-1, -1};
    } else if (platform::other_window_at(w, p)) {
        p = platform::Point{-1, -1};
    }
    if (question_set_open()) question_mouse_up(p.x, p.y);
    if (g_hotspots.pressed >= 0) {
        release_hotspot(w, p);
        return;
    }
    if (g_table_panels.pressed_arrow >= 0) {
        release_arrow(w, p);
        return;
    }
    const bool pause_was_running = g_trick_pause.counter > 0;
    if (pause_was_running && !g_mouse_input.hand_toggled) {
        // Held on the cursor card, the card stays the cursor through the end of the trick.
        const int suit = g_play.selected_suit, rank = g_play.selected_rank;
        finish_trick_pause();
        if (g_play.card_under_mouse_highlighted) {
            g_play.selected_suit = suit;
            g_play.selected_rank = rank;
        }
    }
    g_mouse_input.hand_toggled = false;
    if (g_mouse_input.press_in_progress) release_on_table(w, p, pause_was_running);
}

void on_deal_window_mouse(platform::Window* w, unsigned msg, std::uintptr_t, std::intptr_t lparam) {
    const platform::Point p{platform::point_x(lparam), platform::point_y(lparam)};
    switch (msg) {
        case platform::MSG_MOUSEMOVE: dealwin_on_mouse_move(w, p); break;
        case platform::MSG_LBUTTONDOWN: dealwin_on_lbutton_down(w, false, p, 0); break;
        case platform::MSG_LBUTTONDBLCLK: dealwin_on_lbutton_dblclk(w, p); break;
        case platform::MSG_LBUTTONUP: dealwin_on_lbutton_up(w, p); break;
        case platform::MSG_MOUSELEAVE:
            if (platform::is_enabled(w)) pointer_left(w);
            break;
        default: break;
    }
}
