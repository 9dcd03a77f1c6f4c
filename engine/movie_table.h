#pragma once
#include <string>
#include <string_view>

#include "engine/deal_types.h"

// What a movie's deal, auction, play and table records leave on the table.

inline constexpr int BALLOON_CHARS = 99;
inline constexpr int HEADING_LINES = 3;
inline constexpr int HEADING_CHARS = 29;
inline constexpr int BOARD_RESULT_CHARS = 99;

struct MovieTableState {
    // Free play: the user plays on from the movie's position.
    int play_flow = 0;
    int free_play_trick = 0;
    int free_play_position = 0;
    // Read by the back step: cards played by PC since the last stop, and cards UP took back unmarked.
    int cards_played_since_stop = 0;
    int cards_taken_back_since_stop = 0;
    int call_marker = 0;               // '?': the call to be found
    int no_vulnerability = 0;          // the painters omit the vulnerability
    int show_as_dealt = 0;             // SC
    int hide_auction = -1;             // HA: 1 hidden, -1 shown
    int fixed_seats = 0;               // SR
    int vulnerable_boxes = 0;          // FA
    int dark_auction = 0;              // NL
    int winning_card_marks = 0;        // YW
    int danger_seat = 0;               // DO
    int trick_hold = 0;                // TC: 1 holds completed tricks, -1 lets them pass, 0 normal
    int narration_forced = 0;          // TC S / N
    int tricks_heading = 0;            // TC W 1, T 2, D 0
    int diagram_dealer_line = 1;       // SD: 0 omitted
    int diagram_dealer_seat = SOUTH;
    int seat_selection_request = 0;    // SK, applied after the page, or by PC and MD
    int seat_to_show = 0;
    int auction_rows_request = 1;      // SA and MB, applied after the page
    int auction_rounds_shown = 1;      // the request last applied; the auction box shows that many
    std::string balloons[5];           // per seat, at most 99 characters
    std::string headings[HEADING_LINES];
    int heading_count = 0;
};

extern MovieTableState g_movie_table;

// The play-record entry of the last card played, or null before the first.
struct PlayRecordEntry;


enum TableFlag { FLAG_SHOW_AS_DEALT, FLAG_HIDE_AUCTION, FLAG_FIXED_SEATS, FLAG_VULNERABLE_BOXES, FLAG_DARK_AUCTION,
                 FLAG_WINNING_CARD_MARKS };

