#include "engine/auction.h"
void show_contract_when_auction_empty() {}

void clear_auction_for_document() {}
void set_problem_auction_complete() {}
void set_problem_declarer() {}
void set_up_text_document_auction(int) {}
void clear_call_count() {}
int prepare_record_auction(int) { return 0; }
