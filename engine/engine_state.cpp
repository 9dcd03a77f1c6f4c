/*
 * Puts the engine's records back to their start values by calling the reset of each module in
 * turn. The tag table is filled rather than emptied, as that is its start state.
 */
#include "engine/engine_state.h"

void reset_engine_state() {
    reset_auction_state();
    reset_bidding_box_state();
    reset_board_state();
    reset_book_state();
    reset_defender_rules();
    reset_defender_state();
    reset_document_state();
    reset_file_pack_state();
    reset_hotspot_table();
    // The tag table starts filled.
    fill_lin_tag_table();
    reset_link_state();
    reset_match_state();
    reset_movie_records();
    reset_movie_table_state();
    reset_navigation_state();
    reset_page_state();
    reset_play_state();
    reset_question_state();
}
