#pragma once
#include <string>

#include "engine/deal_types.h"

// The cards of the current deal and the course of its play.

// Who holds which card, indexed [suit 1..4][rank 2..14] and [seat 1..4][suit 1..4].
struct DealHands {
    int card_owner[5][15] = {};         // the seat; 0 not dealt; the negated seat once played
    int suit_length[5][5] = {};         // cards of the suit the seat still holds
    int dealt_suit_length[5][5] = {};   // the seat's suit lengths as dealt
    int card_mark[5][15] = {};          // 2 when a movie played or took back the card silently
};

// The movie's marks on the table, cleared with the deal.
struct CardMarks {
    int card_highlight[5][15] = {};     // [suit][rank]: 1 highlighted
    int suit_mark[5][5] = {};           // [seat][suit]: 1 marked
    int suit_colour[5][5] = {};         // [seat][suit]: colour digit
};

// The order in which the table draws each seat's suits, [seat][slot 1..4]; 0 in a slot holds no suit.
struct HandSuitOrder {
    int suit[5][5] = {{0, 0, 0, 0, 0}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}};
};

// The end-of-trick pause, shared by the deal window and the card play.
struct TrickPauseState {
    int counter = 0;     // 0 none, 1..9 while the timer counts, negative while finishing
    int blink = 1;       // sign of the message panel's border
    int end_state = 0;   // -2 while a problem's rating is shown, -1 while an end-of-play line is shown
};

struct PlayState {
    int trick_number = 1;          // 1..13; 14 after the last trick
    int trick_position = 1;        // 1..4 the next card of the trick, 5 a complete trick
    int seat_on_play = 0;          // plays the next card
    int turn_seat = 0;             // shown as being on turn
    int last_player = 0;
    int selected_suit = 0;         // the card cursor: 0 no suit
    int selected_rank = NO_RANK;   // NO_RANK: no card selected
    int seat_last_suit[5] = {0, SPADES, SPADES, SPADES, SPADES};
    int trick_suit_led[14] = {};
    int trick_leader[14] = {};
    int trick_winner[14] = {};
    int ns_tricks = 0;
    int ew_tricks = 0;
    int contract_made = 0;
    int contract_defeated = 0;
    int void_shown[5][5] = {};     // [seat][suit]: play number of the card that showed out; 0 not yet
    int last_card_rank = 0;
    int last_card_suit = 0;
    int card_announcement = 0;     // card code + 100 of the last card, 0 after a call
    int tricks_claimed = 0;        // -1 once a recorded card follows a claim
    int cards_played = 0;          // cards of the deal on the table or quitted, in play order
    int card_under_mouse_highlighted = 0;
    bool lead_in_progress = false; // a computer opening lead is being committed: repaints wait
    std::string status_text;       // the table's message line (trick line, verdict), code-page bytes
    std::string end_of_play_line;  // "%i Tricks claimed" and the like, shown below the trick line
};

// One card of a trick: who played what, and how the trick stood after it.
struct PlayRecordEntry {
    int seat = 0;
    int rank = 0;
    int suit = 0;
    int win_seat = 0;      // -1 while the entry holds no card yet
    int win_rank = 0;
    int win_suit = 0;
    int ns_tricks_before = 0;
};

struct PlayRecord {
    PlayRecordEntry entry[14][5];  // [trick 1..13][position 1..4]
};

// The cards of a deal in playing order.
struct PlayedCardList {
    int card[53] = {};     // [0] the count, [1..52] card codes, 0 after the last
    int next = 1;          // index of the next card
    bool recording = false;
};

extern DealHands g_deal;
extern CardMarks g_marks;
extern HandSuitOrder g_suit_order;
extern TrickPauseState g_trick_pause;
extern PlayState g_play;
extern PlayRecord g_play_record;
extern PlayedCardList g_played_cards;
// Per seat 1..4, a HandShown.
extern int g_hand_shown[5];

void reset_play_state();

#include "engine/card_play.h"
