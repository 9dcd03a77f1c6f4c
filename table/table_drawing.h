#pragma once
#include <string>
#include <string_view>

#include "platform/graphics.h"

// Small helpers the table's painters share.

// The byte that draws a suit (1..4) in the "Symbol" face; 0 for anything else.
unsigned char suit_symbol_byte(int suit);
std::string suit_symbol_text(int suit);
// Red for hearts and diamonds, black otherwise.
platform::Color suit_colour(int suit);
// A text of the program, written in UTF-8, in the code page of the display language.
std::string table_text(std::string_view utf8);
// The colour slot's colour used for table texts in book mode after a P1 record; false otherwise.
bool book_text_colour(platform::Color* out);
// A rank as the table writes it: "10" for the ten, "kn" for the Swedish jack, else the letter.
std::string rank_text(int rank);
// The first byte of a seat's name (its initial).
char seat_initial(int seat);
// At most n bytes of a text.
std::string cut_text(std::string_view text, std::size_t n);

// Card pictures of the deck in use: variant 0 face, 1 highlighted, 2 dimmed (played). Suit 0 is the
// back (rank 2 upright, rank 3 on its side). With visible_height above 0 only that much of the card
// from its top is drawn.
enum CardVariant { CARD_FACE = 0, CARD_HIGHLIGHTED = 1, CARD_DIMMED = 2 };
void draw_table_card(platform::Canvas& c, CardVariant variant, int suit, int rank, int x, int y,
                     int visible_height = 0);
