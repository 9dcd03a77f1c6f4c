#pragma once
#include <string>

// The card table in its states: deals, auctions, tricks, reviews, text diagrams, the large layout
// and other languages. Returns the number of pictures that could not be written.
int render_table_screens(const std::string& out);

// A lesson's board on the table: South deals, the hands as a movie's MD record gives them, with the
// two headings.
void deal_board(const char* headings_1, const char* headings_2);
// Ends a trick pause at once, as a click does.
void gather();
