#include "table/trick_view.h"

// The tricks on the table come with the card pictures.
void draw_quitted_tricks(platform::Canvas&, const TableFacts&) {}
void draw_trick_display(platform::Canvas&, int, platform::Window*) {}
