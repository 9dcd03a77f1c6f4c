#include "table/table_panels.h"

#include "shell/user_profile.h"
#include "table/layout.h"

using platform::Brush;
using platform::Pen;

// The felt, framed above the lower area where the lesson text runs unless "Big deal" fills the
// window with the table.
void draw_table_ground(platform::Canvas& c, const TableFacts& f) {
    const int width = f.client_width;
    const int area_height = f.client_height - g_layout.toolbar_height;
    const bool framed = table_is_framed(f);
    int table_height = area_height;
    if (g_layout.large_layout && (!f.big_deal || f.lesson_view)) table_height = FIXED_TABLE_HEIGHT + 2;
    else if (framed) table_height = g_layout.lower_area_top + 1;
    const platform::Color deal = g_display_colors.color[SLOT_DEAL];
    const platform::Color hand = g_display_colors.color[SLOT_HAND];
    c.select_pen(Pen::solid(1, platform::rgb(0, 0, 0)));
    c.select_brush(Brush::solid(f.pictures_of_cards || f.big_deal ? deal : hand));
    c.rectangle(0, 0, width, table_height);
    if (framed && !f.lesson_view) {
        c.select_brush(Brush::solid(hand));
        c.rectangle(0, table_height - 1, width, area_height);
    }
    if (framed && !f.pictures_of_cards) c.fill_rect(platform::Rect{0, 0, width, table_height}, deal);
}

// The title box, the auction record and the panels come with the card pictures.
void draw_title_box(platform::Canvas&, const TableFacts&) {}
void draw_auction_record(platform::Canvas&, const TableFacts&) {}
void draw_scroll_arrows(platform::Canvas&, const TableFacts&) {}
void draw_tricks_panel(platform::Canvas&, const TableFacts&) {}
void draw_message_panel(platform::Canvas&, const TableFacts&) {}
void draw_speech_balloons(platform::Canvas&, const TableFacts&) {}
void draw_match_lower_area(platform::Canvas&, const TableFacts&) {}
