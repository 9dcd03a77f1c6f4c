#include "table/layout.h"

DealWindowLayout g_layout;
CardMetrics g_cards;

void reset_layout() {
    g_layout = DealWindowLayout{};
    g_cards = CardMetrics{};
}

int fixed_table_height() { return FIXED_TABLE_HEIGHT; }

int played_card_pos(int position, int which) {
    // Unframed table, normal cards: a cross of four cards around the centre.
    int height = g_layout.client_height;
    int x0 = g_layout.client_width / 2 - 35;
    int y0 = height / 2 - 48;
    int d = 96 / 6;
    int side = 71 / (3 - g_layout.large_layout);
    switch (position) {
        case 1: return which == 0 ? x0 + 5 : y0 + d;
        case 2: return which == 0 ? x0 - side : y0 + 5;
        case 3: return which == 0 ? x0 - 5 : y0 - d;
        case 4: return which == 0 ? x0 + side : y0 - 5;
        default: return 0;
    }
}
