#pragma once
#include <string>

#include "engine/deal_types.h"

// The auction of the current deal and the contract it produces.

struct AuctionCell {
    int level = 0;  // 0 for pass, double and redouble
    int kind = 0;   // at level 0: 1 pass, 2 double, 3 redouble; else the strain as stored
};

// Rows 1..10 in bidding order; columns 1 West, 2 North, 3 East, 4 South. Row 0 and column 0 are unused.
struct AuctionGrid {
    AuctionCell cell[11][5];
};

inline constexpr int AUCTION_ROWS = 10;
inline constexpr int CALL_LIST_SIZE = 101;
inline constexpr int TEXT_STOP_CALLS = 100;
inline constexpr int CALL_NOTE_CHARS = 199;

struct AuctionState {
    AuctionGrid grid;
    int row = 1;                 // the cell the next call goes into; -1 once the auction is closed
    int column = 4;
    int dealer_column = COLUMN_SOUTH;
    int pass_count = -1;         // -1 before the first call; 3 ends the auction
    int last_bid_level = 0;
    int last_bid_strain = 0;
    int last_bidder = 0;
    int rows_in_use = 0;
    std::string call_notes[11][5];
    int entry_level = -1;        // the call being built in the bidding box
    int entry_strain = -1;
    AuctionGrid other_room;      // shown and written only
    int other_row = 1;
    int other_column = 4;
    int other_rows = 0;
    // The record's first shown row is the layout's (g_layout.auction_first_row_shown).
    bool bid_along = false;      // a single-deal record is open outside a match
    bool last_key_selected_suit = false;
    // A text document's calls, from its current stop.
    int text_stop_calls[TEXT_STOP_CALLS + 1] = {};
    int text_stop_call_count = 0;
    int text_stop_call_index = 1;  // 1-based: the next call to enter
};

struct CallList {
    int calls[CALL_LIST_SIZE] = {};  // element 0 is the dealer's first call
    int count = 0;                   // calls stored ahead
    int applied = 0;                 // calls already in the grid
};

struct ContractState {
    int tricks_needed = 0;  // level + 6; 0 when passed out or no contract
    int trump = 0;          // the strain as stored (0 or 5 notrump)
    int doubled = UNDOUBLED;  // or DOUBLED, REDOUBLED
    int declarer = 0;
    int dummy = 0;
    int dealer = SOUTH;
    int ns_vulnerable = 0;
    int ew_vulnerable = 0;
};

extern AuctionState g_auction;
extern CallList g_call_list;
extern ContractState g_contract;
void reset_auction_state();

// Empties the auction for a new deal with the given dealer.
void reset_auction_for_deal(int dealer);

// Enters the next call, if there is one, and settles the contract when the auction ends.
void next_auction_call();
// Removes the last entered call and recomputes the bidding state.
void undo_last_call();
// True while at least one call has been entered.
bool auction_has_call();
// The first player of the seat's side who bid the strain (as stored); 0 if none.
int find_strain_first_bidder(int seat, int strain);
// The auction counts as over: three passes after a bid or four from the start.
inline bool auction_over() { return g_auction.pass_count == 3; }

// With an empty first auction row the contract still shows: the last bid level follows the tricks needed.
void show_contract_when_auction_empty();

// The auction and contract settings the document opener makes for a new document.
// Doubling cleared and no call applied.
void clear_auction_for_document();
// A listed problem: the auction is complete and West is on turn.
void set_problem_auction_complete();
// A problem is played by South with North as dummy.
void set_problem_declarer();
// A plain text document: South on play with the card cursor on spades and no rank, dealer South, three
// auction rows, no vulnerability, no last bid, no doubling; next_call_index is the next stored call.
void set_up_text_document_auction(int next_call_index);
// No calls stored for the deal.
void clear_call_count();
// The auction part of preparing a LIN record for stepping; returns 1 when stored calls remain.
int prepare_record_auction(int keep_dealer);
// Copies a text stop's calls (byte 208 the count, then one call code each) for the auction stepping.
// A stop too short for what it claims gives only the calls it holds.
void load_text_stop_calls(const unsigned char* stop, std::size_t length);

void fonts_changed_hook();
void contest_keydown_hook();
