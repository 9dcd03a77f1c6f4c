#pragma once
#include "platform/graphics.h"
#include "table/table_facts.h"

// The dummy's hand in columns, during play with the dummy at the top.
void draw_dummy_columns(platform::Canvas& c, const TableFacts& f);
// The four hands, as card pictures or text diagrams, with their name strips.
void draw_hands(platform::Canvas& c, const TableFacts& f);
