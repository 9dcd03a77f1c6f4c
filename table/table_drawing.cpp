/*
 * Gives the table's painters their shared text, colour and card-picture helpers. The text helpers
 * turn suits, ranks and seats into strings for the display language, and draw_table_card picks a
 * deck's picture and mask before handing them to draw_card. They keep no state of their own and
 * read the program's settings at each call.
 */
#include "table/table_drawing.h"

#include "base/app_state.h"
#include "base/language.h"
#include "base/text_encoding.h"
#include "engine/book_state.h"
#include "engine/deal_types.h"
#include "table/movie_view.h"

unsigned char suit_symbol_byte(int suit) {
    static const unsigned char defaults[5] = {0, 0xAA, 0xA9, 0xA8, 0xA7};
    if (!is_suit(suit)) return 0;
    // A symbol byte set in g_app wins; zero there means that the default applies.
    return g_app.suit_symbols[suit] ? g_app.suit_symbols[suit] : defaults[suit];
}

std::string suit_symbol_text(int suit) {
    unsigned char b = suit_symbol_byte(suit);
    return b ? std::string(1, static_cast<char>(b)) : std::string();
}

platform::Color suit_colour(int suit) { return suit == 2 || suit == 3 ? platform::rgb(255, 0, 0) : platform::rgb(0, 0, 0); }

std::string table_text(std::string_view utf8) { return to_code_page(utf8, code_page_of_language(g_language)); }

// The colour is asked for last, so out stays untouched when the book is closed or the title style
// has no font.
bool book_text_colour(platform::Color* out) { return g_book.open && movie_title_style_made() && movie_current_colour(out); }

std::string rank_text(int rank) {
    if (rank == RANK_TEN) return "10";
    if (rank == RANK_JACK && g_language == LANG_SWEDISH) return "kn";
    return std::string(1, rank_letter(rank));
}

char seat_initial(int seat) {
    std::string name = seat_name(seat);
    return name.empty() ? ' ' : name[0];
}

// Counts bytes, not characters; a shorter text comes back whole.
std::string cut_text(std::string_view text, std::size_t n) { return std::string(text.substr(0, n)); }

#include "base/user_profile.h"
#include "base/card_decks.h"
#include "table/layout.h"

void draw_table_card(platform::Canvas& c, CardVariant variant, int suit, int rank, int x, int y, int visible_height) {
    const int deck = g_play_settings.deck_choice == 0 ? 0 : 1;
    const DeckBitmaps& d = g_deck_bitmaps;
    const platform::Bitmap* picture = &d.face[deck];
    const platform::Bitmap* mask = &d.face_mask[deck];
    if (variant == CARD_HIGHLIGHTED) {
        picture = &d.highlight[deck];
        mask = &d.highlight_mask[deck];
    } else if (variant == CARD_DIMMED) {
        picture = &d.dimmed[deck];
        mask = &d.dimmed_mask[deck];
    }
    // The sideways back swaps width and height, for the clip as well as for the drawing.
    const bool sideways = suit == 0 && rank == 3;
    const int w = sideways ? g_cards.card_height : g_cards.card_width;
    const int h = sideways ? g_cards.card_width : g_cards.card_height;
    // The card is drawn in full and the clip hides the rest: with y 100 and visible_height 20,
    // rows 100 to 119 remain. Zero, or a value of at least the card's height, needs no clip.
    if (visible_height > 0 && visible_height < h) {
        platform::Rect clip{x, y, x + w, y + visible_height};
        c.set_clip(&clip);
        draw_card(c, *picture, *mask, x, y, w, h, deck_card_x(suit, rank), deck_card_y(suit, rank));
        // Takes the clip off again so that later drawing is not cut; a clip the caller had set is
        // gone too.
        c.set_clip(nullptr);
    } else {
        draw_card(c, *picture, *mask, x, y, w, h, deck_card_x(suit, rank), deck_card_y(suit, rank));
    }
}
