#pragma once
#include <string_view>

#include "engine/movie_table.h"

// The movie's deal, auction and play records and the table's state they set.

void reset_movie_table_state();
// Resets deal, auction and play for a new deal with the given dealer (1..4).
void reset_deal_state_for_new_deal(int dealer);
// What a re-run of the movie clears before it starts: balloons, the seat request, the danger seat, the
// trick settings, boxed vulnerability, fixed seats, free play; the auction panel shown. A full re-run
// (from the start, outside single-deal records) also clears the no-vulnerability flag, the headings
// and the winning-card marks.
void reset_movie_table_for_rerun(bool full);
// A fresh run of the first page: the movie's marks on cards and suits go.
void clear_movie_marks();
// What a newly opened movie clears; a file opened by a link in a book keeps the no-vulnerability
// flag, the headings, the tricks-panel heading, the auction panel and the auction style.
void reset_movie_table_for_movie(bool keep_on_link_load);
// Applies the SK request as the run does after its page; page_one_rerun forces it.
void apply_seat_selection_request(bool page_one_rerun);
PlayRecordEntry* last_played_entry();
// Each record's effect, from its argument text.
void deal_cards_from_record(std::string_view arg);              // MD
void set_vulnerability_from_record(std::string_view arg);       // SV
void play_cards_from_record(std::string_view arg);              // PC
void take_back_cards_from_record(std::string_view arg);         // UP
void make_calls_from_record(std::string_view arg);              // MB
void make_other_room_calls_from_record(std::string_view arg);   // OB
void take_back_calls_from_record(std::string_view arg);         // UB
void set_call_note_from_record(std::string_view arg);           // AN
void claim_from_record(std::string_view arg);                   // MC
void free_play_from_record(std::string_view arg);               // PF
void set_turn_seat_from_record(std::string_view arg);           // WT
void request_seat_selection_from_record(std::string_view arg);  // SK
// Letters of records: seat S W N E, suit S H D C, rank 2..9 T J Q K A (upper-cased); 0 when none.
int record_seat_letter(char c);
int record_suit_letter(char c);
int record_rank_letter(char c);
