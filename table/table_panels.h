#pragma once
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "table/table_facts.h"

// What the panels of the table recorded on the last paint, and the pointer states the mouse
// handlers leave for them.
struct TablePanelsState {
    platform::Rect tricks_panel_rect{};
    int scroll_arrow_shown[4] = {};           // 0 up, 1 down (2 and 3 belong to a list nothing draws)
    platform::Rect scroll_arrow_rect[4] = {};
    // Where each call of the auction grid was drawn, [row 1..10][column 1..4]; empty when not shown.
    platform::Rect auction_cell_rect[11][5] = {};
    platform::Rect title_box_rect{};
    platform::Rect message_panel_rect{};
    // Written by the mouse handlers.
    int hovered_call = 0;                     // row * 20 + column of the hovered annotated call, 0 none
    int hovered_arrow = -1;                   // 0..3, -1 none
    int pressed_arrow = -1;
};

extern TablePanelsState g_table_panels;
void reset_table_panels_state();

// The bottom of the table: above the lower area when the table is framed.
int table_bottom(const TableFacts& f);
// The auction record sits in the middle of the table (before the opening lead, with pictures).
bool auction_record_in_middle(const TableFacts& f);

// The pieces of the table screen around the hands, in the painter's order.
void draw_table_ground(platform::Canvas& c, const TableFacts& f);
void draw_title_box(platform::Canvas& c, const TableFacts& f);
void draw_auction_record(platform::Canvas& c, const TableFacts& f);
void draw_scroll_arrows(platform::Canvas& c, const TableFacts& f);
void draw_tricks_panel(platform::Canvas& c, const TableFacts& f);
void draw_message_panel(platform::Canvas& c, const TableFacts& f);
void draw_speech_balloons(platform::Canvas& c, const TableFacts& f);
void draw_match_lower_area(platform::Canvas& c, const TableFacts& f);

// One speech balloon of a seat at its screen position (1..4).
void draw_speech_balloon(platform::Canvas& c, const TableFacts& f, int position, const std::string& text);

// Texts of the panels in a display language (code page bytes).
std::string title_room_line(int language, int room);
std::string title_board_line(int language, int board);
std::string problem_level_line(int language, int level, char series, int deal);
std::string rating_caption(int language);
// The book title in the title box's two lines.
void split_book_title(const std::string& title, std::string* first, std::string* second);
// The lines of a call note: '~' breaks a line (five lines at most), "@S" and the like are suits.
std::vector<std::string> call_note_lines(const std::string& note);
