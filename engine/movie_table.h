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
// The play-record entry of the last card played, or null before the first.
struct PlayRecordEntry;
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

enum TableFlag { FLAG_SHOW_AS_DEALT, FLAG_HIDE_AUCTION, FLAG_FIXED_SEATS, FLAG_VULNERABLE_BOXES, FLAG_DARK_AUCTION,
                 FLAG_WINNING_CARD_MARKS };
void set_table_flag_from_record(TableFlag flag, std::string_view arg);  // SC, HA, SR, FA, NL, YW

// Letters of records: seat S W N E, suit S H D C, rank 2..9 T J Q K A (upper-cased); 0 when none.
int record_seat_letter(char c);
int record_suit_letter(char c);
int record_rank_letter(char c);
