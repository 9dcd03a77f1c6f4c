/*
 * Flies card pictures over the table: a card from hand to trick or back, and a trick to its strip
 * or back. The two hook functions pick the kind of move, animate_card_move() decides whether it
 * may run and finds its end points, and CardFlightSteps moves the picture frame by frame over the
 * painter's off-screen image. g_card_in_motion names the single card and g_card_flight holds the
 * position, aim and kind. A flight runs to its end, or until input waits, before the call returns.
 * The end of a problem hand also starts its feedback and pause timer here.
 */
#include "table/card_animation.h"

#include <algorithm>
#include <cstdlib>

#include "base/card_decks.h"
#include "base/user_profile.h"
#include "engine/card_play.h"
#include "engine/deal_types.h"
#include "engine/document_state.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/play_state.h"
#include "lessons/answer_feedback.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "table/deal_window.h"
#include "table/hands_view.h"
#include "table/layout.h"
#include "table/mouse_input.h"
#include "table/painter.h"
#include "table/table_facts.h"
#include "table/table_panels.h"
#include "table/trick_view.h"

using namespace platform;

CardInMotion g_card_in_motion;
CardFlightState g_card_flight;

void reset_card_animation_state() {
    g_card_in_motion = CardInMotion{};
    g_card_flight = CardFlightState{};
}

// Suit and rank both 0 stand for no card, the state clear_card_in_motion() leaves.
bool card_in_motion_set() { return g_card_in_motion.suit != 0 || g_card_in_motion.rank != 0; }

void clear_card_in_motion() { g_card_in_motion = CardInMotion{}; }

bool trick_flight_running() {
    const int t = g_card_flight.card_move_type;
    return t == MOVE_TRICK_UPRIGHT || t == MOVE_TRICK_SIDEWAYS || t == MOVE_RETURN_UPRIGHT || t == MOVE_RETURN_SIDEWAYS;
}

// Finds the whole part of the root with shifts and subtractions, one binary digit of the result
// per round. Values below 1 give 0.
int int_sqrt(long long n) {
    if (n < 1) return 0;
    long long r = 0, bit = 1LL << 62;
    while (bit > n) bit >>= 2;
    // For n = 10 the loop starts with bit = 4: n becomes 6 and r 4. With bit = 1, 6 is at least 5,
    // so n becomes 1 and r 3, which is the result.
    while (bit != 0) {
        if (n >= r + bit) {
            n -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
        bit >>= 2;
    }
    return static_cast<int>(r);
}

// Judged by the winner's place on the screen, not by the seat itself: positions 1 and 3 give 0,
// the others 1. The range check keeps a trick outside 1 to 13 from indexing trick_winner and gives
// 0.
int is_trick_won_by_defenders(const TableFacts& f, int trick) {
    if (trick < 1 || trick > 13) return 0;
    const int position = seat_to_screen_pos(f, g_play.trick_winner[trick]);
    return position == 1 || position == 3 ? 0 : 1;
}

int is_trick_won_by_defenders(int trick) { return is_trick_won_by_defenders(current_table_facts(), trick); }

void invalidate_hand(int seat) {
    if (!is_window(g_deal_window) || !is_seat(seat)) return;
    const TableFacts f = current_table_facts();
    const int position = seat_to_screen_pos(f, seat);
    const int x = hand_pos(f, position, 3), y = hand_pos(f, position, 4);
    const Rect r{x, y, x + hand_pos(f, position, 5), y + g_cards.card_height};
    invalidate(g_deal_window, &r, false);
}

// Defeat is tested first, so only one of the two sounds can play. The pause timer starts whether
// or not sound is on.
void start_end_of_hand_feedback() {
    g_trick_pause.end_state = -2;
    if (g_display_options.sound == 1) {
        if (g_play.contract_defeated)
            play_result_feedback(0);
        else if (g_play.contract_made)
            play_result_feedback(1);
    }
    g_trick_pause.counter = 1;
    if (is_window(g_deal_window)) set_timer(g_deal_window, TIMER_TRICK_PAUSE, 400);
}

namespace {

bool pictures_on() { return g_display_options.pictures_of_cards == 1; }
bool animation_on() { return g_play_settings.animate_cards == 1; }

// Silent replays, a busy movie and fast-forwards go to their target without moving a card. A step
// back is none of these: the card taken back flies home and a returned trick leaves the strip.
bool flights_held() {
    return g_navigation.silent_replay || g_movie_flags.movie_busy ||
           g_movie_flags.fast_forward_state == FAST_FORWARD_RUNNING;
}

// A trick returned from the strip is shown at once, unless the movie runs without being watched.
bool returned_trick_shown_at_once() {
    return animation_on() && !g_navigation.silent_replay && !g_navigation.back_step_rerun &&
           g_movie_flags.fast_forward_state != FAST_FORWARD_RUNNING;
}

void repaint_now() {
    if (!is_window(g_deal_window)) return;
    refresh_deal_window(1);
}

// The middle of a hand's area for a full hand, where a face-down hand's card leaves and returns.
Point hand_middle(const TableFacts& f, int position) {
    // With a hand starting at 100, 300 wide, and a card 70 wide, x is 100 + 150 - 35 = 215, which
    // centres the card.
    const int x = hand_pos(f, position, 3) + hand_pos(f, position, 5) / 2 - g_cards.card_width / 2;
    return Point{x, hand_pos(f, position, 1)};
}

// The card's place in its hand, recorded when it starts flying.
void record_home(const TableFacts& f, int seat, int suit, int rank) {
    const int position = seat_to_screen_pos(f, seat);
    Point home = hand_middle(f, position);
    const Point last = g_hands_view.card_last_drawn[suit][rank];
    // A last position of 0, 0 counts as not drawn, and the hand's middle is used. A face-down hand
    // uses its middle too while the trick number is below 12, even if the card has a recorded
    // place.
    const bool drawn = last.x != 0 || last.y != 0;
    if (!(g_hand_shown[seat] == HAND_FACE_DOWN && g_play.trick_number < 12) && drawn) home = last;
    g_card_flight.home_x = home.x;
    g_card_flight.home_y = home.y;
}

int owner_seat_of_card_in_motion() {
    const int suit = g_card_in_motion.suit, rank = g_card_in_motion.rank;
    if (!is_suit(suit) || !is_rank(rank)) return 0;
    // The owner may be stored with a minus sign; the seat is the plain number, so -3 gives seat 3.
    return std::abs(g_deal.card_owner[suit][rank]);
}

// The lowest y the flight may show: the lower area stays as it is, and a trick flying to or from
// the strip stays above the contract panel at the foot of the table.
int paint_bottom(const TableFacts& f, int type) {
    int bound;
    if (table_is_framed(f))
        bound = g_layout.lower_area_top - 1;
    else if (g_layout.large_layout && !f.lesson_view)
        bound = fixed_table_height();
    else
        bound = f.client_height - g_layout.toolbar_height - 1;
    const bool trick_type = type != MOVE_PLAYED_CARD && type != MOVE_CARD_BACK;
    const bool deal_shown = g_document.mode == DOC_LIN || g_document.mode == DOC_PROBLEM || f.tricks_needed > 0;
    if (trick_type && deal_shown) {
        bound -= g_layout.big_cards ? g_cards.card_height - g_cards.card_label_top - 2 : g_cards.card_height - 76;
        // The panel's top border row too stays as the last paint drew it.
        const Rect panel = g_table_panels.tricks_panel_rect;
        // The panel can only raise the limit: with a bound of 480 and a panel top of 470, the last
        // row becomes 469.
        if (!panel.empty()) bound = std::min(bound, panel.top - 1);
    }
    return bound;
}

// The strip slot of trick n (from 0), pulled back inside the client.
Point strip_slot(const TableFacts& f, int n, int card_w, int card_h) {
    // Integer division sets the spacing: 71 / 6 + 1 = 12 in the normal layout and 71 / 4 + 1 = 18
    // when large_layout is 1. Trick 3 then lies 36 or 54 from the panel's left edge.
    int x = g_layout.side_panel_left + n * (71 / (6 - 2 * g_layout.large_layout) + 1);
    if (x + card_w > f.client_width) x = f.client_width - card_w;
    return Point{x, quitted_trick_bottom(f) - card_h - 5};
}

// The flight's picture of the card, drawn into the off-screen picture.
void draw_flying_card(Canvas& c, int type, int x, int y, int w, int h) {
    const DeckBitmaps& d = g_deck_bitmaps;
    if (type == MOVE_PLAYED_CARD || type == MOVE_CARD_BACK) {
        const int deck = g_play_settings.deck_choice == 0 ? 0 : 1;
        const int suit = g_card_in_motion.suit, rank = g_card_in_motion.rank;
        draw_card(c, d.face[deck], d.face_mask[deck], x, y, w, h, deck_card_x(suit, rank), deck_card_y(suit, rank));
        return;
    }
    // A trick flies as a single card back, taken from the first deck whatever deck the player
    // chose. The sideways picture matches the swapped width and height set in animate_card_move().
    const int back = type == MOVE_TRICK_SIDEWAYS || type == MOVE_RETURN_SIDEWAYS ? 3 : 2;
    draw_card(c, d.face[0], d.face_mask[0], x, y, w, h, deck_card_x(0, back), deck_card_y(0, back));
}

// Copies part of the off-screen picture to the window, as painting does.
void copy_to_window(Canvas& screen, const Bitmap& picture, Rect r, int bottom) {
    r = rect_intersect(r, Rect{0, 0, picture.width(), std::min(picture.height(), bottom + 1)});
    if (r.empty()) return;
    screen.blit(r.left, r.top, r.width(), r.height(), picture, r.left, r.top);
    flush_window_area(g_deal_window, r);
}

// Once flying is set, each way out must pass through here, or later flights would be refused.
// stopped_by_input is left alone because animate_card_move() reads it afterwards.
void end_flight() {
    clear_card_in_motion();
    g_card_flight.card_move_type = MOVE_NONE;
    g_card_flight.flying = 0;
}

}  // namespace

// Splits a speed of s per frame into a horizontal and a vertical part along the straight line, and
// stores them with both end points for CardFlightSteps.
void aim_card_flight(Point start, Point target, int s) {
    const double dx = target.x - start.x, dy = target.y - start.y;
    const int d = int_sqrt(static_cast<long long>(dx * dx + dy * dy));
    double vx, vy;
    // A level flight is handled apart because the general case divides by the height difference.
    // When start and target are the same point, the step is s to the right and the first frame
    // already lands.
    if (dy == 0) {
        vx = dx < 0 ? -s : s;
        vy = 0;
    } else {
        // For a target 30 right and 40 down with s = 4, d is 50, vy is 4 * 40 / 50 = 3.2 and vx is
        // 30 / 40 * 3.2 = 2.4, a move of length 4.
        vy = static_cast<double>(s) * std::abs(dy) / d;
        vx = std::abs(dx) / std::abs(dy) * vy;
        if (dx < 0) vx = -vx;
        if (dy < 0) vy = -vy;
    }
    CardFlightState& st = g_card_flight;
    st.x = start.x;
    st.y = start.y;
    st.target_x = target.x;
    st.target_y = target.y;
    st.step_x = vx;
    st.step_y = vy;
}

// Needs aim_card_flight() to have run, since the step limit comes from the stored position and
// target. The step of 3 or 4 must agree with the speed given there. saved_ holds the piece of
// table hidden under the card.
CardFlightSteps::CardFlightSteps(Window* w, const Bitmap& picture, int type, int card_width, int card_height,
                                 int bottom)
    : picture_(picture),
      screen_(window_canvas(w)),
      on_picture_(picture),
      saved_(card_width, card_height, picture.format()),
      on_saved_(saved_),
      type_(type),
      card_width_(card_width),
      card_height_(card_height),
      step_(type == MOVE_PLAYED_CARD ? 3 : 4),
      bottom_(bottom) {
    const double dx = g_card_flight.target_x - g_card_flight.x, dy = g_card_flight.target_y - g_card_flight.y;
    // Rounding can keep the card just short of its target: the flight lands there in any case.
    most_steps_ = int_sqrt(static_cast<long long>(dx * dx + dy * dy)) / step_ + 2;
}

void CardFlightSteps::show(const Rect& r) { copy_to_window(screen_, picture_, r, bottom_); }

// Advances one frame and returns true when the card has landed. The order matters: the old
// background goes back before the new one is saved, and the new one is saved before the card is
// drawn; otherwise the saved piece would contain the card and leave a trail.
bool CardFlightSteps::step() {
    CardFlightState& st = g_card_flight;
    const int cw = card_width_, ch = card_height_, s = step_;
    if (!first_) on_picture_.blit(prev_x_, prev_y_, cw, ch, saved_, 0, 0);
    first_ = false;
    st.x += st.step_x;
    st.y += st.step_y;
    ++st.steps;
    const double vx = st.step_x, vy = st.step_y;
    // Passing the target on one axis is enough, and the card is then set exactly on it. An axis
    // without movement is left out, as it would otherwise count as reached from the start.
    const bool passed = (vx > 0 && st.x >= st.target_x) || (vx < 0 && st.x <= st.target_x) ||
                        (vy > 0 && st.y >= st.target_y) || (vy < 0 && st.y <= st.target_y);
    const bool last = passed || st.steps >= most_steps_;
    if (last) {
        st.x = st.target_x;
        st.y = st.target_y;
    }
    const int x = static_cast<int>(st.x), y = static_cast<int>(st.y);
    on_saved_.blit(0, 0, cw, ch, picture_, x, y);
    draw_flying_card(on_picture_, type_, x, y, cw, ch);
    // The margin of s also covers the card's previous place, so one copy erases the old picture
    // and shows the new one. At x = 100 with s = 3 and a width of 70, columns 97 up to 173 are
    // copied.
    copy_to_window(screen_, picture_, Rect{x - s, y - s, x + cw + s, y + ch + s}, bottom_);
    prev_x_ = x;
    prev_y_ = y;
    return last;
}

// Runs the whole flight before returning. The caller sets the card in motion and its home first
// for a single card; a trick needs neither.
void animate_card_move(int type) {
    Window* w = g_deal_window;
    const TableFacts before = current_table_facts();
    // Only the table shows a flight: not the contents, a page of full-height text or a missing board.
    const bool table_shown = g_deal_window_state.page == 0 && !before.full_height_text && !before.deal_record_missing;
    const bool runs = is_window(w) && is_visible(w) && !is_minimized(w) && table_shown && animation_on() &&
                      pictures_on() && !flights_held();
    const bool needs_card = type == MOVE_PLAYED_CARD || type == MOVE_CARD_BACK;
    // A move that cannot fly still clears the card and refreshes, so the table shows the outcome
    // without the motion.
    if (!runs || g_card_flight.flying || (needs_card && !card_in_motion_set())) {
        clear_card_in_motion();
        if (is_window(w)) refresh_deal_window(0);
        return;
    }

    int cw = g_cards.card_width, ch = g_cards.card_height;
    // Swapped before anything is placed, since the end points, the saved background and the copied
    // area all use these sizes.
    if (type == MOVE_TRICK_SIDEWAYS || type == MOVE_RETURN_SIDEWAYS) std::swap(cw, ch);
    g_card_flight.flying = 1;
    g_card_flight.card_move_type = type;
    g_card_flight.stopped_by_input = false;
    g_card_flight.steps = 0;
    const TableFacts f = current_table_facts();
    const int bottom = paint_bottom(f, type);

    if (g_trick_review.reviewed_trick >= 0) {
        // A past trick under the mouse gives way to the flight.
        release_mouse_capture();
        kill_timer(w, TIMER_TRICK_REVIEW);
        g_trick_review.reviewed_trick = -1;
        refresh_deal_window(0);
    }

    Point start{}, target{};
    if (needs_card) {
        const int seat = owner_seat_of_card_in_motion();
        const int position = seat_to_screen_pos(f, seat);
        const Point trick_place{played_card_pos(f, position, 0), played_card_pos(f, position, 1)};
        const Point home{g_card_flight.home_x, g_card_flight.home_y};
        // Playing and taking back use the same two points in opposite order.
        start = type == MOVE_PLAYED_CARD ? home : trick_place;
        target = type == MOVE_PLAYED_CARD ? trick_place : home;
    } else {
        compute_trick_area(f);
        const Rect ta = g_layout.trick_area;
        start = Point{(ta.left + ta.right) / 2 - cw / 2, (ta.top + ta.bottom) / 2 - ch / 2};
        // The trick number has already moved on, so after the first trick it is 2 and the slot is
        // 0. The lower limit of 0 guards against smaller numbers. A return uses the same points,
        // swapped below.
        target = strip_slot(f, std::max(0, f.trick_number - 2), cw, ch);
        if (type == MOVE_RETURN_UPRIGHT || type == MOVE_RETURN_SIDEWAYS) std::swap(start, target);
    }

    // The picture must show the table without the flying card before its background is saved.
    const bool returning = type == MOVE_RETURN_UPRIGHT || type == MOVE_RETURN_SIDEWAYS;
    if (returning) {
        // The flag covers just this forced update and has to drop back to 0 at once, or later
        // paints would run with it set.
        g_painter.suppress_blit = 1;
        invalidate(w, nullptr, false);
        update_window(w);
        g_painter.suppress_blit = 0;
    } else if (type == MOVE_CARD_BACK) {
        update_window(w);
    } else {
        repaint_now();
    }
    // A copy shares the pixels and keeps them even if the painter drops its picture meanwhile.
    const Bitmap picture = g_painter.paint_buffer;
    const Rect client = client_rect(w);
    // Without a valid picture of the window's present width the flight is given up, and the plain
    // refresh shows the outcome.
    if (!picture.valid() || picture.width() != client.width()) {
        end_flight();
        refresh_deal_window(0);
        return;
    }

    aim_card_flight(start, target, type == MOVE_PLAYED_CARD ? 3 : 4);
    CardFlightState& st = g_card_flight;

    {
        CardFlightSteps steps(w, picture, type, cw, ch, bottom);
        // step() copies only a small margin around the card's new place, so the starting place of
        // a returning trick is brought up to date first.
        if (returning) steps.show(Rect{start.x, start.y, start.x + cw, start.y + ch});
        for (;;) {
            const bool last = steps.step();
            // The setting is a delay per frame in milliseconds, so a larger number makes a slower
            // flight; values outside 0 to 25 are pulled to the nearer limit.
            sleep_ms(static_cast<std::uint32_t>(std::clamp(g_play_settings.animation_speed, 0, 25)));
            if (last) break;
            // Tested after the landing check, so a card that has arrived does not count as
            // stopped.
            if (input_waiting()) {
                st.stopped_by_input = true;
                break;
            }
        }
    }
    end_flight();
    // A stopped flight leaves the card halfway in the picture, so the table is painted again at
    // once.
    if (st.stopped_by_input) repaint_now();
}

// play is 1 for a card just played; the callers' 0 takes one back. With card pictures off nothing
// happens here, the showing of dummy included.
void animate_played_card_in_table(int play) {
    if (!pictures_on()) return;
    const int t = g_play.trick_number;
    // After a play the position already points at the next card, so the entry is one back:
    // position 2 means entry 1. When taking back, the position is used as it stands.
    const int p = play == 1 ? g_play.trick_position - 1 : g_play.trick_position;
    if (t >= 1 && t <= 13 && p >= 1 && p <= 4) {
        const PlayRecordEntry& e = g_play_record.entry[t][p];
        if (is_suit(e.suit) && is_rank(e.rank) && is_seat(e.seat)) {
            // A card set earlier by the caller keeps the home recorded with it. Otherwise the home
            // is read here, before the refresh below can change where cards were last drawn.
            if (!card_in_motion_set()) {
                record_home(current_table_facts(), e.seat, e.suit, e.rank);
                g_card_in_motion.suit = e.suit;
                g_card_in_motion.rank = e.rank;
                if (play == 0) refresh_deal_window(animation_on() ? 1 : 0);
            }
            animate_card_move(play == 1 ? MOVE_PLAYED_CARD : MOVE_CARD_BACK);
        }
    }
    // Position 2 in trick 1 means that one card has just been played. This happens whether or not
    // the card could fly.
    if (play == 1 && t == 1 && g_play.trick_position == 2) show_dummy_after_opening_lead();
}

// kind 1 sends a finished trick to the strip and kind 2 brings one back. The winner's side decides
// between the upright and the sideways picture.
void animate_trick_gather_in_table(int kind) {
    // Gathering runs after the trick number has moved on; a return runs before it moves back.
    const int trick = g_play.trick_number - 1;
    if (pictures_on()) {
        const int defenders = is_trick_won_by_defenders(trick);
        const int turn = g_play.turn_seat;
        // The winner stands in as the seat to play while the trick flies back. The real seat is
        // restored before the trick area is worked out again and the table refreshed.
        if (kind == 2 && trick >= 1 && trick <= 13) g_play.turn_seat = g_play.trick_winner[trick];
        if (kind == 1)
            animate_card_move(defenders ? MOVE_TRICK_SIDEWAYS : MOVE_TRICK_UPRIGHT);
        else
            animate_card_move(defenders ? MOVE_RETURN_SIDEWAYS : MOVE_RETURN_UPRIGHT);
        if (kind == 2) {
            g_play.turn_seat = turn;
            compute_trick_area();
            if (is_window(g_deal_window)) {
                refresh_deal_window(0);
                if (returned_trick_shown_at_once()) update_window(g_deal_window);
            }
        }
    } else if (g_document.mode == DOC_PROBLEM && !g_navigation.back_step_rerun && is_window(g_deal_window)) {
        refresh_deal_window(animation_on() ? 1 : 0);
    }
    // Checked after the flight, so sound and pause follow the last trick's arrival. A rerun made
    // for a step back does not set them off again.
    if (kind == 1 && g_document.mode == DOC_PROBLEM && (g_play.contract_made || g_play.contract_defeated) &&
        !g_navigation.back_step_rerun)
        start_end_of_hand_feedback();
}

// Connects both animations to the requests made through g_card_animation_hooks.
void install_card_animation_hooks() {
    g_card_animation_hooks.animate_played_card = animate_played_card_in_table;
    g_card_animation_hooks.animate_trick_gather = animate_trick_gather_in_table;
}
