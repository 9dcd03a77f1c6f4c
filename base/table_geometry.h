#pragma once
#include "platform/geometry.h"

// Geometry of the deal window's table, shared by every painter and hit test. All values are
// client pixels; the toolbar runs along the bottom and the table area is the client area above it.
struct DealWindowLayout {
    int client_width = 800;         // nominal: 800, or 1024 in the large layout
    int client_height = 525;        // nominal: 525 or 693, cut to the work area, never below 525
    int toolbar_height = 28;
    int line_height = 22;           // a text line of the lower area
    int lower_area_top = 406;       // where the lower area begins under a framed table
    int side_panel_left = 548;      // where the right-hand side panel begins
    int large_layout = 0;
    int big_cards = 0;
    platform::Rect trick_area{};
    // As the auction record's painter uses it: bottom is top + height - 1.
    platform::Rect auction_record_rect{};
    int auction_row_height = 20;
    int auction_column_width = 0;
    int auction_rows_needed = 1;    // the header row plus the call rows on screen
    int auction_rows_visible = 9;
    int auction_first_row_shown = 1;
};

struct CardMetrics {
    int card_width = 71;
    int card_height = 96;
    int card_label_top = 74;        // from a hand's card top to its seat-name strip
};

extern DealWindowLayout g_layout;
extern CardMetrics g_cards;
void reset_layout();

inline constexpr int FIXED_TABLE_HEIGHT = 518;
inline constexpr int NORMAL_CLIENT_WIDTH = 800, NORMAL_CLIENT_HEIGHT = 525;
inline constexpr int LARGE_CLIENT_WIDTH = 1024, LARGE_CLIENT_HEIGHT = 693;
