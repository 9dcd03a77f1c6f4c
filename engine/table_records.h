#pragma once
#include <string_view>

#include "engine/movie_table.h"

// The records of a movie that set the table's marks, headings, balloons and settings.

void set_diagram_dealer_from_record(std::string_view arg);      // SD (on the target page only)
void set_danger_seat_from_record(std::string_view arg);         // DO
void set_speech_balloon_from_record(std::string_view arg);      // SB
void add_heading_from_record(std::string_view arg);             // AH
void remove_headings_from_record(std::string_view arg);         // RH
void request_auction_rows_from_record(std::string_view arg);    // SA
void choose_view_mode_from_record(std::string_view arg);        // CM
void set_board_result_from_record(std::string_view arg);        // EM
void trick_handling_from_record(std::string_view arg);          // TC
void highlight_cards_from_record(std::string_view arg, bool on);  // HC, LC
void mark_suits_from_record(std::string_view arg, bool on);       // HS, LS
void colour_suits_from_record(std::string_view arg);              // CC
void set_table_flag_from_record(TableFlag flag, std::string_view arg);  // SC, HA, SR, FA, NL, YW
