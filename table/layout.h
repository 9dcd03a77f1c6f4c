#pragma once
#include "base/table_geometry.h"
#include "platform/geometry.h"
#include "table/table_facts.h"

int fixed_table_height();

// Window sizes. The nominal client height of a layout, cut so that it and the caption and the
// toolbar fit the work area, never below 525.
int nominal_client_height(int large_layout, int work_area_height, int caption_height, int toolbar_height);
// The side panel's left edge for a client width in the normal layout.
int side_panel_left_for(int client_width);
// The lower area's top for a real client height.
int lower_area_top_for(int client_height);
// When the window is created or reset: from its real client size.
void layout_on_creation(int real_client_width, int real_client_height);
// On every size change, after the large-layout and big-cards flags and the card size are set.
void layout_on_resize(int real_client_height, int work_area_height, int caption_height);

// Deal phase: -1 auction running or no contract, 0 contract and no card played, 1 play under way.
int get_deal_phase();
int get_deal_phase(const TableFacts& f);
int is_red_suit(int suit);

// The framed table sits above the lower area: on a lesson page outside a problem, or with
// "Big deal" off.
bool table_is_framed();
bool table_is_framed(const TableFacts& f);

// Screen positions: 1 bottom, 2 left, 3 top, 4 right.
int seat_to_screen_pos(int seat);
int seat_to_screen_pos(const TableFacts& f, int seat);
int screen_pos_to_seat(int position);
int screen_pos_to_seat(const TableFacts& f, int position);

// One coordinate of the hand at a position: which 0 x, 1 y, 2 width of its present cards;
// 3, 4 and 5 the same for a full hand of 13 (the name box and frame).
int hand_pos(int position, int which);
int hand_pos(const TableFacts& f, int position, int which);
// Row height of a hand diagram in text (pictures off); a diagram is five rows high.
int diagram_row_height(const TableFacts& f);
// x (which 0) or y (which 1) of the card the seat at a position played to the current trick.
int played_card_pos(int position, int which);
int played_card_pos(const TableFacts& f, int position, int which);
// The square of the current trick, into g_layout.trick_area.
void compute_trick_area();
void compute_trick_area(const TableFacts& f);

// Where a grid cell (row 1..10, column 1..4 West, North, East, South) is shown in the auction
// record: display row and column from 1, after the rotation.
struct DisplayCell {
    int row = 0;
    int column = 0;
};
DisplayCell auction_display_cell(const TableFacts& f, int row, int column);
// Fills the auction fields of g_layout; the painter runs it at the start of every table paint.
void layout_auction_record();
void layout_auction_record(const TableFacts& f);
int auction_cell_offset(int row, int column, int vertical);
