#pragma once

#include "engine/movie_state.h"

// The movie engine: opening a movie, running its pages, its stops and its boards.

// The stop count at board marker k (0 when there is none).
int board_stop_count(int board);

// Empties the page table; the loader then fills page 1 with the whole text.
void clear_movie_pages();

// Continues after a stop (answer button, Return, the accelerator letter, the pause timer, forward).
void movie_continue();

// Executes one tag with g_tag_argument.
void movie_exec_tag(bool on_target_page, int text_shown, int tag);

// Resets all movie state for a newly opened document (the document opener calls it for every document).
void movie_reset();

// Opens the file named by g_tag_argument beside the current document (from_search: by the search id).
// 1 opened, 0 not found.
int open_movie_file(int from_search);

// Records the stop count at board marker k (from 1; markers beyond what a movie can hold are ignored).
void record_board_stop(int board, int stops);

// Resets the deal, auction and play of the table for a new deal with the given dealer (1 to 4).
void reset_for_new_deal(int dealer);

void set_movie_single_page(std::size_t text_length);

