#include "engine/board_setup.h"

#include "table/deal_window.h"

void set_up_board_window() { create_deal_window(); }

void clear_deal_and_auction() {}
int selected_seat() { return 0; }
void refresh_auction_display() {}
