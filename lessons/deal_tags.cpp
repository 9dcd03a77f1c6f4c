#include "lessons/deal_tags.h"

// The table tags are not built yet: they are recognised by the run and do nothing.

void exec_deal_tag(int, bool, int) {}
void deal_tags_movie_reset(bool) {}
void deal_tags_reset_for_new_deal(int) {}
void deal_tags_reset_for_rerun(bool) {}
void deal_tags_fresh_page_start() {}
bool auction_at_first_call() { return true; }
int auction_row() { return 1; }
LinkCarryOver save_link_carry_over() { return LinkCarryOver{}; }
void restore_link_carry_over(const LinkCarryOver&) {}
void clear_deal_for_linked_file() {}
void apply_seat_selection_request(bool) {}
void apply_auction_rows_request() {}
void undo_cards_since_stop() {}
bool free_play_moved_on() { return false; }
