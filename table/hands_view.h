#pragma once
#include "platform/graphics.h"
#include "table/table_facts.h"

// The hands as the last paint laid them out, for the mouse handlers, the card animation and the
// balloons; and what the suit order remembers between paints.
struct HandsViewState {
    int suit_order_colour[5] = {};   // [seat] 1 red, 0 black: the colour the order began with
    int suit_order_count[5] = {};    // [seat] non-empty suits when the order was last computed
    // [seat] the cards (bit suit*13+rank-2, played ones too) of the deal the stored order belongs to
    unsigned long long suit_order_cards[5] = {};
    platform::Rect card_rect[5][15] = {};        // [suit][rank]; overlapped cards end where the next begins
    // [suit][rank] top-left corner where the card was last drawn in a hand, kept after it leaves the
    // hand (a card flies back there); (0, 0) never drawn.
    platform::Point card_last_drawn[5][15] = {};
    platform::Rect name_strip_rect[5] = {};      // [screen position] as laid out (text: row 1 of the diagram)
    platform::Rect position_name_rect[5] = {};   // [screen position] as drawn
    int dummy_column_x[5] = {};                  // [suit]
    int dummy_column_bottom[5] = {};             // [suit]
    int dummy_first_column_x = 0;
    int dummy_columns_bottom = 0;
    int dummy_columns_right = 0;
    bool dummy_columns_drawn = false;
    // Written by the mouse handlers: the button is held on the selected card, or (text) on a suit.
    int press_mark = 0;
    int suit_press_mark = 0;
};

extern HandsViewState g_hands_view;
void reset_hands_view_state();

// The suits of a hand from the left, into order[1..4] (0 in slots beyond its non-empty suits):
// alternating colours, trumps first. lengths[1..4] are the displayed suit lengths; colour and count
// are the seat's remembered tie-break colour and suit count, updated as the order is worked out.
void compute_suit_order(const int lengths[5], int trump, int* colour, int* count, int order[5]);
// Works out a seat's order and stores it in g_suit_order while the hand is whole (13 cards), a slot
// is unset, or (for the dummy) the hands are shown as dealt; otherwise the stored order stands.
void update_suit_order(int seat, const int lengths[5], bool whole_hand, bool keep_recomputing);
// The displayed suit lengths of a seat for this paint, [1..4].
void displayed_suit_lengths(const TableFacts& f, int seat, int lengths[5]);
// Back to spades, hearts, diamonds, clubs for every seat (pictures switched off and on); the order
// then stands until a new deal.
void reset_suit_orders();

// The dummy's hand in columns, during play with the dummy at the top.
void draw_dummy_columns(platform::Canvas& c, const TableFacts& f);
// The four hands, as card pictures or text diagrams, with their name strips.
void draw_hands(platform::Canvas& c, const TableFacts& f);
// The text of a seat's name strip.
std::string name_strip_text(int seat, bool text_mode);
