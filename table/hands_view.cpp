/*
 * Paints the four hands of the table, as overlapping card pictures or as text diagrams, with their
 * name strips and danger badges, and keeps the order in which each hand's suits are laid out. A
 * paint calls draw_dummy_columns first. It lays the dummy out in columns when the layout allows
 * and records that in g_hands_view, so that the draw_hands call after it leaves that place alone
 * and paints the rest. Both painters write where they put each card into the shared card_rect
 * table, so those areas are as fresh as the last paint. Throughout, card_owner holds the seat
 * number while a card is held and its negative once the card has been played.
 */
#include "table/hands_view.h"

#include <algorithm>
#include <string>

#include "base/colours.h"
#include "base/fonts.h"
#include "base/language.h"
#include "base/user_profile.h"
#include "engine/auction.h"
#include "engine/card_play.h"
#include "engine/deal_types.h"
#include "engine/document_state.h"
#include "engine/match_state.h"
#include "engine/movie_table.h"
#include "engine/play_state.h"
#include "table/card_animation.h"
#include "table/deal_window_resources.h"
#include "table/layout.h"
#include "table/movie_view.h"
#include "table/table_drawing.h"

using namespace platform;

HandsViewState g_hands_view;

// Clears the view's own record only. The stored orders in g_suit_order live outside it and stay as
// they are; reset_suit_orders clears those.
void reset_hands_view_state() { g_hands_view = HandsViewState{}; }

namespace {

constexpr Color PALE_NAMES = rgb(248, 233, 189);

Color colour_of(int slot) { return g_display_colors.color[slot]; }

bool red(int suit) { return suit == HEARTS || suit == DIAMONDS; }

// Gives 0 when there is no contract yet or its trump is not a suit, so callers can test the result
// with is_suit or compare it with a suit number.
int trump_suit() { return g_contract.tricks_needed > 0 && is_suit(g_contract.trump) ? g_contract.trump : 0; }

bool include_played(const TableFacts& f) { return f.show_played_cards || f.dealt_cards_shown; }

// -1 face up (and -2, a text stop's special view), 1 face down; -99 a text stop hides the hand.
bool face_up(int seat) {
    // Every value other than the two tested counts as face up, the special view included. For a
    // number that is not a seat both this and hidden() are false, so callers check is_seat
    // themselves.
    return is_seat(seat) && g_hand_shown[seat] != HAND_FACE_DOWN && g_hand_shown[seat] != HAND_HIDDEN;
}
bool hidden(int seat) { return is_seat(seat) && g_hand_shown[seat] == HAND_HIDDEN; }

// The cards of the current trick that are on the table.
struct TrickCards {
    bool in_trick[5][15] = {};
};

// Collects the cards already laid to the current trick from the play record. trick_position is the
// place about to play, so position 3 yields entries 1 and 2, and position 5 yields all four.
// Outside tricks 1 to 13 the result is empty, which also keeps the index into the record in range.
TrickCards current_trick_cards() {
    TrickCards t;
    const int trick = g_play.trick_number;
    if (trick < 1 || trick > 13) return t;
    const int last = std::min(g_play.trick_position, 5) - 1;
    for (int p = 1; p <= last; ++p) {
        const PlayRecordEntry& e = g_play_record.entry[trick][p];
        if (is_suit(e.suit) && is_rank(e.rank)) t.in_trick[e.suit][e.rank] = true;
    }
    return t;
}

// The user may play the cursor card now: a problem, free play or one's own entry, with the auction done.
bool user_may_play() {
    const bool mode = g_document.mode == DOC_PROBLEM || in_free_play() || g_auction.bid_along;
    // Three passes alone are not enough, since tricks_needed must also be above zero for there to
    // be a contract to play.
    return mode && g_auction.pass_count == 3 && g_contract.tricks_needed > 0;
}

bool card_in_flight(int suit, int rank) {
    return card_in_motion_set() && g_card_in_motion.suit == suit && g_card_in_motion.rank == rank;
}

// The card in flight left this face-down hand: its place stays open in the middle of the fan.
bool flight_left_face_down_hand(int seat) {
    // The card must already be marked as played by this seat, hence the negative owner. A card
    // still held while it moves does not open the gap.
    if (g_card_flight.flying != 1 || g_card_flight.card_move_type != MOVE_PLAYED_CARD) return false;
    const int suit = g_card_in_motion.suit, rank = g_card_in_motion.rank;
    return is_suit(suit) && is_rank(rank) && g_deal.card_owner[suit][rank] == -seat;
}

bool colour_slot_of(int seat, int suit, Color* out) {
    const int slot = g_marks.suit_colour[seat][suit];
    return slot > 0 && movie_colour_slot(slot, out);
}

// The order with any non-empty suit the stored order lacks added at the end, for drawing.
void drawing_order(int seat, const int lengths[5], int order[5]) {
    // Works on a copy for one paint and leaves the stored order untouched. Stored suits that are
    // empty or repeated are skipped, so each suit appears at most once, and unused slots end as 0,
    // which the painters take as no suit.
    bool placed[5] = {};
    int n = 0;
    order[0] = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        int suit = g_suit_order.suit[seat][slot];
        if (is_suit(suit) && !placed[suit] && lengths[suit] > 0) {
            order[++n] = suit;
            placed[suit] = true;
        }
    }
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        if (!placed[suit] && lengths[suit] > 0) order[++n] = suit;
    while (n < 4) order[++n] = 0;
}

// The tests run from strongest to weakest: a played card is dimmed even when it or its suit is
// marked. A card still held is highlighted by its own mark, by the mark of its whole suit, or
// while it is lifted and pressed.
CardVariant variant_of(int seat, int suit, int rank, bool lifted) {
    if (g_deal.card_owner[suit][rank] < 0) return CARD_DIMMED;
    if (g_marks.card_highlight[suit][rank] == 1 || g_marks.suit_mark[seat][suit] == 1) return CARD_HIGHLIGHTED;
    if (lifted && g_hands_view.press_mark) return CARD_HIGHLIGHTED;
    return CARD_FACE;
}

// Empties the recorded areas of all cards dealt to the seat, held or played. The painters then
// fill in only what they draw, so a card that has left the picture does not keep its old place. It
// must run before the seat is drawn.
void reset_card_rects(int seat) {
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank) {
            int owner = g_deal.card_owner[suit][rank];
            if (owner == seat || owner == -seat) g_hands_view.card_rect[suit][rank] = Rect{};
        }
}

// Decides between columns and an ordinary fan for the hand at screen position 3. While the opening
// lead is flying or being committed the answer is no, so the dummy is still drawn as a fan. The
// name strip asks the same question, so hand and strip switch layout together.
bool dummy_columns_wanted(const TableFacts& f) {
    if (!f.pictures_of_cards || get_deal_phase(f) != 1) return false;
    if (f.opening_lead_flying || f.computer_lead_committing) return false;
    return is_seat(f.dummy) && seat_to_screen_pos(f, f.dummy) == 3;
}

}  // namespace

// ---- Suit order ----

void compute_suit_order(const int lengths[5], int trump, int* colour, int* count, int order[5]) {
    // Puts trumps first and then alternates colours as far as the suits allow. On entry order
    // holds the previous order, and colour (1 for red first, 0 for black first) and count come
    // from the previous call; all three are replaced. Two reds and one black without trumps give
    // red, black, red. With a black trump and all four suits the result is trump, red, black, red.
    int reds = 0, blacks = 0;
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        if (lengths[suit] > 0) (red(suit) ? reds : blacks)++;
    const int suits = reds + blacks;
    int first_colour;
    if (reds > blacks) {
        first_colour = 1;
    } else if (blacks > reds) {
        first_colour = 0;
    } else {
        // With as many red as black suits nothing forces a colour, so the earlier choice is kept
        // to stop the hand from rearranging itself.
        first_colour = *colour ? 1 : 0;
        // A suit played out from the first slot starts the order with the other colour.
        const int slot_one = order[1];
        // Example: spades, a red suit and clubs were shown, black first with a count of 3. When
        // the spades run out one red and one black remain, 2 is less than 3 and slot one is empty,
        // so the colour flips to red. The red suit and the clubs keep their sequence.
        if (suits < *count && is_suit(slot_one) && lengths[slot_one] == 0) first_colour = 1 - first_colour;
    }
    *colour = first_colour;
    *count = suits;

    bool placed[5] = {};
    int n = 0;
    // Starting from the opposite colour makes the first pick fall on first_colour. A trump suit
    // overrides this just below, because the alternation then has to start from the trump's
    // colour.
    int last_colour = 1 - first_colour;
    int result[5] = {0, 0, 0, 0, 0};
    if (is_suit(trump) && lengths[trump] > 0) {
        result[++n] = trump;
        placed[trump] = true;
        last_colour = red(trump) ? 1 : 0;
    }
    while (n < suits) {
        int pick = 0;
        for (int suit = SPADES; suit <= CLUBS && !pick; ++suit)
            if (!placed[suit] && lengths[suit] > 0 && (red(suit) ? 1 : 0) != last_colour) pick = suit;
        // When no suit of the other colour is left, the next one of the same colour is taken.
        // Since n is below suits there is still an unplaced suit, so pick cannot stay 0.
        for (int suit = SPADES; suit <= CLUBS && !pick; ++suit)
            if (!placed[suit] && lengths[suit] > 0) pick = suit;
        result[++n] = pick;
        placed[pick] = true;
        last_colour = red(pick) ? 1 : 0;
    }
    for (int slot = 0; slot <= 4; ++slot) order[slot] = result[slot];
}

void update_suit_order(int seat, const int lengths[5], bool whole_hand, bool keep_recomputing) {
    if (!is_seat(seat)) return;
    int order[5] = {0, 0, 0, 0, 0};
    for (int slot = 1; slot <= 4; ++slot) order[slot] = g_suit_order.suit[seat][slot];
    int colour = g_hands_view.suit_order_colour[seat], count = g_hands_view.suit_order_count[seat];
    // A hand with a void has a slot at 0 and so passes this test at every call, but the loop at
    // the end then fills only slots that are still 0 and leaves the others in place.
    const bool any_unset = std::any_of(order + 1, order + 5, [](int s) { return s == 0; });
    if (!whole_hand && !keep_recomputing && !any_unset) return;
    compute_suit_order(lengths, trump_suit(), &colour, &count, order);
    // Colour and count are stored even when the slots themselves are kept, because the next call
    // compares its number of suits with this count.
    g_hands_view.suit_order_colour[seat] = colour;
    g_hands_view.suit_order_count[seat] = count;
    for (int slot = 1; slot <= 4; ++slot) {
        int& stored = g_suit_order.suit[seat][slot];
        if (whole_hand || keep_recomputing || stored == 0) stored = order[slot];
    }
}

namespace {

// A seat's cards of the deal, held or played.
unsigned long long dealt_cards(int seat) {
    unsigned long long mask = 0;
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
            if (std::abs(g_deal.card_owner[suit][rank]) == seat) mask |= 1ull << ((suit - 1) * 13 + rank - 2);
    return mask;
}

}  // namespace

void reset_suit_orders() {
    g_suit_order = HandSuitOrder{};
    for (int seat = SOUTH; seat <= EAST; ++seat) {
        // A count of 0 means the next calculation cannot find fewer suits than before, so it does
        // not flip the colour. The remembered colour itself is not reset here.
        g_hands_view.suit_order_count[seat] = 0;
        // Recording the present cards keeps refresh_order from taking this hand for one of another
        // deal. The cleared slots already make it work out the order anew.
        g_hands_view.suit_order_cards[seat] = dealt_cards(seat);
    }
}

// Gives the lengths by which suits are ordered and laid out. For the dummy all dealt cards count,
// played or not, so its suits keep their places as they run out. For another seat the held cards
// count, raised to the dealt length when played cards are shown. A number that is not a seat gives
// all zeros.
void displayed_suit_lengths(const TableFacts& f, int seat, int lengths[5]) {
    lengths[0] = 0;
    for (int suit = SPADES; suit <= CLUBS; ++suit) {
        int n = 0;
        if (is_seat(seat)) {
            if (seat == f.dummy) {
                for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
                    if (std::abs(g_deal.card_owner[suit][rank]) == seat) ++n;
            } else {
                n = g_deal.suit_length[seat][suit];
                if (include_played(f)) n = std::max(n, g_deal.dealt_suit_length[seat][suit]);
            }
        }
        lengths[suit] = n;
    }
}

namespace {

int cards_held(int seat) {
    int n = 0;
    for (int suit = SPADES; suit <= CLUBS; ++suit) n += g_deal.suit_length[seat][suit];
    return n;
}

void refresh_order(const TableFacts& f, int seat) {
    if (!is_seat(seat)) return;
    int lengths[5];
    displayed_suit_lengths(f, seat, lengths);
    const bool dummy = seat == f.dummy;
    // With 13 cards in hand the order is rebuilt at each paint, so it follows a change of trumps.
    // From the first card played the filled slots stay as they are, apart from the dummy while the
    // dealt cards are shown.
    bool whole = cards_held(seat) == 13;
    // An order kept from another deal is worked out afresh from this hand as dealt, as the first paint
    // of the whole hand would have: a stop looks the same whether it was played to or reached by a
    // silent re-run that painted nothing on the way.
    const unsigned long long cards = dealt_cards(seat);
    if (!whole && cards != g_hands_view.suit_order_cards[seat]) {
        for (int suit = SPADES; suit <= CLUBS; ++suit) {
            lengths[suit] = 0;
            for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
                lengths[suit] += std::abs(g_deal.card_owner[suit][rank]) == seat;
        }
        whole = true;
    }
    // Stored after the comparison, so the rebuild for another deal happens once and later paints
    // of the same hand keep its result.
    g_hands_view.suit_order_cards[seat] = cards;
    update_suit_order(seat, lengths, whole, dummy && f.dealt_cards_shown);
}

// ---- Name strips ----

Rect strip_rect_for(const TableFacts& f, int position) {
    const int x = hand_pos(f, position, 3);
    const int width = hand_pos(f, position, 5);
    if (!f.pictures_of_cards) {
        const int y = hand_pos(f, position, 4);
        return Rect{x, y, x + width, y + diagram_row_height(f)};
    }
    // In columns the strip lies at the hand's text position. For a fan it starts at card_label_top
    // below the top of the cards, which is where the recorded card areas end.
    if (position == 3 && dummy_columns_wanted(f)) {
        const int top = hand_pos(f, 3, 4);
        return Rect{x, top, x + width, top + g_cards.card_height - g_cards.card_label_top};
    }
    const int y = hand_pos(f, position, 1);
    return Rect{x, y + g_cards.card_label_top, x + width, y + g_cards.card_height};
}

void draw_name_strip(Canvas& c, const TableFacts& f, int position, int seat) {
    const Rect laid = strip_rect_for(f, position);
    Rect drawn = laid;
    // The painted strip is one pixel taller at the top than the laid-out one, except with big
    // cards. Both rectangles are recorded, and this happens even for a position without a seat.
    if (f.pictures_of_cards && !g_layout.big_cards) drawn.top -= 1;
    g_hands_view.name_strip_rect[position] = laid;
    g_hands_view.position_name_rect[position] = drawn;
    if (!is_seat(seat)) return;
    const bool on_turn = seat == g_play.turn_seat;
    if (g_movie_table.dark_auction && f.pictures_of_cards) {
        c.fill_rect(drawn, WHITE);
    } else {
        c.select_pen(Pen::solid(1, BLACK));
        c.select_brush(Brush::solid(colour_of(on_turn ? SLOT_WHOS_TURN : SLOT_NAMES)));
        c.round_rectangle(drawn.left, drawn.top, drawn.right, drawn.bottom, 10, 10);
    }
    Color text_colour = BLACK;
    Color slot{};
    // When a book text colour is in force, the seat on turn gets the pale text and the others the
    // book's colour. Otherwise all names are black.
    if (book_text_colour(&slot)) text_colour = on_turn ? PALE_NAMES : slot;
    const Font& font = !f.pictures_of_cards ? g_table_fonts.large_table
                       : g_layout.big_cards ? g_table_fonts.call
                                            : g_table_fonts.name;
    c.select_font(font);
    c.set_text_color(text_colour);
    c.set_background_mode(BackgroundMode::Transparent);
    const int inset = f.pictures_of_cards ? 8 : 5;
    c.draw_text(Rect{drawn.left + inset, drawn.top, drawn.right - 4, drawn.bottom},
                name_strip_text(seat, !f.pictures_of_cards), TEXT_LEFT | TEXT_VCENTER | TEXT_SINGLELINE);
    c.set_text_color(BLACK);
}

// ---- Danger badges ----

void draw_danger_badges(Canvas& c, const TableFacts& f) {
    const int danger_seat = g_movie_table.danger_seat;
    if (!is_seat(danger_seat)) return;
    int pair = 0;
    switch (g_language) {
        case LANG_DUTCH: pair = 1; break;
        case LANG_SWEDISH: pair = 3; break;
        case LANG_GERMAN: pair = 4; break;
        case LANG_ITALIAN: pair = 5; break;
        default: break;
    }
    const bool german = g_language == LANG_GERMAN;
    for (int seat : {WEST, EAST}) {
        // North as the danger seat marks both West and East as dangerous, while South marks both
        // as safe. With West only West gets the danger badge and East the safe one.
        const bool danger = seat == danger_seat || danger_seat == NORTH;
        // Each language has a pair of pictures, danger first. German is pair 4 and so uses
        // pictures 8 and 9; a language not listed above falls back to pair 0.
        const Bitmap& badge = g_deal_resources.markers[pair * 2 + (danger ? 0 : 1)];
        if (!badge.valid()) continue;
        const int position = seat_to_screen_pos(f, seat);
        if (position < 1 || position > 4) continue;
        const int left = hand_pos(f, position, 3), right = left + hand_pos(f, position, 5);
        const int x = position == 2 ? left + 5 : right - (german ? 115 : 105);
        const int top = f.pictures_of_cards ? hand_pos(f, position, 1) : hand_pos(f, position, 4);
        // The badge is cut to 100 by 30 pixels, or 110 wide in German, and starts 35 above the
        // hand, which leaves at least 5 pixels between them.
        c.blit(x, top - 35, std::min(badge.width(), german ? 110 : 100), std::min(badge.height(), 30), badge, 0, 0);
    }
}

// ---- Hands in pictures ----

void draw_fan(Canvas& c, const TableFacts& f, int position, int seat, const TrickCards& trick) {
    if (!is_seat(seat) || hidden(seat)) return;
    const bool up = face_up(seat);
    const bool played_too = include_played(f);
    // Tells whether a card now in the trick leaves an open place in the fan. Without it the fan
    // closes up over the missing card.
    const bool dealt_width = f.dealt_cards_shown || (f.show_played_cards && up);
    const int cw = g_cards.card_width;
    // The step from one card to the next. A card 100 wide gives 18 + 2 = 20 pixels, to which the
    // larger layouts add a few.
    const int s = cw * 18 / 100 + g_layout.big_cards + 2 + 2 * (g_layout.client_width == LARGE_CLIENT_WIDTH ? 1 : 0) +
                  (g_layout.large_layout && !g_layout.big_cards ? 1 : 0);
    int x = hand_pos(f, position, 0);
    const int y = hand_pos(f, position, 1);
    // Only the top of each card is painted, 6 pixels further than where the name strip begins, so
    // the strip, painted later, covers the lower edge without a gap.
    const int visible = g_cards.card_label_top + 6;
    int lengths[5];
    displayed_suit_lengths(f, seat, lengths);
    int order[5];
    drawing_order(seat, lengths, order);
    if (!up) {
        // A face-down hand is shown as backs in its suit order; only the count matters.
        for (int suit = SPADES; suit <= CLUBS; ++suit) lengths[suit] = g_deal.suit_length[seat][suit];
        if (f.dealt_cards_shown)
            for (int suit = SPADES; suit <= CLUBS; ++suit) lengths[suit] = g_deal.dealt_suit_length[seat][suit];
        drawing_order(seat, lengths, order);
    }
    const bool may_play = user_may_play();
    // A face-down hand whose card is flying keeps a gap after half its cards.
    int gap_after = -1;
    if (!up && flight_left_face_down_hand(seat)) {
        int backs = 0;
        for (int suit = SPADES; suit <= CLUBS; ++suit) backs += lengths[suit];
        // Twelve backs give 6: six are drawn, then the seventh moves one extra step to the right.
        // The initial -1 matches no card, so without a flight the fan has no gap.
        gap_after = backs / 2;
    }
    int drawn = 0;
    const bool gathering = trick_flight_running();
    Rect* previous = nullptr;
    for (int slot = 1; slot <= 4; ++slot) {
        const int suit = order[slot];
        if (!is_suit(suit)) continue;
        Color overlay{};
        const bool coloured = up && colour_slot_of(seat, suit, &overlay);
        for (int rank = RANK_ACE; rank >= RANK_TWO; --rank) {
            const int owner = g_deal.card_owner[suit][rank];
            const bool held = owner == seat;
            const bool played = owner == -seat;
            bool draw = held;
            if (played && played_too && !trick.in_trick[suit][rank] && (up || f.dealt_cards_shown)) draw = true;
            // While the trick is being gathered its cards no longer hold a place open, so the fan
            // is drawn closed. This test comes before the one on draw because such a card is not
            // drawn but may still have to advance x.
            if (played && trick.in_trick[suit][rank] && dealt_width && !gathering) {
                x += s;  // the card on the table leaves its place in the fan
                continue;
            }
            if (!draw) continue;
            // The moving card is left out without advancing x, so the cards after it close up.
            if (up && card_in_flight(suit, rank)) continue;
            if (drawn++ == gap_after) x += s;
            const bool lifted = up && held && may_play && suit == g_play.selected_suit && rank == g_play.selected_rank;
            const int top = lifted ? y - 10 : y;
            if (up)
                draw_table_card(c, variant_of(seat, suit, rank, lifted), suit, rank, x, top, visible + (lifted ? 5 : 0));
            else
                draw_table_card(c, CARD_FACE, 0, 2, x, top, visible);
            if (coloured && held)
                c.fill_rect(Rect{x, top + visible * 3 / 5, x + cw, top + visible}, overlay);
            Rect& r = g_hands_view.card_rect[suit][rank];
            r = Rect{x, top, x + cw, y + g_cards.card_label_top};
            g_hands_view.card_last_drawn[suit][rank] = Point{x, y};
            // Cuts the previous card's area back to the part that still shows. Cards 70 wide at
            // 100 and 120 first give 100 to 170 and then 100 to 120; only the last card keeps its
            // full width. Where an open place leaves no overlap, the area stays whole.
            if (previous && previous->right > x) previous->right = x;
            previous = &r;
            x += s;
        }
    }
}

// ---- Hand diagrams in text ----

void draw_diagram(Canvas& c, const TableFacts& f, int position, int seat, const TrickCards& trick) {
    if (!is_seat(seat)) return;
    const int x = hand_pos(f, position, 3), y = hand_pos(f, position, 4), width = hand_pos(f, position, 5);
    const int r = std::max(1, diagram_row_height(f));
    // Comes to five rows: the name strip takes the first, and the suits, numbered 1 to 4, take the
    // rows below it.
    const int height = 5 * r / 5 * 5;
    c.select_pen(Pen::solid(1, BLACK));
    c.select_brush(Brush::solid(colour_of(seat == f.dummy ? SLOT_DUMMY : SLOT_HAND)));
    c.round_rectangle(x, y, x + width, y + height, 10, 10);
    if (hidden(seat)) return;
    c.set_background_mode(BackgroundMode::Transparent);
    const TableFonts& fonts = g_table_fonts;

    // The seat's card of the current trick.
    int trick_suit = 0, trick_rank = 0;
    for (int s = 1; s <= 4; ++s)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
            if (trick.in_trick[s][rank] && g_deal.card_owner[s][rank] == -seat) {
                trick_suit = s;
                trick_rank = rank;
            }

    if (!face_up(seat)) {
        // A face-down hand shows only the card it has laid to the current trick, in a box centred
        // in rows two and three below the name, and nothing when it has not played yet.
        if (!trick_suit) return;
        const std::string symbol = suit_symbol_text(trick_suit), rank = rank_text(trick_rank);
        const int sw = measure_text(fonts.symbol_69, symbol).cx, rw = measure_text(fonts.large_heading, rank).cx;
        // The box is a fifth wider than its text: 50 pixels of text give a box of 60, with 5 on
        // either side.
        const int bw = (sw + rw) * 6 / 5;
        const int bx = x + (width - bw) / 2, by = y + 2 * r;
        c.select_pen(Pen::solid(1, BLACK));
        c.select_brush(Brush::solid(colour_of(SLOT_CURRENT_TRICK)));
        c.round_rectangle(bx, by, bx + bw, by + 2 * r, 10, 10);
        const int tx = bx + (bw - sw - rw) / 2;
        c.select_font(fonts.symbol_69);
        c.set_text_color(suit_colour(trick_suit));
        c.draw_text(Rect{tx, by, tx + sw, by + 2 * r}, symbol, TEXT_LEFT | TEXT_VCENTER | TEXT_SINGLELINE | TEXT_NOCLIP);
        c.select_font(fonts.large_heading);
        c.set_text_color(BLACK);
        c.draw_text(Rect{tx + sw, by, tx + sw + rw, by + 2 * r}, rank,
                    TEXT_LEFT | TEXT_VCENTER | TEXT_SINGLELINE | TEXT_NOCLIP);
        g_hands_view.card_rect[trick_suit][trick_rank] = Rect{bx, by, bx + bw, by + 2 * r};
        return;
    }

    const int symbol_column = 3 * measure_text(fonts.symbol_46, " ").cx;
    const bool framed = table_is_framed(f);
    const bool may_play = user_may_play() || g_auction.bid_along;
    const int gap = std::max(2, measure_text(fonts.heading, " ").cx / 2);
    for (int suit = SPADES; suit <= CLUBS; ++suit) {
        const int top = y + suit * r, bottom = top + r;
        // The ranks of the row: held, the trick's card, and with played cards shown all played.
        struct RankCell {
            int rank;
            std::string text;
            int width;
            bool played;
            bool in_trick;
        };
        std::vector<RankCell> cells;
        int total = 0;
        for (int rank = RANK_ACE; rank >= RANK_TWO; --rank) {
            const int owner = g_deal.card_owner[suit][rank];
            const bool in_trick = trick.in_trick[suit][rank] && owner == -seat;
            // The seat's card of the current trick stays in its row even when played cards are not
            // shown. It gets a box further down, while older played cards get only their own text
            // colour.
            const bool shown = owner == seat || in_trick || (owner == -seat && f.show_played_cards);
            if (!shown) continue;
            std::string t = rank_text(rank);
            const int w = measure_text(fonts.heading, t).cx;
            cells.push_back(RankCell{rank, t, w, owner == -seat && !in_trick, in_trick});
            total += w;
        }
        const int n = static_cast<int>(cells.size());
        const int room = width - symbol_column - 10;
        int step_gap = gap;
        // Squeezes a long row into its room by shrinking the spaces. With 11 ranks 190 wide and a
        // room of 200, the space becomes 10 / 10 = 1. If the ranks alone exceed the room it turns
        // negative and they overlap. The test on n avoids a division by zero.
        if (n > 1 && total + (n - 1) * gap > room) step_gap = (room - total) / (n - 1);
        const int text_end = x + symbol_column + total + std::max(0, n - 1) * step_gap + 6;

        // A band behind a coloured or marked suit, as long as its text.
        Color band{};
        const bool coloured = colour_slot_of(seat, suit, &band);
        const bool marked = g_marks.suit_mark[seat][suit] == 1;
        if (coloured || marked) {
            if (!coloured) band = colour_of(SLOT_AUCTION);
            c.select_pen(Pen::null());
            c.select_brush(Brush::solid(band));
            c.round_rectangle(x + 2, top + 1, n ? text_end : x + symbol_column, bottom - 1, 10, 10);
        }

        // The suit symbol; a box behind it while the whole suit is selected.
        const bool whole_suit = seat == g_play.seat_on_play && g_play.selected_suit == suit &&
                                g_play.selected_rank == NO_RANK && !f.problem;
        if (whole_suit) {
            c.select_pen(Pen::solid(1, BLACK));
            c.select_brush(Brush::solid(g_hands_view.suit_press_mark ? colour_of(SLOT_AUCTION) : LIGHT_GREY));
            c.round_rectangle(x + 4, top + 2, x + symbol_column - 2, bottom - 2, 5, 5);
        }
        c.select_font(fonts.symbol_46);
        c.set_text_color(suit_colour(suit));
        c.draw_text(Rect{x, top, x + symbol_column, bottom}, suit_symbol_text(suit), TEXT_CENTER | TEXT_VCENTER |
                                                                                          TEXT_SINGLELINE | TEXT_NOCLIP);

        int tx = x + symbol_column;
        c.select_font(fonts.heading);
        for (const RankCell& cell : cells) {
            const Rect box{tx - 2, top + 2, tx + cell.width + 2, bottom - 2};
            const bool selected = may_play && suit == g_play.selected_suit && cell.rank == g_play.selected_rank &&
                                  seat == g_play.seat_on_play;
            const bool highlighted = g_marks.card_highlight[suit][cell.rank] == 1;
            Color box_colour{};
            bool boxed = false;
            // The box of the current trick takes precedence over a highlight or a selection. Among
            // those, a highlighted or pressed card gets the auction colour and a merely selected
            // one light grey.
            if (cell.in_trick) {
                box_colour = colour_of(SLOT_CURRENT_TRICK);
                boxed = true;
            } else if (highlighted || selected) {
                box_colour = highlighted || g_hands_view.press_mark ? colour_of(SLOT_AUCTION) : LIGHT_GREY;
                boxed = true;
            }
            if (boxed) {
                const int corner = framed ? 6 : 8;
                c.select_pen(Pen::solid(1, BLACK));
                c.select_brush(Brush::solid(box_colour));
                c.round_rectangle(box.left, box.top, box.right, box.bottom, corner, corner);
            }
            c.set_text_color(cell.played ? colour_of(SLOT_PLAYED_CARDS) : BLACK);
            c.draw_text(Rect{tx, top, tx + cell.width, bottom}, cell.text,
                        TEXT_LEFT | TEXT_VCENTER | TEXT_SINGLELINE | TEXT_NOCLIP);
            g_hands_view.card_rect[suit][cell.rank] = box;
            tx += cell.width + step_gap;
        }
    }
    c.set_text_color(BLACK);
}

}  // namespace

std::string name_strip_text(int seat, bool text_mode) {
    const std::string name = seat_name(seat);
    // The seat's own name is the fallback throughout: when match names are not in force, when the
    // player's name has fewer than two characters, and when it equals the seat name.
    if (!match_player_names_in_force() || !is_seat(seat)) return name;
    const int room = match_title().room == 1 ? 1 : 0;
    // A player's name holds at most 49 characters.
    std::string player = cut_text(g_player_names.room_seat[room][seat], 49);
    // A name that starts with two tildes and an R or M, in either case, is replaced by a fixed
    // name, so the marker itself is not shown.
    if (player.size() >= 3 && player[0] == '~' && player[1] == '~' &&
        (player[2] == 'R' || player[2] == 'r' || player[2] == 'M' || player[2] == 'm'))
        player = "Orbo";
    if (player.size() < 2 || player == name) return name;
    // Diagrams show the player alone; the strips under pictures put the seat name and a colon in
    // front.
    return text_mode ? player : name + ": " + player;
}

void draw_dummy_columns(Canvas& c, const TableFacts& f) {
    HandsViewState& v = g_hands_view;
    // Cleared before any early return, so a flag left from an earlier paint cannot make draw_hands
    // skip the dummy when no columns were painted.
    v.dummy_columns_drawn = false;
    if (!dummy_columns_wanted(f)) return;
    const int dummy = f.dummy;
    refresh_order(f, dummy);
    reset_card_rects(dummy);
    const TrickCards trick = current_trick_cards();
    int lengths[5];
    displayed_suit_lengths(f, dummy, lengths);
    int order[5];
    drawing_order(dummy, lengths, order);
    int n = 0;
    while (n < 4 && is_suit(order[n + 1])) ++n;
    const bool framed = table_is_framed(f);
    auto held_in = [&](int suit) { return is_suit(suit) ? g_deal.suit_length[dummy][suit] : 0; };
    // The length that decides whether a column is long. On a framed table with played cards shown
    // it counts all dealt cards, because they all take up room; otherwise only those still held.
    auto shown_in = [&](int suit) {
        return is_suit(suit) ? (f.show_played_cards && framed ? lengths[suit] : held_in(suit)) : 0;
    };
    if (framed && n >= 2) {
        // Long columns go to the outside, where they have room to run down.
        const int trump = trump_suit();
        const int last = n;
        // Only this paint's copy is rearranged. Lengths 2, 5, 5, 1 first swap slots two and four,
        // giving 2, 1, 5, 5. Slot three is still long and the last slot is taken by another long
        // suit, so it changes with slot one and gives 5, 1, 2, 5. If slot one holds trumps that
        // last swap is left out, so trumps stay first.
        if (n >= 3 && shown_in(order[2]) > 4) std::swap(order[2], order[last]);
        if (n >= 3 && shown_in(order[3]) > 4 && last != 3) {
            if (shown_in(order[last]) < 5) std::swap(order[3], order[last]);
            else if (order[1] != trump) std::swap(order[3], order[1]);
        }
    }

    const int cw = g_cards.card_width, ch = g_cards.card_height;
    const int gap = cw / 20 + (g_layout.large_layout ? 5 : 0) - (g_layout.big_cards ? 6 : 0);
    // Centres the n columns and the n - 1 gaps between them in the client width.
    const int x0 = (f.client_width - n * cw - (n - 1) * gap) / 2 + g_layout.big_cards;
    const int top = hand_pos(f, 3, 1) - 1;
    const bool up = face_up(dummy);
    const bool played_too = include_played(f);
    const bool may_play = user_may_play();
    v.dummy_first_column_x = x0;
    v.dummy_columns_bottom = top;
    v.dummy_columns_right = x0;
    for (int slot = 1; slot <= n; ++slot) {
        const int suit = order[slot];
        const int x = x0 + (slot - 1) * (cw + gap);
        const bool long_column = shown_in(suit) > 4;
        int d = 5;
        // A long column packs its cards closer, by a sixth of the card height instead of a fifth.
        // The exception is an outer column with big cards in a big deal, which keeps the wider
        // step.
        if (long_column && (!g_layout.big_cards || !f.big_deal || slot == 2 || slot == 3)) d = 6;
        // For a card 96 high the step is 96 / 5 = 19, or 96 / 6 - 1 = 15 in a long column, with 2
        // more in a big deal or with big cards.
        const int step = ch / d - (d == 6 ? 1 : 0) + (f.big_deal || g_layout.big_cards ? 2 : 0);
        Color overlay{};
        const bool coloured = up && colour_slot_of(dummy, suit, &overlay);
        int y = top;
        Rect* previous = nullptr;
        for (int rank = RANK_ACE; rank >= RANK_TWO; --rank) {
            const int owner = g_deal.card_owner[suit][rank];
            const bool held = owner == dummy, played = owner == -dummy;
            // With played cards shown, a card lying in the trick keeps its place open in the
            // column; otherwise the cards below it move up.
            if (played && trick.in_trick[suit][rank] && f.show_played_cards) {
                y += step;
                continue;
            }
            const bool draw = held || (played && played_too && !trick.in_trick[suit][rank]);
            if (!draw || card_in_flight(suit, rank)) continue;
            const bool lifted = up && held && may_play && suit == g_play.selected_suit && rank == g_play.selected_rank;
            // A selected card moves 10 pixels to the left, since moving it up would put it over
            // the card above.
            const int cx = lifted ? x - 10 : x;
            if (up) draw_table_card(c, variant_of(dummy, suit, rank, lifted), suit, rank, cx, y);
            else draw_table_card(c, CARD_FACE, 0, 2, cx, y);
            if (coloured && held) c.fill_rect(Rect{cx + cw * 2 / 3, y, cx + cw, y + ch}, overlay);
            Rect& r = v.card_rect[suit][rank];
            r = Rect{cx, y, cx + cw, y + ch};
            v.card_last_drawn[suit][rank] = Point{x, y};
            // The same trimming as in the fan, but downwards: each area ends where the next card
            // begins, and the lowest card keeps its full height.
            if (previous && previous->bottom > y) previous->bottom = y;
            previous = &r;
            y += step;
        }
        const int bottom = previous ? previous->bottom : top;
        v.dummy_column_x[suit] = x;
        // y is already one step past the last place. With top 10, three cards, step 19 and height
        // 96 it stands at 67, and 67 - 19 + 96 = 144 is the foot of the third card. A column
        // without a drawn card ends at top.
        v.dummy_column_bottom[suit] = previous ? y - step + ch : top;
        (void)bottom;
        v.dummy_columns_bottom = std::max(v.dummy_columns_bottom, v.dummy_column_bottom[suit]);
        v.dummy_columns_right = x + cw;
    }
    v.dummy_columns_drawn = true;
}

void draw_hands(Canvas& c, const TableFacts& f) {
    const TrickCards trick = current_trick_cards();
    // Both conditions are needed: the columns must have been painted, and they must still suit the
    // present state. Otherwise the dummy is drawn here as a fan.
    const bool columns = g_hands_view.dummy_columns_drawn && dummy_columns_wanted(f);
    for (int position = 1; position <= 4; ++position) {
        const int seat = screen_pos_to_seat(f, position);
        if (!is_seat(seat)) continue;
        if (position == 3 && columns) continue;
        if (f.pictures_of_cards) {
            // Only face-up hands update their stored order, as the backs of a face-down hand look
            // alike. Diagrams need no order because their rows run from spades to clubs.
            if (face_up(seat)) refresh_order(f, seat);
            reset_card_rects(seat);
            draw_fan(c, f, position, seat, trick);
        } else {
            reset_card_rects(seat);
            draw_diagram(c, f, position, seat, trick);
        }
    }
    // The strips come after all hands because in picture mode they cover the lower edge of the
    // fans. This loop also includes position 3 when its hand was drawn in columns, since
    // draw_dummy_columns paints no strip.
    for (int position = 1; position <= 4; ++position) draw_name_strip(c, f, position, screen_pos_to_seat(f, position));
    draw_danger_badges(c, f);
}
