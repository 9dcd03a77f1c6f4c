/*
 * Draws calls as text for the auction, and lays out, paints and tracks the bidding box on the
 * table. Painting stores the rectangle of each button it draws in g_bidding_box, and the mouse
 * routines test against those rectangles, so a button can be hit only after a paint has placed it.
 * The call being built lives in g_auction.entry_level and entry_strain: a release writes them, and
 * the repaint that follows shows the strains for the chosen level. Other folders reach the box
 * through the hooks installed at the end.
 */
#include "table/bidding_box.h"

#include <algorithm>
#include <string>

#include "base/app_state.h"
#include "base/colours.h"
#include "base/fonts.h"
#include "base/language.h"
#include "base/user_profile.h"
#include "engine/auction.h"
#include "engine/book_state.h"
#include "engine/deal_types.h"
#include "engine/document_state.h"
#include "engine/movie_table.h"
#include "lessons/questions.h"
#include "platform/event_loop.h"
#include "table/card_animation.h"
#include "table/deal_window.h"
#include "table/layout.h"
#include "table/movie_view.h"

using namespace platform;

namespace {

constexpr Color RED_SUIT = rgb(255, 0, 0);
// Both marks have a top of -1, which drawn() rejects, so a button left out of the last paint can
// be neither hit nor repainted.
constexpr Rect NOT_DRAWN{0, -1, 0, -2};
constexpr Rect CALL_NOT_DRAWN{0, -1, 0, -1};

constexpr unsigned ONE_LINE_CENTRED = TEXT_CENTER | TEXT_VCENTER | TEXT_SINGLELINE | TEXT_NOCLIP;

unsigned char suit_symbol(int suit) {
    static const unsigned char defaults[5] = {0, 0xAA, 0xA9, 0xA8, 0xA7};
    if (!is_suit(suit)) return 0;
    return g_app.suit_symbols[suit] ? g_app.suit_symbols[suit] : defaults[suit];
}

// A book is open, the movie made its P1 font and a colour slot is current.
bool slot_colour_for_text(Color* out) { return g_book.open && movie_title_style_made() && movie_current_colour(out); }

// draw_call_text() asks for the large font first and comes back with false when a word is too wide
// for its cell. The Italian exception applies to the small font alone.
const Font& text_font_for_calls(bool large) {
    if (large) return g_table_fonts.large_table;
    return g_language == LANG_ITALIAN ? g_table_fonts.italian_call : g_table_fonts.call;
}

Rect level_rect(int level) { return level >= 1 && level <= 7 ? g_bidding_box.level_rect[level] : NOT_DRAWN; }
Rect strain_rect(int strain) { return strain >= 0 && strain <= 4 ? g_bidding_box.strain_rect[strain] : NOT_DRAWN; }

// Level ids run from BOX_BUTTON_LEVEL + 1 to + 7, strain ids from BOX_BUTTON_STRAIN + 0 to + 4,
// hence the different lower bounds. BOX_BUTTON_LEVEL + 3 gives level_rect[3]. An id that fits no
// button gives a rectangle that drawn() rejects, so callers may pass an old hover or press id
// without checking it.
Rect button_rect(int id) {
    if (id == BOX_BUTTON_PASS) return g_bidding_box.pass_rect;
    if (id == BOX_BUTTON_DOUBLE) return g_bidding_box.double_rect;
    if (id > BOX_BUTTON_LEVEL && id <= BOX_BUTTON_LEVEL + 7) return level_rect(id - BOX_BUTTON_LEVEL);
    if (id >= BOX_BUTTON_STRAIN && id <= BOX_BUTTON_STRAIN + 4) return strain_rect(id - BOX_BUTTON_STRAIN);
    return CALL_NOT_DRAWN;
}

bool drawn(const Rect& r) { return r.top >= 0 && !r.empty(); }

// The margin of 2 takes in the button's outline, which fill_button() draws with a pen 2 wide and
// which can reach past the rectangle.
void repaint(Window* w, const Rect& r) {
    if (!is_window(w) || !drawn(r)) return;
    Rect grown{r.left - 2, r.top - 2, r.right + 2, r.bottom + 2};
    invalidate(w, &grown, false);
}

// The strain shown on a strain button, and its word for notrump in the box.
const char* box_notrump_word(int language) {
    // The box has its own words for notrump and pass, apart from the tables below that serve the
    // auction cells. A change to one set does not reach the other.
    return language == LANG_DUTCH || language == LANG_GERMAN ? "SA" : "NT";
}

const char* box_pass_word(int language) {
    switch (language) {
        case LANG_DANISH:
        case LANG_DUTCH:
        case LANG_POLISH: return "Pas";
        case LANG_GERMAN: return "Passe";
        default: return "Pass";
    }
}

}  // namespace

const char* call_word_pass(int language) {
    // The four word tables share one row order, given by language_row(), and hold eleven entries,
    // rows 0 to 10. A new language needs an entry at the same row in all four.
    static const char* const words[] = {"", "Pas", "Pas", "Pass", "Passe", "Passe", "Passo", "Paso", "Pass", "Pass", "Pas"};
    return words[language_row(language)];
}

const char* call_word_double(int language) {
    static const char* const words[] = {"", "Dbl", "Dbl", "Dbl", "X", "Ktr.", "X", "Dbl", "X", "D", "Ktr."};
    return words[language_row(language)];
}

const char* call_word_redouble(int language) {
    static const char* const words[] = {"", "Rdbl", "Rdb", "Rdbl", "XX", "Rktr.", "XX", "Rdbl", "XX", "RD", "Rktr."};
    return words[language_row(language)];
}

const char* notrump_word(int language) {
    static const char* const words[] = {"", "NT", "SA", "NT", "SA", "SA", "SA", "ST", "NT", "NT", "BA"};
    return words[language_row(language)];
}

// A suit call is drawn as two pieces, digit and symbol, because they need different fonts and may
// need different colours. The other calls are one string centred in the cell.
void draw_call_text(Canvas& c, const Rect& cell_in, int level, int kind) {
    const TableFacts f = current_table_facts();
    // The larger fonts need all of these conditions. A cell that starts at or below
    // lower_area_top, or one painted while a card is flying, falls back to the smaller fonts.
    const bool large = get_deal_phase(f) <= 0 && f.pictures_of_cards && g_card_flight.flying != 1 &&
                       g_document.mode != DOC_PROBLEM && cell_in.top < g_layout.lower_area_top;
    const Font& text_font = text_font_for_calls(large);
    const Color old_colour = c.text_color();
    Color slot{};
    const Color text_colour = slot_colour_for_text(&slot) ? slot : BLACK;
    c.set_text_color(text_colour);
    c.set_background_mode(BackgroundMode::Transparent);
    Rect cell = cell_in;
    // Moving the top and not the bottom lifts vertically centred text by half the amount, one unit
    // here.
    cell.top -= 2;
    if (level >= 1 && level <= 7 && is_suit(kind)) {
        const std::string digit = std::to_string(level);
        const std::string symbol(1, static_cast<char>(suit_symbol(kind)));
        const Font& symbol_font = large ? g_table_fonts.symbol_31 : g_table_fonts.symbol_24;
        c.select_font(text_font);
        // Each width is measured with the font that will draw that piece, so the selection has to
        // change between the two measurements and again before drawing.
        const int digit_width = c.text_extent(digit).cx;
        c.select_font(symbol_font);
        const int symbol_width = c.text_extent(symbol).cx;
        // Digit and symbol are centred as one block. In a cell 60 wide, with a digit of 12 and a
        // symbol of 18, the block starts 15 in: the digit covers 15 to 27 and the symbol 27 to 45.
        const int left = cell.left + (cell.width() - digit_width - symbol_width) / 2;
        c.select_font(text_font);
        c.draw_text(Rect{left, cell.top, left + digit_width, cell.bottom}, digit,
                    TEXT_LEFT | TEXT_VCENTER | TEXT_SINGLELINE | TEXT_NOCLIP);
        // The symbol's cell starts a quarter of the height higher but keeps the bottom, so
        // centring lifts the symbol by an eighth. For a height of 40 the top moves up 10 and the
        // symbol 5.
        Rect symbol_cell{left + digit_width, cell.top - cell.height() / 4, left + digit_width + symbol_width,
                         cell.bottom};
        if (!large && g_language == LANG_ITALIAN) symbol_cell.top -= 2;
        c.select_font(symbol_font);
        // Hearts and diamonds stay red even when a slot colour is in force; that colour reaches
        // their digit but not their symbol.
        c.set_text_color(kind == HEARTS || kind == DIAMONDS ? RED_SUIT : text_colour);
        c.draw_text(symbol_cell, symbol, TEXT_LEFT | TEXT_VCENTER | TEXT_SINGLELINE | TEXT_NOCLIP);
    } else {
        // Kind 6 is tested first, so it gives "?" whatever the level. A pair of level and kind
        // that matches no case leaves the text empty, and the cell stays blank.
        std::string text;
        if (kind == 6) text = "?";
        else if (level >= 1 && level <= 7 && is_notrump(kind)) text = std::to_string(level) + notrump_word(g_language);
        else if (level == 0 && kind == CALL_PASS) text = call_word_pass(g_language);
        else if (level == 0 && kind == CALL_DOUBLE) text = call_word_double(g_language);
        else if (level == 0 && kind == CALL_REDOUBLE) text = call_word_redouble(g_language);
        if (!text.empty()) {
            // A long word ("Passe", "Rktr.") steps down to the call font rather than run into the
            // next cell.
            const Font* font = &text_font;
            if (large && measure_text(text_font, text).cx > cell.width() - 4) font = &text_font_for_calls(false);
            c.select_font(*font);
            c.draw_text(cell, text, ONE_LINE_CENTRED);
        }
    }
    c.set_text_color(BLACK);
    (void)old_colour;
}

// Starts a fresh call: the entry and the hover are cleared and the button size is set before a
// paint needs it. A row outside the auction grid leaves the state untouched.
void open_bidding_box_in_table() {
    // The box builds calls for the auction grid's rows only.
    if (g_auction.row < 1 || g_auction.row > AUCTION_ROWS) return;
    reset_question_choice();
    // -1 stands for nothing chosen yet. Level 0 cannot serve for that, since it belongs to Pass,
    // Double and Redouble.
    g_auction.entry_level = g_auction.entry_strain = -1;
    g_bidding_box.open = 1;
    g_bidding_box.hovered = BOX_BUTTON_NONE;
    g_bidding_box.button_width = measure_text(g_table_fonts.large_table, "NT").cx + 1;
    // Integer arithmetic gives 31, since 312 / 10 drops the fraction. The product has to come
    // before the division: 12 / 10 alone would be 1.
    g_bidding_box.button_height = 26 * 12 / 10;
    // Replays the last recorded pointer position as a mouse move, so a pointer already resting on
    // the table is taken into account without having to move. A negative x means there is no
    // position to replay.
    if (is_window(g_deal_window) && g_bidding_box.last_pointer.x >= 0) {
        const Point p = g_bidding_box.last_pointer;
        send_message(g_deal_window, MSG_MOUSEMOVE, 0, pack_point(p.x, p.y));
    }
}

namespace {

struct ButtonLook {
    int id;
    Rect rect;
    bool chosen;
};

// The chosen state wins over hovering and pressing, so a chosen button keeps its colour under the
// pointer instead of turning grey.
void fill_button(Canvas& c, const ButtonLook& b, Color normal) {
    const BiddingBoxState& s = g_bidding_box;
    Color ground = normal;
    if (b.chosen) ground = g_movie_table.dark_auction ? rgb(255, 255, 255) : g_display_colors.color[SLOT_AUCTION];
    else if (s.hovered == b.id || s.pressed == b.id) ground = LIGHT_GREY;
    c.select_pen(Pen::solid(2, BLACK));
    c.select_brush(Brush::solid(ground));
    c.round_rectangle(b.rect.left, b.rect.top, b.rect.right, b.rect.bottom, 10, 10);
}

// Text on one line, centred and resting on the button's bottom; pressed buttons sink a little.
void button_text(Canvas& c, const ButtonLook& b, const Font& font, const std::string& text, Color colour) {
    const BiddingBoxState& s = g_bidding_box;
    Rect r = b.rect;
    // The text sinks only while the pressed button is also under the pointer. Dragging off it
    // raises the text again, a sign that releasing there will not choose it. The outline stays in
    // place.
    if (s.hovered == b.id && s.pressed == b.id) r = rect_offset(r, 2, 1);
    c.select_font(font);
    c.set_text_color(colour);
    c.draw_text(r, text, TEXT_CENTER | TEXT_BOTTOM | TEXT_SINGLELINE | TEXT_NOCLIP);
}

}  // namespace

// Layout and painting are one pass: each rectangle is stored just before its button is drawn, so
// what can be clicked matches what is shown. Up to three rows are drawn from the same left edge:
// calls, levels and, once a level is chosen, strains.
void draw_bidding_box_in_table(Canvas& c, const Rect& area, int placement) {
    BiddingBoxState& s = g_bidding_box;
    if (s.button_width <= 0) s.button_width = measure_text(g_table_fonts.large_table, "NT").cx + 1;
    const int w = s.button_width, h = s.button_height;
    const int first = bidding_box_first_level();

    int left, top;
    if (placement == 1) {
        top = area.top + (area.height() - 3 * h) / 2;
        // Centres the row of levels still on offer. With first = 3, a width of 30 and area.right =
        // 400, five buttons take 150 and left is 125. The limit of 8 keeps the count from going
        // below zero.
        left = (area.right - (8 - std::min(first, 8)) * w) / 2;
    } else {
        int bottom;
        if (g_display_options.big_deal == 1) {
            left = area.right * 2 / 3;
            bottom = area.bottom - 5;
        } else {
            bottom = g_layout.lower_area_top + 1;
            const int client_width = is_window(g_deal_window) ? client_rect(g_deal_window).width() : g_layout.client_width;
            // Neighbouring buttons overlap by one, so seven take 7 * w - 6, and the full row ends
            // at the client's right edge. With w = 30 that is 204. Room is kept for seven even
            // when fewer levels are offered.
            left = client_width - 7 * w + 6;
        }
        top = bottom - 3 * h;
    }

    // Old rectangles go first, because the offered levels, strains and doubles change between
    // paints; one left behind would still answer the mouse.
    for (Rect& r : s.level_rect) r = NOT_DRAWN;
    for (Rect& r : s.strain_rect) r = NOT_DRAWN;
    s.pass_rect = s.double_rect = s.strain_row_rect = CALL_NOT_DRAWN;

    c.set_background_mode(BackgroundMode::Transparent);
    const Font& font = g_table_fonts.large_table;
    const int lang = g_language;
    const int level_chosen = g_auction.entry_level, strain_chosen = g_auction.entry_strain;

    // The call row: Pass, then Double or Redouble.
    {
        const std::string pass = box_pass_word(lang);
        // The text gets a fifth more room, but the button is never narrower than a level button:
        // text of 40 gives 48.
        const int width = std::max(w, measure_text(font, pass).cx * 12 / 10);
        s.pass_rect = Rect{left, top, left + width, top + h};
        ButtonLook b{BOX_BUTTON_PASS, s.pass_rect, level_chosen == 0 && strain_chosen == CALL_PASS};
        fill_button(c, b, rgb(64, 255, 64));
        button_text(c, b, font, pass, BLACK);
        // Redouble is asked about only when Double is not possible, so the two can share one
        // button id and one rectangle.
        const bool dbl = can_double() == 1, rdbl = !dbl && can_redouble() == 1;
        if (dbl || rdbl) {
            const std::string word = dbl ? "Dbl" : "Rdbl";
            const int dw = std::max(w, measure_text(font, word).cx * 12 / 10);
            // Starting one unit inside the Pass button makes the two outlines coincide. The rows
            // below overlap by one in the same way.
            const int x = s.pass_rect.right - 1;
            s.double_rect = Rect{x, top, x + dw, top + h};
            const int kind = dbl ? CALL_DOUBLE : CALL_REDOUBLE;
            ButtonLook d{BOX_BUTTON_DOUBLE, s.double_rect, level_chosen == 0 && strain_chosen == kind};
            fill_button(c, d, dbl ? rgb(255, 64, 64) : rgb(48, 48, 207));
            button_text(c, d, font, word, dbl ? BLACK : rgb(255, 255, 255));
        }
    }

    // The level row.
    const Color turn_colour = g_display_colors.color[SLOT_WHOS_TURN];
    const int level_top = top + h - 1;
    int x = left;
    for (int level = first; level <= 7; ++level) {
        s.level_rect[level] = Rect{x, level_top, x + w, level_top + h};
        ButtonLook b{BOX_BUTTON_LEVEL + level, s.level_rect[level], level_chosen == level};
        fill_button(c, b, turn_colour);
        button_text(c, b, font, std::to_string(level), BLACK);
        x += w - 1;
    }

    // The strain row, once a level is chosen: clubs to notrump, only those above the last bid.
    if (level_chosen >= 1 && level_chosen <= 7) {
        const int strain_top = top + 2 * h - 2;
        // Covers five overlapping buttons even when fewer strains are offered, so a single repaint
        // of this rectangle clears strains that a change of level takes away.
        s.strain_row_rect = Rect{left, strain_top, left + 5 * w - 4, strain_top + h};
        int sx = left;
        // The list sets the order on screen, while rectangles are stored by strain value. A strain
        // not offered is skipped without leaving a gap in the row.
        for (int strain : {static_cast<int>(CLUBS), static_cast<int>(DIAMONDS), static_cast<int>(HEARTS),
                           static_cast<int>(SPADES), static_cast<int>(NOTRUMP)}) {
            if (!strain_offered(level_chosen, strain)) continue;
            s.strain_rect[strain] = Rect{sx, strain_top, sx + w, strain_top + h};
            ButtonLook b{BOX_BUTTON_STRAIN + strain, s.strain_rect[strain], strain_chosen == strain};
            fill_button(c, b, turn_colour);
            if (strain == NOTRUMP) {
                button_text(c, b, font, box_notrump_word(lang), BLACK);
            } else {
                const Color colour = strain == HEARTS || strain == DIAMONDS ? RED_SUIT : BLACK;
                button_text(c, b, g_table_fonts.symbol_31, std::string(1, static_cast<char>(suit_symbol(strain))),
                            colour);
            }
            sx += w - 1;
        }
    }
    c.set_text_color(BLACK);
}

// Handles both a press and a later move. It returns 1 when a drag comes back over the call or
// level already chosen, and 0 otherwise. It never sets a new call; that is left to the release.
int bidding_box_track_mouse_in_table(Window* w, int x, int y) {
    BiddingBoxState& s = g_bidding_box;
    // Recorded before the early return below, so open_bidding_box_in_table() has a position to
    // replay even when the box ignores the mouse.
    s.last_pointer = Point{x, y};
    if (question_answered_right()) return 0;
    const int old_hovered = s.hovered, old_pressed = s.pressed;
    const int level_chosen = g_auction.entry_level, strain_chosen = g_auction.entry_strain;
    // With moving at 0 this is a press, which may pick a new pressed button. Otherwise the earlier
    // pressed button stands, and the event is a hover or, if there is such a button, a drag.
    const bool press = s.moving == 0;
    const bool held = !press && s.pressed != BOX_BUTTON_NONE;
    if (press) s.pressed = BOX_BUTTON_NONE;
    s.hovered = BOX_BUTTON_NONE;
    const Point p{x, y};

    // The first match wins, which settles the one-unit overlap between neighbours: Pass before
    // Double, and the lower level before the higher.
    int hit = BOX_BUTTON_NONE;
    if (drawn(s.pass_rect) && s.pass_rect.contains(p)) hit = BOX_BUTTON_PASS;
    else if ((can_double() || can_redouble()) && drawn(s.double_rect) && s.double_rect.contains(p)) hit = BOX_BUTTON_DOUBLE;
    for (int level = bidding_box_first_level(); hit == BOX_BUTTON_NONE && level <= 7; ++level)
        if (drawn(s.level_rect[level]) && s.level_rect[level].contains(p)) hit = BOX_BUTTON_LEVEL + level;
    if (hit == BOX_BUTTON_NONE && level_chosen >= 1 && level_chosen <= 7)
        for (int strain = 0; strain <= 4; ++strain) {
            // The strain already chosen does not react, so pressing it again changes nothing.
            if (strain == strain_chosen || !strain_offered(level_chosen, strain)) continue;
            if (drawn(s.strain_rect[strain]) && s.strain_rect[strain].contains(p)) {
                hit = BOX_BUTTON_STRAIN + strain;
                break;
            }
        }

    // Dragging over the call already chosen settles it.
    if (held && hit == BOX_BUTTON_PASS && level_chosen == 0 && strain_chosen == CALL_PASS) {
        // Hover was cleared above and this path repaints nothing, so the old value goes back to
        // keep the state in step with the screen. The two cases below do the same.
        s.hovered = old_hovered;
        return 1;
    }
    if (held && hit == BOX_BUTTON_DOUBLE && level_chosen == 0 &&
        strain_chosen == (can_double() ? CALL_DOUBLE : CALL_REDOUBLE)) {
        s.hovered = old_hovered;
        return 1;
    }
    // Dragging back over the level already chosen takes its strain away again.
    if (held && hit > BOX_BUTTON_LEVEL && hit <= BOX_BUTTON_LEVEL + 7 && hit - BOX_BUTTON_LEVEL == level_chosen) {
        s.hovered = old_hovered;
        // With 2 hearts entered, dragging onto the 2 leaves level 2 without a strain. The window
        // is updated here because the return skips the update at the end.
        if (g_auction.entry_strain != -1) {
            g_auction.entry_strain = -1;
            repaint(w, s.strain_row_rect);
            if (is_window(w)) update_window(w);
        }
        return 1;
    }

    bool repainted = false;
    if (hit != BOX_BUTTON_NONE) {
        if (press) s.pressed = hit;
        // During a drag only the button first pressed can light up: with level 2 pressed and the
        // pointer over level 3, the hit is 3 but hovered stays none.
        if (s.pressed == BOX_BUTTON_NONE || s.pressed == hit) s.hovered = hit;
        repaint(w, button_rect(hit));
        if (hit > BOX_BUTTON_LEVEL && hit <= BOX_BUTTON_LEVEL + 7) repaint(w, s.strain_row_rect);
        repainted = true;
    }
    if (s.hovered != old_hovered || s.pressed != old_pressed) {
        // The old and the new buttons are both repainted, so one loses its highlight as the other
        // gains it. repaint() passes over ids without a drawn rectangle.
        repaint(w, button_rect(old_hovered));
        repaint(w, button_rect(old_pressed));
        repaint(w, button_rect(s.hovered));
        repaint(w, button_rect(s.pressed));
        repainted = true;
        if (s.hovered == BOX_BUTTON_NONE && s.pressed == BOX_BUTTON_NONE && capture_window() == w) release_capture();
    }
    if (repainted && is_window(w)) update_window(w);
    return 0;
}

// A button takes effect only if the pointer is released over the one that was pressed; releasing
// elsewhere cancels. The result is 1 only if the entered call differs from before.
int bidding_box_release_in_table(int x, int y) {
    BiddingBoxState& s = g_bidding_box;
    const Point p{x, y};
    const int level_before = g_auction.entry_level, strain_before = g_auction.entry_strain;
    const int pressed = s.pressed;
    if (pressed != BOX_BUTTON_NONE && capture_window()) release_capture();
    const Rect r = button_rect(pressed);
    if (pressed != BOX_BUTTON_NONE && drawn(r) && r.contains(p)) {
        if (pressed == BOX_BUTTON_PASS) {
            g_auction.entry_level = 0;
            g_auction.entry_strain = CALL_PASS;
        } else if (pressed == BOX_BUTTON_DOUBLE) {
            if (can_double() || can_redouble()) {
                g_auction.entry_level = 0;
                g_auction.entry_strain = can_double() ? CALL_DOUBLE : CALL_REDOUBLE;
            }
        } else if (pressed >= BOX_BUTTON_STRAIN && pressed <= BOX_BUTTON_STRAIN + 4) {
            g_auction.entry_strain = pressed - BOX_BUTTON_STRAIN;
        } else if (pressed > BOX_BUTTON_LEVEL && pressed <= BOX_BUTTON_LEVEL + 7) {
            // A new level drops the strain, because the strains on offer depend on the level. From
            // 1 spades, pressing 2 gives level 2 with no strain, and the repaint then shows the
            // strain row for 2.
            g_auction.entry_level = pressed - BOX_BUTTON_LEVEL;
            g_auction.entry_strain = -1;
        }
    }
    s.pressed = s.hovered = BOX_BUTTON_NONE;
    const bool changed = g_auction.entry_level != level_before || g_auction.entry_strain != strain_before;
    // Feedback belongs to the earlier call, so it goes only when the call has changed; choosing
    // Pass again leaves it.
    if (changed) clear_question_feedback();
    refresh_deal_window(0);
    return changed ? 1 : 0;
}

// Until this has run, requests made through g_bidding_box_hooks do not reach the functions above.
void install_bidding_box_hooks() {
    g_bidding_box_hooks.open_bidding_box = open_bidding_box_in_table;
    g_bidding_box_hooks.draw_bidding_box = draw_bidding_box_in_table;
    g_bidding_box_hooks.bidding_box_track_mouse = bidding_box_track_mouse_in_table;
    g_bidding_box_hooks.bidding_box_release = bidding_box_release_in_table;
}
