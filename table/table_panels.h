#pragma once
#include "platform/graphics.h"
#include "table/table_facts.h"

// The pieces of the table screen around the hands, in the painter's order.
void draw_table_ground(platform::Canvas& c, const TableFacts& f);
void draw_title_box(platform::Canvas& c, const TableFacts& f);
void draw_auction_record(platform::Canvas& c, const TableFacts& f);
void draw_scroll_arrows(platform::Canvas& c, const TableFacts& f);
void draw_tricks_panel(platform::Canvas& c, const TableFacts& f);
void draw_message_panel(platform::Canvas& c, const TableFacts& f);
void draw_speech_balloons(platform::Canvas& c, const TableFacts& f);
void draw_match_lower_area(platform::Canvas& c, const TableFacts& f);
