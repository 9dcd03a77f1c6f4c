#pragma once
#include <string>

#include "engine/auction.h"

// What hand and auction diagrams read from the table, the movie's marks and the settings, gathered with the
// page's other inputs.
struct DiagramInputs {
    int language = 3;
    char rank_letters[16] = " 123456789TJQKA";
    std::string seat_names[5] = {"", "South", "West", "North", "East"};
    unsigned char suit_symbols[5] = {0, 0xAA, 0xA9, 0xA8, 0xA7};
    // The movie's marks: [suit][rank], and [seat][suit].
    int card_mark[5][15] = {};
    int suit_mark[5][5] = {};
    int suit_colour[5][5] = {};
    int ns_vulnerable = 0;
    int ew_vulnerable = 0;
    int dealer_line = 1;       // the SD record did not take the dealer line away
    int dealer_seat = SOUTH;
    int no_vulnerability = 0;  // an SV record without argument: no vulnerability line
    // The live auction.
    AuctionCell grid[11][5] = {};
    bool call_note[11][5] = {};
    int auction_row = 1;
    int auction_column = 4;
    int dealer_column = COLUMN_SOUTH;
    int pass_count = -1;
    int auction_rows = 0;
    int turn_seat = 0;
    int selected_seat = 0;
    int vulnerable_boxes = 0;  // FA
    int dark_auction = 0;      // NL
    int pictures_of_cards = 1;
    int deck = 1;              // 0 plain, 1 fancy
    int card_width = 71;
    int card_height = 96;
};
// Reads them from the program's state.
void gather_diagram_inputs(DiagramInputs& d);
