#pragma once
#include <string>
#include <vector>

#include "platform/graphics.h"

// The two deck pictures every card on screen is cut from: 0 the plain deck "WDECK", 1 the fancy
// deck "DECK2", each with its mask and a highlighted and a dimmed copy.
inline constexpr int DECK_COUNT = 2;
inline constexpr platform::Color DECK_KEY_COLOUR{49, 156, 0};  // transparent in the deck files
inline constexpr int DECK_MARKER_INDEX = 118;                  // the face ground the copies recolour
inline constexpr int DECK_HIGHLIGHT_INDEX = 116;
inline constexpr int DECK_DIMMED_INDEX = 121;
inline constexpr int DECK_CELL_WIDTH = 71;
inline constexpr int DECK_CELL_HEIGHT = 96;

struct DeckBitmaps {
    platform::Bitmap face[DECK_COUNT];
    platform::Bitmap face_mask[DECK_COUNT];
    platform::Bitmap highlight[DECK_COUNT];
    platform::Bitmap highlight_mask[DECK_COUNT];
    platform::Bitmap dimmed[DECK_COUNT];
    platform::Bitmap dimmed_mask[DECK_COUNT];
    std::vector<platform::Color> palette;  // from the built-in "DECK2" colour table
    int generation = 0;                    // new with every load: faces drawn from older pictures differ
};

extern DeckBitmaps g_deck_bitmaps;
void reset_card_decks();

// Loads both decks for the display language (from "decks\" or, failing that, the built-in
// pictures), with masks, recoloured copies and the palette. Replaces what was loaded before.
void load_card_decks();
void delete_card_decks();
// The pixels the decks hold (every picture and mask), counted against the picture budget.
long long card_deck_pixels();
// Pictures a deck holds: the face, its two copies and a mask of each.
inline constexpr int DECK_PICTURES = 6;

// The two-letter code of a language in deck file names ("EN" beyond the table).
const char* deck_language_suffix(int language);
// "decks\WDECKEN.bmp" and the like.
std::string deck_file_name(int deck, int language);

// Top-left corner of a card's cell in a deck picture; suit 0 is the row of backs (rank 2 upright,
// rank 3 on its side). A suit outside 0 to 4 gives a row outside the picture.
int deck_card_x(int suit, int rank);
int deck_card_y(int suit, int rank);

// Draws the cell at (sx, sy) of a deck picture at (x, y), transparent outside the card; enlarged
// when the layout's big-cards flag is on. picture and mask are one pair of g_deck_bitmaps.
void draw_card(platform::Canvas& dc, const platform::Bitmap& picture, const platform::Bitmap& mask, int x, int y,
               int width, int height, int sx, int sy);

// A new monochrome mask of the picture (white where it holds the key colour, else black); the
// key-colour pixels of the picture itself become black. The two forms differ on old systems
// only in how the mask is made; here they give the same result.
platform::Bitmap make_mask_xor(platform::Bitmap& picture, platform::Color key);
platform::Bitmap make_mask_and(platform::Bitmap& picture, platform::Color key);
// Turns every pixel of palette index 118 of an 8-bit picture into the given index; other
// pictures are left alone.
void recolour_marker_pixels(platform::Bitmap& picture, int index);
