/*
 * Copies the language tables, marks, vulnerability, auction and display settings from the
 * program's globals into one DiagramInputs. The globals are only read, and a later change to them
 * does not show in a struct already filled.
 */
#include "lessons/diagram_inputs.h"

#include <cstring>

#include "base/app_state.h"
#include "base/language.h"
#include "base/table_geometry.h"
#include "base/user_profile.h"
#include "engine/board_setup.h"
#include "engine/movie_table.h"
#include "engine/play_state.h"

void gather_diagram_inputs(DiagramInputs& d) {
    d.language = g_language;
    // The size copied is that of the destination, here and in the mark arrays below, so each
    // source must have the same layout and be at least as large.
    std::memcpy(d.rank_letters, g_language_tables.rank_letters, sizeof d.rank_letters);
    for (int s = 1; s <= 4; ++s) {
        d.seat_names[s] = g_language_tables.seat_names[s];
        // A symbol of 0 means none is set: d keeps what it had, which in a fresh struct is the
        // default, such as 0xAA for suit 1.
        if (g_app.suit_symbols[s] != 0) d.suit_symbols[s] = g_app.suit_symbols[s];
    }
    std::memcpy(d.card_mark, g_marks.card_highlight, sizeof d.card_mark);
    std::memcpy(d.suit_mark, g_marks.suit_mark, sizeof d.suit_mark);
    std::memcpy(d.suit_colour, g_marks.suit_colour, sizeof d.suit_colour);
    d.ns_vulnerable = g_contract.ns_vulnerable;
    d.ew_vulnerable = g_contract.ew_vulnerable;
    d.dealer_line = g_movie_table.diagram_dealer_line;
    d.dealer_seat = g_movie_table.diagram_dealer_seat;
    d.no_vulnerability = g_movie_table.no_vulnerability;
    // Row 0 and column 0 are copied too. The grid in DiagramInputs has 11 rows, so AUCTION_ROWS
    // may not exceed 10.
    for (int r = 0; r <= AUCTION_ROWS; ++r)
        for (int c = 0; c <= 4; ++c) {
            d.grid[r][c] = g_auction.grid.cell[r][c];
            // Diagrams learn only that a call has a note, not its text.
            d.call_note[r][c] = !g_auction.call_notes[r][c].empty();
        }
    d.auction_row = g_auction.row;
    d.auction_column = g_auction.column;
    d.dealer_column = g_auction.dealer_column;
    d.pass_count = g_auction.pass_count;
    d.auction_rows = g_auction.rows_in_use;
    d.turn_seat = g_play.turn_seat;
    d.selected_seat = g_board.selected_seat;
    d.vulnerable_boxes = g_movie_table.vulnerable_boxes;
    d.dark_auction = g_movie_table.dark_auction;
    d.pictures_of_cards = g_display_options.pictures_of_cards;
    d.deck = g_play_settings.deck_choice == 0 ? 0 : 1;
    d.card_width = g_cards.card_width;
    d.card_height = g_cards.card_height;
}
