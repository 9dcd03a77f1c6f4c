#pragma once
#include "base/user_profile.h"
#include "engine/deal_types.h"

// What the table's geometry and the painter depend on, taken from the deal, the auction, the
// options, the movie and the window in one place. The layout functions are pure over it (and the
// layout and card-size records), so the same record gives the same pixel to every caller.
struct TableFacts {
    // The window's real client rectangle.
    int client_width = 800;
    int client_height = 525;

    // Options.
    int player_at_bottom = BOTTOM_DECLARER;  // a PlayerAtBottom: "Declarer", "South", "You"
    bool pictures_of_cards = true;
    bool big_deal = false;
    bool show_played_cards = false;

    // Movie.
    bool south_fixed = false;         // an SR record keeps South at the bottom
    bool dealt_cards_shown = false;   // an SC record shows the hands as dealt
    bool lesson_view = false;         // a lesson page is shown
    bool full_height_text = false;    // the commentary takes the whole height
    bool deal_record_missing = false; // a match link named a board that is not there

    // Document.
    bool problem = false;             // a declarer-play problem is open

    // Auction and contract.
    int pass_count = -1;              // -1 before the first call; 3 ends the auction
    int tricks_needed = 0;            // contract level + 6; 0 without a contract
    int declarer = 0;
    int dummy = 0;
    int dealer_column = COLUMN_SOUTH;            // grid column of the dealer (1 West, 2 North, 3 East, 4 South)
    int auction_rows = 0;             // highest grid row holding a call
    int last_row_last_column = 0;     // column of the last filled cell of that row (0 none)
    int next_call_row = 1;            // the cell of the next call; row -1 once the auction is closed
    int next_call_column = 4;
    bool bidding_box_shown = false;   // call entry is active and the user enters the calls

    // Play.
    int trick_number = 1;
    int trick_position = 1;
    bool computer_lead_committing = false;
    int cards_held[5] = {0, 0, 0, 0, 0};    // per seat 1..4
    int cards_dealt[5] = {0, 0, 0, 0, 0};
    int hand_shown[5] = {0, HAND_FACE_UP, HAND_FACE_UP, HAND_FACE_UP, HAND_FACE_UP};  // a HandShown per seat
    bool reviewing_trick = false;     // the mouse rests on a past trick

    // Card animation.
    bool card_flying = false;         // a flight is running
    bool card_flight_pending = false; // a flight has been asked for and not yet run
    bool opening_lead_flying = false;
};

// The facts of the program as they stand now.
TableFacts current_table_facts();
