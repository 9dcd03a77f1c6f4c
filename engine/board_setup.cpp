#include "engine/board_setup.h"

#include "table/deal_window.h"

void set_up_board_window() { create_deal_window(); }
