#include "table/hands_view.h"

// The hands on the table come with the card pictures.
void draw_dummy_columns(platform::Canvas&, const TableFacts&) {}
void draw_hands(platform::Canvas&, const TableFacts&) {}
