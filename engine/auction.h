#pragma once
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
