/*
 * Computes where everything on the card table goes: panel edges, hands, the current trick and the
 * auction record. Functions that take TableFacts work from that snapshot, and the overloads
 * without it fetch the current one. Sizes are shared through g_layout, so the window functions
 * must have set the panel edges and line height before positions that read them make sense. Seats
 * are first mapped to screen positions (1 bottom, 2 left, 3 top, 4 right); hand positions build on
 * that mapping, trick positions on the hands, and the trick area on the trick positions.
 */
#include "table/layout.h"

#include <algorithm>

int fixed_table_height() { return FIXED_TABLE_HEIGHT; }

// ---- Window sizes ----

int nominal_client_height(int large_layout, int work_area_height, int caption_height, int toolbar_height) {
    // Only the large layout can shrink to fit the work area. The result is held at
    // NORMAL_CLIENT_HEIGHT or more, even if the window then overflows the screen.
    int height = large_layout ? LARGE_CLIENT_HEIGHT : NORMAL_CLIENT_HEIGHT;
    if (height + caption_height + toolbar_height > work_area_height)
        height = std::max(NORMAL_CLIENT_HEIGHT, work_area_height - caption_height - toolbar_height);
    return height;
}

int side_panel_left_for(int client_width) {
    int w = g_cards.card_width;
    // Right edge of a centred row of four cards with gaps of a twentieth of a card. With 71-pixel
    // cards in an 800-pixel client this is 800 - (800 - 284 - 9) / 2 = 547, giving a panel at 551;
    // narrower results stop at 548.
    int v = client_width - (client_width - 4 * w - 3 * (w / 20)) / 2;
    return v >= 544 ? v + 4 : 548;
}

int lower_area_top_for(int client_height) {
    // Leaves five text lines at the bottom of the client area. The edge does not rise above 406,
    // so a short window loses lower lines rather than table.
    int v = client_height - g_layout.toolbar_height - 5 * g_layout.line_height;
    return v >= 409 ? v - 3 : 406;
}

void layout_on_creation(int real_client_width, int real_client_height) {
    compute_trick_area();
    // Must precede lower_area_top_for, which multiplies this value by five.
    g_layout.line_height = 22;
    // The large layout's first value stands until the first size change replaces it.
    g_layout.side_panel_left = g_layout.large_layout ? real_client_width - 300 : side_panel_left_for(real_client_width);
    g_layout.lower_area_top = g_layout.large_layout ? FIXED_TABLE_HEIGHT + 1 : lower_area_top_for(real_client_height);
}

void layout_on_resize(int real_client_height, int work_area_height, int caption_height) {
    g_layout.client_width = g_layout.large_layout ? LARGE_CLIENT_WIDTH : NORMAL_CLIENT_WIDTH;
    g_layout.client_height =
        nominal_client_height(g_layout.large_layout, work_area_height, caption_height, g_layout.toolbar_height);
    g_layout.side_panel_left =
        g_layout.large_layout ? g_layout.client_width - 320 : side_panel_left_for(g_layout.client_width);
    // Uses the real client height, while client_height above holds the nominal one, so the two can
    // differ.
    g_layout.lower_area_top = g_layout.large_layout ? FIXED_TABLE_HEIGHT + 1 : lower_area_top_for(real_client_height);
}

// ---- Deal phase and rotation ----

int get_deal_phase() { return get_deal_phase(current_table_facts()); }

// Returns -1 until there is a contract (three passes and at least seven tricks needed), 0 until
// the opening lead has been made, and 1 from then on.
int get_deal_phase(const TableFacts& f) {
    if (f.pass_count < 3 || f.tricks_needed < 7) return -1;
    // Tested before the trick counters, so the table stays in phase 0 while the computer's lead is
    // being committed, even if those counters have already moved.
    if (f.computer_lead_committing) return 0;
    if (f.trick_number > 1 || f.trick_position > 1) return 1;
    return 0;
}

int is_red_suit(int suit) { return suit == HEARTS || suit == DIAMONDS ? 1 : 0; }

bool table_is_framed() { return table_is_framed(current_table_facts()); }

bool table_is_framed(const TableFacts& f) { return (f.lesson_view && !f.problem) || !f.big_deal; }

namespace {

bool rotation_applies(const TableFacts& f) { return f.player_at_bottom != BOTTOM_SOUTH && !f.south_fixed; }

// The seat drawn at the top: North during the auction or with BOTTOM_YOU, then declarer's partner,
// then the dummy once play has begun. An invalid dummy or partner falls back to North, which makes
// the rotation an identity.
int top_seat(const TableFacts& f) {
    int phase = get_deal_phase(f);
    int top;
    if (f.player_at_bottom == BOTTOM_YOU || phase == -1) top = NORTH;
    else if (phase == 1) top = f.dummy;
    else top = partner_of(f.declarer);
    return is_seat(top) ? top : NORTH;
}

bool dummy_at_top(const TableFacts& f) { return is_seat(f.dummy) && seat_to_screen_pos(f, f.dummy) == 3; }

// The large layout keeps the table in its fixed upper part unless "Big deal" fills the window.
bool large_fixed_table(const TableFacts& f) { return g_layout.large_layout && (!f.big_deal || f.lesson_view); }

}  // namespace

int seat_to_screen_pos(int seat) { return seat_to_screen_pos(current_table_facts(), seat); }

int seat_to_screen_pos(const TableFacts& f, int seat) {
    // Without rotation the seat number is the position and is returned unchecked; with rotation an
    // invalid seat gives -1.
    if (!rotation_applies(f)) return seat;
    if (!is_seat(seat)) return -1;
    // Puts the top seat at position 3. Adding 4 before the second remainder is needed because C++
    // remainders can be negative: with East (4) at the top, South (1) gives -1, then 3, and so
    // position 4, the right side.
    return ((seat - top_seat(f) + 2) % 4 + 4) % 4 + 1;
}

int screen_pos_to_seat(int position) { return screen_pos_to_seat(current_table_facts(), position); }

int screen_pos_to_seat(const TableFacts& f, int position) {
    if (!rotation_applies(f)) return position;
    if (position < 1 || position > 4) return -1;
    // Exact inverse of seat_to_screen_pos; position 3 yields the top seat. Change the two formulas
    // together.
    return ((top_seat(f) + position - 4) % 4 + 4) % 4 + 1;
}

// ---- Hands ----

namespace {

// Number of cards that sets a hand's width. A selector of 3 or more asks for the full 13-card
// frame, whatever the hand holds; otherwise played cards still count when the deal is shown as
// dealt.
int card_count_at(const TableFacts& f, int position, int which) {
    if (which >= 3) return 13;
    int seat = screen_pos_to_seat(f, position);
    if (!is_seat(seat)) return 0;
    bool dealt = f.dealt_cards_shown || (f.show_played_cards && f.hand_shown[seat] == HAND_FACE_UP);
    return dealt ? f.cards_dealt[seat] : f.cards_held[seat];
}

// The selector modulo 3 picks left edge (0), top edge (1) or width (2). Values 0 to 2 measure the
// cards present, 3 to 5 the full 13-card frame.
int hand_pos_pictures(const TableFacts& f, int position, int which) {
    const int W = f.client_width;
    const bool framed = table_is_framed(f);
    int H;
    if (large_fixed_table(f)) H = FIXED_TABLE_HEIGHT + 2;
    else if (framed) H = g_layout.lower_area_top;
    else H = f.client_height - g_layout.toolbar_height;
    const int cw = g_cards.card_width, ch = g_cards.card_height;
    const int s = cw * 18 / 100 + g_layout.big_cards + 2 + 2 * (g_layout.client_width == LARGE_CLIENT_WIDTH ? 1 : 0) +
                  (g_layout.large_layout && !g_layout.big_cards ? 1 : 0);
    const int n = card_count_at(f, position, which);
    // Overlapped cards show s pixels each and the last one its full width. With s = 14 and
    // 71-pixel cards, five cards take 56 + 71 = 127 and thirteen take 239. An empty hand gives cw
    // - s, not zero.
    const int width = s * (n - 1) + cw;
    const int full = s * 12 + cw;
    const int m = g_layout.big_cards ? 0 : (framed && !g_layout.large_layout ? 0 : 5);
    const int part = which % 3;
    if (part == 2) return width;
    switch (position) {
        case 1:
            return part == 0 ? (W - width) / 2 : H - ch - m + (g_layout.big_cards ? 0 : 1);
        case 2:
            // Centres a shrinking side hand within its 13-card span, so it closes in from both
            // ends: with widths of 127 and 239 it starts 56 pixels in from the margin. Position 4
            // mirrors this at the right edge.
            if (part == 0) return (full - width) / 2 + m;
            return framed ? (H - ch) / 2 : H / 2;
        case 4:
            if (part == 0) return W - full + (full - width) / 2 - m;
            return framed ? (H - ch) / 2 : H / 2;
        case 3:
            if (part == 0) return (W - width) / 2;
            // In play the dummy's cards move down below its name strip; its frame stays.
            if (which == 1 && get_deal_phase(f) == 1 && dummy_at_top(f) && !f.opening_lead_flying)
                return (ch - g_cards.card_label_top) + m + (m == 0 && !g_layout.big_cards ? 1 : 0);
            return m;
        default:
            return 0;
    }
}

// Diagrams have a fixed size of a third of the width by five rows, so selectors 3 to 5 return the
// same values as 0 to 2.
int hand_pos_diagrams(const TableFacts& f, int position, int which) {
    const int W = f.client_width;
    const bool fixed = large_fixed_table(f);
    const int H = fixed ? FIXED_TABLE_HEIGHT + 2 : f.client_height - g_layout.toolbar_height;
    const bool framed = !fixed && table_is_framed(f);
    const int r = diagram_row_height(f);
    const int width = (W - 20) / 3;
    const int h2 = framed ? g_layout.lower_area_top : H;
    const int m = g_layout.big_cards ? 0 : (framed && !g_layout.large_layout ? 0 : 5);
    const int part = which % 3;
    if (part == 2) return width;
    switch (position) {
        case 1: return part == 0 ? (W - width) / 2 : h2 - 5 * r - m;
        case 2: return part == 0 ? m : (h2 - 5 * r) / 2;
        case 3: return part == 0 ? (W - width) / 2 : m;
        case 4: return part == 0 ? W - width - m : (h2 - 5 * r) / 2;
        default: return 0;
    }
}

}  // namespace

int diagram_row_height(const TableFacts& f) {
    const bool fixed = large_fixed_table(f);
    const int H = fixed ? FIXED_TABLE_HEIGHT + 2 : f.client_height - g_layout.toolbar_height;
    const bool framed = !fixed && table_is_framed(f);
    // Five rows share 40 percent of the height, less 30 pixels when framed. A height of 600 gives
    // 232 / 5 = 46 unframed and 202 / 5 = 40 framed.
    return ((H - 20) * 4 / 10 - (framed ? 30 : 0)) / 5;
}

int hand_pos(int position, int which) { return hand_pos(current_table_facts(), position, which); }

int hand_pos(const TableFacts& f, int position, int which) {
    if (position < 1 || position > 4 || which < 0 || which > 5) return 0;
    return f.pictures_of_cards ? hand_pos_pictures(f, position, which) : hand_pos_diagrams(f, position, which);
}

// ---- The current trick ----

int played_card_pos(int position, int which) { return played_card_pos(current_table_facts(), position, which); }

int played_card_pos(const TableFacts& f, int position, int which) {
    // The cross is laid out for the normal card size; big cards only move it up or down.
    const bool fixed = large_fixed_table(f);
    const int H = fixed ? FIXED_TABLE_HEIGHT + 1 : f.client_height - g_layout.toolbar_height;
    const bool framed = !fixed && table_is_framed(f);
    // The trick is placed against the picture layout of the hands even when diagrams are shown, so
    // hand_pos must see a copy with pictures switched on.
    TableFacts with_pictures = f;
    with_pictures.pictures_of_cards = true;
    const int x0 = f.client_width / 2 - 35;
    int y0 = H / 2 - (framed ? 48 : 0);
    if (framed) y0 = hand_pos(with_pictures, 1, 1) - 117;
    const int d = framed ? 96 / 6 : 96 / 4;
    if (g_layout.big_cards) {
        // The bottom card is drawn at y0 + d, so this limit makes it end at least 3 pixels above
        // the bottom hand.
        if (dummy_at_top(f)) y0 = std::min(y0, hand_pos(with_pictures, 1, 1) - 3 - d - g_cards.card_height);
        else y0 = hand_pos(with_pictures, 2, 1) + 5;
    }
    // Sideways offset of 23 pixels in the normal layout and 35 in the large one. The division
    // relies on large_layout being 0 or 1.
    const int side = 71 / (3 - g_layout.large_layout);
    switch (position) {
        case 1: return which == 0 ? x0 + 5 : y0 + d;
        case 2: return which == 0 ? x0 - side : y0 + 5;
        case 3: return which == 0 ? x0 - 5 : y0 - d;
        case 4: return which == 0 ? x0 + side : y0 - 5;
        default: return 0;
    }
}

void compute_trick_area() { compute_trick_area(current_table_facts()); }

void compute_trick_area(const TableFacts& f) {
    int top = played_card_pos(f, 3, 1) - 2;
    int bottom = played_card_pos(f, 1, 1) + g_cards.card_height + 2;
    // The area is a square whose side is the height from the top card to the bottom card plus a
    // 2-pixel margin at each end, centred across the client width.
    int side = bottom - top;
    int left = (g_layout.client_width - side) / 2;
    g_layout.trick_area = platform::Rect{left, top, left + side, bottom};
}

// ---- The auction record ----

namespace {

// Display columns start with the seat on the left: West 0, South 1, East 2, North 3.
int column_shift(const TableFacts& f) {
    int left = screen_pos_to_seat(f, 2);
    switch (left) {
        case 1: return 1;
        case 4: return 2;
        case 3: return 3;
        default: return 0;
    }
}

}  // namespace

// Converts a stored row and column, where column 1 is West, to the displayed cell. With South on
// the left the shift is 1: a South dealer's first call, row 1 column 4, wraps to row 2 column 1,
// and the dealer correction brings it back to row 1.
DisplayCell auction_display_cell(const TableFacts& f, int row, int column) {
    int k = column_shift(f);
    DisplayCell c{row, column + k};
    if (c.column > 4) {
        c.column -= 4;
        ++c.row;
    }
    // A dealer shifted past the last column would leave the first display row empty.
    if (f.dealer_column + k > 4) --c.row;
    return c;
}

void layout_auction_record() { layout_auction_record(current_table_facts()); }

void layout_auction_record(const TableFacts& f) {
    DealWindowLayout& L = g_layout;
    const int k = column_shift(f);
    const int phase = get_deal_phase(f);
    const bool framed = table_is_framed(f);

    int rows_used = f.auction_rows;
    // Rotation can push the last call onto a further row or empty the first one, so the stored row
    // count is corrected for both ends.
    if (rows_used > 0 && f.last_row_last_column + k > 4) ++rows_used;
    if (f.dealer_column + k > 4) --rows_used;
    rows_used = std::max(rows_used, 0);
    if (f.pass_count != 3 && !f.card_flight_pending && !f.problem && f.next_call_row >= 1) {
        // Room for the passes that may still end the auction.
        DisplayCell next = auction_display_cell(f, f.next_call_row, f.next_call_column);
        // The last possible closing pass falls 2 - pass_count columns after the next call. With no
        // passes yet and the next call in column 3, that is column 5, so one more row is reserved.
        rows_used = next.row + (next.column + (2 - f.pass_count) > 4 ? 1 : 0);
    }
    L.auction_rows_needed = rows_used + 1;

    const int W = f.client_width;
    // Before play, with pictures shown, the record sits between the side hands; otherwise it moves
    // to the side panel.
    const bool middle = phase < 1 && f.pictures_of_cards && !f.card_flying && !f.problem;
    int left, right;
    if (middle) {
        int narrower = L.big_cards ? 20 : 0;
        left = W * 3 / 10 + 9 + narrower;
        right = W * 7 / 10 - 8 - narrower;
        L.auction_row_height = 26 * 11 / 10;
    } else {
        left = L.side_panel_left - 1;
        right = L.client_width;
        L.auction_row_height = L.large_layout && (f.big_deal || L.big_cards) ? 24 : 20;
    }
    L.auction_column_width = (right - left) / 4;

    int top, height;
    if (middle && !f.card_flight_pending) {
        // At most ten row heights are used, one more than the nine visible call rows, because
        // auction_rows_needed includes an extra row too.
        int rows = std::min(L.auction_rows_needed, 10);
        int table_height = L.large_layout ? FIXED_TABLE_HEIGHT + 1
                           : (!f.big_deal || f.lesson_view) ? L.lower_area_top
                                                            : f.client_height - L.toolbar_height;
        height = rows * L.auction_row_height;
        top = (table_height - height) / 2;
        L.auction_rows_visible = 9;
    } else {
        top = 0;
        int extra = 0;
        if (!framed) {
            L.auction_rows_visible = f.pictures_of_cards ? 10 : 7;
            if (!f.pictures_of_cards) extra = 2;
        } else {
            L.auction_rows_visible = f.pictures_of_cards ? 6 : 5;
        }
        int shown = std::min(L.auction_rows_visible, rows_used);
        height = L.big_cards ? (shown + 1) * L.auction_row_height
                             : (g_cards.card_height - g_cards.card_label_top) + shown * L.auction_row_height + extra;
    }
    L.auction_record_rect = platform::Rect{left, top, right, top + height - 1};

    // Scrolls back when the record has become shorter or more rows fit, so no blank rows trail the
    // last call. With 8 rows needed, 6 visible and row 5 first, the first row becomes 2 and rows 2
    // to 7 are shown.
    if (L.auction_rows_needed < L.auction_first_row_shown + L.auction_rows_visible && L.auction_first_row_shown > 1)
        L.auction_first_row_shown = std::max(L.auction_rows_needed - L.auction_rows_visible, 1);
}

// Columns count from 1, but row 1 starts one row height down, leaving the strip at row 0 above the
// calls. The sizes come from the latest layout_auction_record, which must have run first.
int auction_cell_offset(int row, int column, int vertical) {
    return vertical ? row * g_layout.auction_row_height : (column - 1) * g_layout.auction_column_width;
}
