#pragma once
#include "platform/geometry.h"

// Geometry of the deal window's table, shared by every painter and hit test.
struct DealWindowLayout {
    int client_width = 800;
    int client_height = 525;
    int toolbar_height = 28;
    int line_height = 22;
    int lower_area_top = 406;
    int side_panel_left = 548;
    int large_layout = 0;
    int big_cards = 0;
    platform::Rect trick_area{};
    platform::Rect auction_record_rect{};
    int auction_row_height = 20;
    int auction_column_width = 0;
    int auction_rows_needed = 1;
    int auction_rows_visible = 9;
    int auction_first_row_shown = 1;
};

struct CardMetrics {
    int card_width = 71;
    int card_height = 96;
    int card_label_top = 74;
};

extern DealWindowLayout g_layout;
extern CardMetrics g_cards;
void reset_layout();

inline constexpr int FIXED_TABLE_HEIGHT = 518;
int fixed_table_height();

// x (which 0) or y (which 1) of the card played to the current trick from a screen position.
int played_card_pos(int position, int which);
