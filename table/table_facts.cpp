/*
 * Collects one snapshot of the window, options, movie, auction, play and card flight for the
 * table's layout and painting. current_table_facts copies the global records into a TableFacts and
 * brings doubtful grid positions into range on the way, so that users of the snapshot can index
 * with them. Some facts are worked out from ones already stored, which fixes the order of the
 * assignments.
 */
#include "table/table_facts.h"

#include "base/user_profile.h"
#include "engine/auction.h"
#include "engine/document_state.h"
#include "engine/movie_table.h"
#include "engine/play_state.h"
#include "lessons/links.h"
#include "lessons/questions.h"
#include "platform/window.h"
#include "table/bidding_box.h"
#include "table/card_animation.h"
#include "table/deal_window.h"
#include "table/layout.h"
#include "table/movie_view.h"
#include "table/trick_view.h"

namespace {

// Column of the last filled cell of a grid row (0 when the row is empty or not a row).
int last_filled_column(int row) {
    // Row 0 reaches this test when no auction row is in use, and gives column 0.
    if (row < 1 || row > AUCTION_ROWS) return 0;
    // Searches from the right, so the first filled cell found is the last one of the row.
    for (int column = 4; column >= 1; --column) {
        const AuctionCell& c = g_auction.grid.cell[row][column];
        if (c.level != 0 || c.kind != 0) return column;
    }
    return 0;
}

}  // namespace

// The one place that reads the rest of the program for the table.
TableFacts current_table_facts() {
    TableFacts f;
    if (platform::is_window(g_deal_window)) {
        platform::Rect client = platform::client_rect(g_deal_window);
        f.client_width = client.width();
        f.client_height = client.height();
    } else {
        // The nominal height is the table area's; the toolbar comes below it.
        f.client_width = g_layout.client_width;
        // The toolbar is added because users of client_height subtract it again to get the table
        // area; both branches must give a height that includes it.
        f.client_height = g_layout.client_height + g_layout.toolbar_height;
    }
    f.player_at_bottom = g_play_settings.player_at_bottom;
    f.pictures_of_cards = g_display_options.pictures_of_cards == 1;
    f.big_deal = g_display_options.big_deal == 1;
    f.show_played_cards = g_display_options.show_played_cards == 1;

    f.south_fixed = g_movie_table.fixed_seats != 0;
    f.dealt_cards_shown = g_movie_table.show_as_dealt != 0;
    f.lesson_view = g_document.lesson_view;
    f.full_height_text = movie_full_height_text();
    f.deal_record_missing = g_links.deal_record_missing;
    f.problem = g_document.mode == DOC_PROBLEM;

    f.pass_count = g_auction.pass_count;
    f.tricks_needed = g_contract.tricks_needed;
    f.declarer = g_contract.declarer;
    f.dummy = g_contract.dummy;
    f.dealer_column =
        g_auction.dealer_column >= 1 && g_auction.dealer_column <= 4 ? g_auction.dealer_column : COLUMN_SOUTH;
    // A count outside the grid becomes 0, as if there were no calls. The next line depends on this
    // corrected value.
    f.auction_rows = g_auction.rows_in_use >= 0 && g_auction.rows_in_use <= AUCTION_ROWS ? g_auction.rows_in_use : 0;
    f.last_row_last_column = last_filled_column(f.auction_rows);
    // A row outside the grid becomes -1, which stands for a closed auction; the column falls back
    // to 1 so that it remains a valid index.
    f.next_call_row = g_auction.row >= 1 && g_auction.row <= AUCTION_ROWS ? g_auction.row : -1;
    f.next_call_column = g_auction.column >= 1 && g_auction.column <= 4 ? g_auction.column : 1;
    // A call question draws the bidding box inside its own box, not on the table as well.
    f.bidding_box_shown = g_bidding_box.open == 1 && !question_set_open();

    f.trick_number = g_play.trick_number;
    f.trick_position = g_play.trick_position;
    f.computer_lead_committing = g_play.lead_in_progress;
    for (int seat = SOUTH; seat <= EAST; ++seat) {
        // Both totals start afresh for each seat and add up its four suits, once for the cards
        // still held and once for the cards as dealt.
        int held = 0, dealt = 0;
        for (int suit = SPADES; suit <= CLUBS; ++suit) {
            held += g_deal.suit_length[seat][suit];
            dealt += g_deal.dealt_suit_length[seat][suit];
        }
        f.cards_held[seat] = held;
        f.cards_dealt[seat] = dealt;
        f.hand_shown[seat] = g_hand_shown[seat];
    }
    f.reviewing_trick = g_trick_review.reviewed_trick >= 0;

    f.card_flying = g_card_flight.flying == 1;
    f.card_flight_pending = card_in_motion_set();
    // Uses card_flying, trick_number and trick_position from above, so it must follow them.
    // Position 2 of trick 1 means the first card already counts as played while its picture is
    // still moving.
    f.opening_lead_flying = f.card_flying && g_card_flight.card_move_type == MOVE_PLAYED_CARD && f.trick_number == 1 &&
                            f.trick_position == 2;
    return f;
}
