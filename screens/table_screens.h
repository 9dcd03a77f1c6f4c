#pragma once
#include <string>

// The card table in its states: deals, auctions, tricks, reviews, text diagrams, the large layout
// and other languages. Returns the number of pictures that could not be written.
int render_table_screens(const std::string& out);
