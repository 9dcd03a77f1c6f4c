/*
 * Draws the parts of the table around the cards: ground, title box, auction record with scroll
 * arrows and notes, contract panel, message panel, speech balloons and the empty lower area of a
 * match. The painters take their geometry from TableFacts and g_layout and their contents from the
 * match, movie, auction and play records. Several store the rectangles they used in
 * g_table_panels, clearing the old ones first, and read its hover and press marks to choose
 * colours. The auction record must be drawn before its note, which is placed by the cell
 * rectangles just stored.
 */
#include "table/table_panels.h"

#include <algorithm>
#include <cstdio>

#include "base/app_state.h"
#include "base/colours.h"
#include "base/fonts.h"
#include "base/language.h"
#include "base/text_format.h"
#include "base/user_profile.h"
#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/book_state.h"
#include "engine/deal_types.h"
#include "engine/document_state.h"
#include "engine/match_state.h"
#include "engine/movie_table.h"
#include "engine/play_state.h"
#include "table/bidding_box.h"
#include "table/hands_view.h"
#include "table/layout.h"
#include "table/movie_view.h"
#include "table/painter.h"
#include "table/table_drawing.h"

using namespace platform;

TablePanelsState g_table_panels;

// Forgets the stored rectangles together with the hover and press marks.
void reset_table_panels_state() { g_table_panels = TablePanelsState{}; }

namespace {

constexpr Color VULNERABLE_RED = rgb(255, 64, 64);
constexpr Color NOTE_COLOUR = rgb(142, 156, 204);
constexpr Color DARK_HEADER = rgb(102, 0, 39);
constexpr Color PALE_NAMES = rgb(248, 233, 189);
// With TEXT_NOCLIP a text wider than its rectangle runs over both edges instead of being cut.
constexpr unsigned ONE_LINE_CENTRED = TEXT_CENTER | TEXT_VCENTER | TEXT_SINGLELINE | TEXT_NOCLIP;

Color colour_of(int slot) { return g_display_colors.color[slot]; }

std::string in_language(int language, const char* utf8) {
    (void)language;
    return table_text(utf8);
}

// Partners share their vulnerability, so one seat answers for its side. A number that is no seat
// counts as not vulnerable.
bool side_vulnerable(int seat) {
    if (!is_seat(seat)) return false;
    return (seat == SOUTH || seat == NORTH) ? g_contract.ns_vulnerable != 0 : g_contract.ew_vulnerable != 0;
}

bool contract_in_notrump() { return is_notrump(g_contract.trump); }

// A problem that came without an auction has nothing in its first auction row.
bool auction_is_empty() {
    // Looks at row 1 alone: an auction starts there, so an empty first row means that there are no
    // calls.
    for (int column = 1; column <= 4; ++column) {
        const AuctionCell& c = g_auction.grid.cell[1][column];
        if (c.level != 0 || c.kind != 0) return false;
    }
    return true;
}

// Pieces of text drawn one after another on a line; a piece may be a suit symbol.
struct Piece {
    std::string text;
    // Points to a font owned elsewhere, which must outlive the piece; the pieces made here use
    // g_table_fonts.
    const Font* font;
    Color colour;
    // Pixels by which the piece is lifted above the line; used for suit symbols, which come from
    // another font than the text beside them.
    int raise = 0;
};

// Adds up the same measured widths by which draw_pieces advances, so a caller can centre or fit a
// line before drawing it.
int pieces_width(const std::vector<Piece>& pieces) {
    int w = 0;
    for (const Piece& p : pieces) w += measure_text(*p.font, p.text).cx;
    return w;
}

// Draws the pieces from x, each centred vertically in [top, bottom).
void draw_pieces(Canvas& c, const std::vector<Piece>& pieces, int x, int top, int bottom) {
    for (const Piece& p : pieces) {
        c.select_font(*p.font);
        c.set_text_color(p.colour);
        const int width = measure_text(*p.font, p.text).cx;
        // The whole rectangle moves up by raise, so the piece keeps its height and its vertical
        // centring.
        c.draw_text(Rect{x, top - p.raise, x + width, bottom - p.raise}, p.text,
                    TEXT_LEFT | TEXT_VCENTER | TEXT_SINGLELINE | TEXT_NOCLIP);
        x += width;
    }
}

}  // namespace

// The lower edge on which the contract and message panels stand. The three cases must match the
// table_height chosen in draw_table_ground, or the panels would float above the border or cross
// it.
int table_bottom(const TableFacts& f) {
    if (g_layout.large_layout && (!f.big_deal || f.lesson_view)) return FIXED_TABLE_HEIGHT + 2;
    if (table_is_framed(f)) return g_layout.lower_area_top + 1;
    return f.client_height - g_layout.toolbar_height;
}

// Holds in the phases below 1 with card pictures on, no card in flight and no problem open. It
// decides the height of the header row and the font of the seat names.
bool auction_record_in_middle(const TableFacts& f) {
    return get_deal_phase(f) < 1 && f.pictures_of_cards && !f.card_flying && !f.problem;
}

// The felt, framed above the lower area where the lesson text runs unless "Big deal" fills the
// window with the table.
void draw_table_ground(Canvas& c, const TableFacts& f) {
    const int width = f.client_width;
    const int area_height = f.client_height - g_layout.toolbar_height;
    const bool framed = table_is_framed(f);
    int table_height = area_height;
    if (g_layout.large_layout && (!f.big_deal || f.lesson_view)) table_height = FIXED_TABLE_HEIGHT + 2;
    else if (framed) table_height = g_layout.lower_area_top + 1;
    const Color deal = colour_of(SLOT_DEAL);
    const Color hand = colour_of(SLOT_HAND);
    c.select_pen(Pen::solid(1, BLACK));
    // Without card pictures and without a big deal the rectangle first gets the hand colour.
    c.select_brush(Brush::solid(f.pictures_of_cards || f.big_deal ? deal : hand));
    c.rectangle(0, 0, width, table_height);
    if (framed && !f.lesson_view) {
        c.select_brush(Brush::solid(hand));
        // Starts one row higher than the table ends, so the two borders fall on the same line
        // instead of making a double one.
        c.rectangle(0, table_height - 1, width, area_height);
    }
    // Without card pictures this plain fill covers the framed table area, border included, with
    // the deal colour.
    if (framed && !f.pictures_of_cards) c.fill_rect(Rect{0, 0, width, table_height}, deal);
}

// ---- Title box ----

std::string title_room_line(int language, int room) {
    // Indexed by language_row, as is the list of closed rooms; both must keep the same order of
    // languages, with the empty entry at row 0.
    static const char* const open_rooms[] = {"", "Åbent rum", "Open kamer", "Open room", "Salle ouverte",
                                             "Offener Raum", "Sala aperta", "Sala abierta", "Åpent rom",
                                             "Öppet rum", "Pokój otwarty"};
    static const char* const closed_rooms[] = {"", "Lukket rum", "Gesloten kamer", "Closed room", "Salle fermée",
                                               "Geschlossener Raum", "Sala chiusa", "Sala cerrada", "Lukket rom",
                                               "Slutet rum", "Pokój zamknięty"};
    return in_language(language, room == 1 ? closed_rooms[language_row(language)] : open_rooms[language_row(language)]);
}

std::string title_board_line(int language, int board) {
    // Each entry in use must keep exactly one %i, which takes the board number.
    static const char* const boards[] = {"", "Spil %i", "Spel %i", "Board %i", "Donne %i", "Board %i",
                                         "Smazzata %i", "Mano %i", "Spill %i", "Giv %i", "Rozdanie %i"};
    return format_int(in_language(language, boards[language_row(language)]), board);
}

// Level 0 leaves out the level word: series A, deal 12 gives "A-12", while level 2 gives "Level 2
// A-12" in English.
std::string problem_level_line(int language, int level, char series, int deal) {
    char buffer[96];
    if (level == 0) {
        std::snprintf(buffer, sizeof buffer, "%c-%i", series, deal);
        return buffer;
    }
    const char* format;
    // Each format must take a number, a character and a number in this order, because one snprintf
    // call serves all of them.
    switch (language) {
        case LANG_DANISH:
        case LANG_DUTCH:
        case LANG_FRENCH:
        case LANG_GERMAN: format = "Niveau %i %c-%i"; break;
        case LANG_ITALIAN: format = "Livello %i %c-%i"; break;
        case LANG_SPANISH: format = "Nivel %i %c-%i"; break;
        case LANG_NORWEGIAN:
        case LANG_SWEDISH: format = "Nivå %i %c-%i"; break;
        default: format = "Level %i %c-%i"; break;
    }
    // The format is converted to the display code page before the values go in, so accented
    // letters such as the one in "Nivå" come out right.
    std::string f = in_language(language, format);
    std::snprintf(buffer, sizeof buffer, f.c_str(), level, series, deal);
    return buffer;
}

// Splits a title at a space into two lines, the second getting at least as many words as the
// first. Without a space the second line stays empty.
void split_book_title(const std::string& title_in, std::string* first, std::string* second) {
    // The book's title field holds 49 characters.
    std::string title = cut_text(title_in, 49);
    // Capitals A to Z that do not follow a space become small: "CARD PLAY" turns into "Card Play".
    // The first byte and accented letters stay as they are.
    for (std::size_t i = 1; i < title.size(); ++i)
        if (title[i - 1] != ' ' && title[i] >= 'A' && title[i] <= 'Z') title[i] = static_cast<char>(title[i] - 'A' + 'a');
    int spaces = static_cast<int>(std::count(title.begin(), title.end(), ' '));
    first->clear();
    second->clear();
    if (spaces == 0) {
        *first = title;
        return;
    }
    const int words = spaces + 1;
    int k = (words + 1) / 2 - (words > 2 ? 1 : 0);
    k = std::clamp(k, 1, spaces);
    std::size_t cut = std::string::npos;
    // Finds the k-th space; that space itself belongs to neither line.
    for (std::size_t i = 0, seen = 0; i < title.size(); ++i)
        if (title[i] == ' ' && ++seen == static_cast<std::size_t>(k)) {
            cut = i;
            break;
        }
    *first = title.substr(0, cut);
    *second = title.substr(cut + 1);
}

// Gathers the lines and the ground colour for the kind of document, sizes the box to the widest
// line, then draws from the outside inwards: vulnerability frame, dealer mark, inner box and text.
// The tests run from match to lesson document to problem, and the remaining case shows the movie's
// headings.
void draw_title_box(Canvas& c, const TableFacts& f) {
    std::vector<std::string> lines;
    Color ground = colour_of(SLOT_AUCTION);
    Color text_colour = BLACK;
    bool styled = false;
    const int lang = g_language;
    if (g_match.match_document) {
        ground = LIGHT_GREY;
        MatchTitle m = match_title();
        if (!m.pairs) lines.push_back(title_room_line(lang, m.room));
        lines.push_back(title_board_line(lang, m.board));
    } else if (g_document.mode == DOC_LIN && g_document.lin_document) {
        if (g_book.open) {
            std::string a, b;
            split_book_title(g_book.title, &a, &b);
            lines = {a, b};
        } else {
            // Without an open book there are no lines; the box still keeps the height of one.
            ground = LIGHT_GREY;
        }
    } else if (g_document.mode == DOC_PROBLEM && !g_book.open) {
        styled = true;
        lines = {"Trickwise", problem_level_line(lang, g_document.training_level,
                                                 g_document.series_letter ? g_document.series_letter : ' ',
                                                 g_document.deal_number)};
    } else {
        // The count comes from the movie's record and is limited to the number of heading lines
        // before it is used as an index.
        const int n = std::clamp(g_movie_table.heading_count, 0, HEADING_LINES);
        for (int i = 0; i < n; ++i) lines.push_back(cut_text(g_movie_table.headings[i], HEADING_CHARS));
    }

    // One measure for three things: the thickness of the frame, the height of a text line and the
    // size of the dealer mark.
    const int u = g_layout.large_layout ? 27 : g_cards.card_height - 71;
    int widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, measure_text(g_table_fonts.name, l).cx);
    const int w = std::max(widest + 10, u);
    const int shown_lines = std::max(static_cast<int>(lines.size()), 1);
    // The inner box is w + 6 wide and shown_lines * u high. With u 27 and two lines, T is 1 and B
    // is 109, so the inside runs from 28 to 82, which is 54 pixels or two lines.
    const int L = 1, T = 1, R = 2 * u + 7 + w, B = (shown_lines + 2) * u + 1;
    g_table_panels.title_box_rect = Rect{L, T, R, B};

    Brush ground_brush = Brush::solid(ground);
    if (styled) {
        // Levels 1 to 6 select box kinds 0 to 5; level 0 and higher levels go to the nearest end.
        // The brush and text colour are read back from the canvas because the frame below selects
        // other brushes.
        select_box_style(c, std::clamp(g_document.training_level - 1, 0, 5));
        ground_brush = c.brush();
        text_colour = c.text_color();
    }
    c.select_pen(Pen::solid(1, BLACK));
    c.select_brush(ground_brush);
    c.rectangle(L, T, R, B);

    if (!g_movie_table.no_vulnerability) {
        // The frame between the two rectangles: top and bottom for the side seated there.
        const int top_seat = screen_pos_to_seat(f, 3), left_seat = screen_pos_to_seat(f, 2);
        const Color vertical = side_vulnerable(top_seat) ? VULNERABLE_RED : WHITE;
        const Color horizontal = side_vulnerable(left_seat) ? VULNERABLE_RED : WHITE;
        c.select_pen(Pen::solid(1, BLACK));
        c.select_brush(Brush::solid(vertical));
        // Four mitred strips meet at the corners. They use R - 1 and B - 1, the last pixels inside
        // the box, so their outlines fall on the outer rectangle.
        c.polygon({{L, T}, {R - 1, T}, {R - 1 - u, T + u}, {L + u, T + u}});
        c.polygon({{L, B - 1}, {L + u, B - 1 - u}, {R - 1 - u, B - 1 - u}, {R - 1, B - 1}});
        c.select_brush(Brush::solid(horizontal));
        c.polygon({{L, T}, {L + u, T + u}, {L + u, B - 1 - u}, {L, B - 1}});
        c.polygon({{R - 1, T}, {R - 1, B - 1}, {R - 1 - u, B - 1 - u}, {R - 1 - u, T + u}});

        int position = seat_to_screen_pos(f, g_contract.dealer);
        int mx = 0, my = 0;
        // Places a square of side u in the middle of the strip on the dealer's side: 1 bottom, 2
        // left, 3 top, 4 right. An unknown position becomes 0 and draws no mark.
        switch (position) {
            case 1: mx = (L + R) / 2 - u / 2; my = B - u; break;
            case 2: mx = L; my = (T + B) / 2 - u / 2; break;
            case 3: mx = (L + R) / 2 - u / 2; my = T; break;
            case 4: mx = R - u; my = (T + B) / 2 - u / 2; break;
            default: position = 0; break;
        }
        if (position) {
            c.select_pen(Pen::solid(1, BLACK));
            c.select_brush(Brush::solid(BLACK));
            c.round_rectangle(mx + 3, my + 3, mx + u - 3, my + u - 3, 8, 8);
            const char* letter = (lang == LANG_DANISH || lang == LANG_DUTCH || lang == LANG_SWEDISH) ? "G"
                                 : lang == LANG_GERMAN                                            ? "T"
                                                                                                  : "D";
            c.set_background_mode(BackgroundMode::Transparent);
            c.set_text_color(rgb(255, 255, 64));
            c.select_font(g_table_fonts.small_table);
            c.draw_text(Rect{mx + 3, my + 3, mx + u - 3, my + u - 3}, letter, ONE_LINE_CENTRED);
        }
    }

    // With the dark auction style and card pictures the inside is plain white without an outline;
    // otherwise it takes the ground of the box.
    if (g_movie_table.dark_auction && f.pictures_of_cards) {
        c.fill_rect(Rect{L + u, T + u, R - u, B - u}, WHITE);
    } else {
        c.select_pen(Pen::solid(2, BLACK));
        c.select_brush(ground_brush);
        c.rectangle(L + u, T + u, R - u, B - u);
    }

    Color slot{};
    // Applies with an open book, so it cannot replace the text colour of a problem box, which
    // needs the book closed. On false the colour chosen above stands.
    if (book_text_colour(&slot)) text_colour = slot;
    c.set_background_mode(BackgroundMode::Transparent);
    c.set_text_color(text_colour);
    c.select_font(g_table_fonts.name);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int top = T + u + static_cast<int>(i) * u;
        c.draw_text(Rect{L + u, top, R - u, top + u}, lines[i], ONE_LINE_CENTRED);
    }
    // Puts the text colour back to black so that the book or box colour does not stay on the
    // canvas.
    c.set_text_color(BLACK);
}

// ---- Auction record ----

std::vector<std::string> call_note_lines(const std::string& note_in) {
    // The cut comes before the split, so the '~' marks count towards the limit.
    const std::string note = cut_text(note_in, CALL_NOTE_CHARS);
    std::vector<std::string> lines(1);
    for (char ch : note) {
        // A '~' starts a new line until there are five; after that it is kept as an ordinary
        // character of the fifth line.
        if (ch == '~' && lines.size() < 5) {
            lines.emplace_back();
            continue;
        }
        // Bytes beyond 99 on a line are dropped, not wrapped to the next.
        if (lines.back().size() < 99) lines.back() += ch;
    }
    return lines;
}

namespace {

// A note line split into text and suit symbols ("@S" ... "@C").
std::vector<Piece> note_pieces(const std::string& line) {
    std::vector<Piece> out;
    std::string run;
    // Ends the text collected so far, so that a symbol lands between the words around it; an empty
    // run adds no piece. "1@H ok" becomes "1", a heart and " ok".
    auto flush = [&] {
        if (!run.empty()) out.push_back(Piece{run, &g_table_fonts.call, BLACK, 0});
        run.clear();
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        int suit = 0;
        // An '@' at the end of the line or before another letter stays in the text as written.
        if (line[i] == '@' && i + 1 < line.size()) {
            switch (line[i + 1]) {
                case 'S': suit = SPADES; break;
                case 'H': suit = HEARTS; break;
                case 'D': suit = DIAMONDS; break;
                case 'C': suit = CLUBS; break;
                default: break;
            }
        }
        if (suit) {
            flush();
            out.push_back(Piece{suit_symbol_text(suit), &g_table_fonts.symbol_24, suit_colour(suit), 5});
            // Skips the suit letter as well, since it was read together with the '@'.
            ++i;
        } else {
            run += line[i];
        }
    }
    flush();
    return out;
}

void draw_call_note(Canvas& c, const Rect& cell, const std::string& note) {
    const std::vector<std::string> lines = call_note_lines(note);
    std::vector<std::vector<Piece>> pieces;
    // The lines are split and measured first, because the box must be drawn before the text and
    // needs the widest line.
    int widest = 0;
    for (const std::string& l : lines) {
        pieces.push_back(note_pieces(l));
        widest = std::max(widest, pieces_width(pieces.back()));
    }
    const int right = cell.right;
    // The note hangs below the call and grows leftwards from the cell's right edge. If that would
    // cross the window's left side it starts at 5, and its right edge may pass the cell:
    // cell.right 100 and widest 120 give -26, so the box runs from 5 to 131.
    int left = right - 6 - widest;
    if (left < 0) left = 5;
    const int top = cell.bottom - 2;
    const int line_height = 25;
    // Two lines give 2 * 25 + 4 = 54 pixels.
    const int bottom = top + static_cast<int>(lines.size()) * line_height + 4;
    c.select_pen(Pen::solid(1, BLACK));
    c.select_brush(Brush::solid(NOTE_COLOUR));
    c.round_rectangle(left, top, std::max(right, left + widest + 6), bottom, 8, 8);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const int y = top + 2 + static_cast<int>(i) * line_height;
        draw_pieces(c, pieces[i], left + 3, y, y + line_height);
    }
}

// The grid cells in bidding order from the dealer's first cell.
template <typename F>
void for_each_grid_cell(F f) {
    // The first row begins at the dealer's column, the others at 1. The clamp keeps an unset
    // dealer column inside the grid. The callback ends the whole walk, not just its row, by
    // returning false.
    const int dealer_column = std::clamp(g_auction.dealer_column, 1, 4);
    for (int row = 1; row <= AUCTION_ROWS; ++row)
        for (int column = row == 1 ? dealer_column : 1; column <= 4; ++column)
            if (!f(row, column)) return;
}

bool cell_empty(int row, int column) {
    const AuctionCell& c = g_auction.grid.cell[row][column];
    return c.level == 0 && c.kind == 0;
}

// The cell of the most recent call: before the next call's place, or the auction's last call.
bool most_recent_call(int* row, int* column) {
    // Remembers each filled cell until the first empty one, relying on calls that follow one
    // another without gaps. With no call the function returns false and leaves the caller's values
    // alone.
    int r = 0, col = 0;
    for_each_grid_cell([&](int rr, int cc) {
        if (cell_empty(rr, cc)) return false;
        r = rr;
        col = cc;
        return true;
    });
    if (!r) return false;
    *row = r;
    *column = col;
    return true;
}

// Asked by both the record and its scroll arrows, so the arrows cannot remain when the record is
// hidden.
bool record_shown(const TableFacts& f) {
    if (g_movie_table.hide_auction == 1) return false;
    if (f.problem && auction_is_empty()) return false;
    return true;
}

int header_height(const TableFacts& f) {
    if (g_layout.big_cards || auction_record_in_middle(f)) return g_layout.auction_row_height;
    return g_cards.card_height - g_cards.card_label_top;
}

}  // namespace

void draw_auction_record(Canvas& c, const TableFacts& f) {
    TablePanelsState& s = g_table_panels;
    // Cleared before the early return, so a hidden record leaves no cell rectangles behind. Cells
    // scrolled out of view also keep an empty one, which the note at the end tests for.
    for (auto& row : s.auction_cell_rect)
        for (auto& r : row) r = Rect{};
    if (!record_shown(f)) return;
    const DealWindowLayout& L = g_layout;
    const Rect R = L.auction_record_rect;
    const bool pictures = f.pictures_of_cards;
    const bool dark = g_movie_table.dark_auction != 0;
    const bool middle = auction_record_in_middle(f);
    const int hh = header_height(f);
    // A row height of at least 1 keeps the cells from being empty or upside down.
    const int rh = std::max(1, L.auction_row_height);
    const int cw = L.auction_column_width;

    // Header row and body.
    const int header_top = R.top + (pictures ? 0 : 1);
    c.select_pen(Pen::solid(pictures ? 1 : 2, BLACK));
    if (dark) {
        c.fill_rect(Rect{R.left, header_top, R.right, R.top + hh}, DARK_HEADER);
        c.fill_rect(Rect{R.left, R.top + hh, R.right, R.bottom}, colour_of(SLOT_AUCTION));
    } else {
        c.select_brush(Brush::solid(colour_of(SLOT_AUCTION)));
        // The body starts one row inside the header, so both frames share a line; the header is
        // drawn second and lies on top.
        c.rectangle(R.left, R.top + hh - 1, R.right, R.bottom);
        c.select_brush(Brush::solid(WHITE));
        c.rectangle(R.left, header_top, R.right, R.top + hh);
    }

    // Seat names from the seat on the left, clockwise.
    c.set_background_mode(BackgroundMode::Transparent);
    const Font& name_font = middle && !dark ? g_table_fonts.large_table : g_table_fonts.name;
    // The columns follow the screen: the first is the seat shown on the left, and next_seat gives
    // the others. West stands in when the position yields no seat.
    int seat = screen_pos_to_seat(f, 2);
    if (!is_seat(seat)) seat = WEST;
    for (int i = 0; i < 4; ++i, seat = next_seat(seat)) {
        Rect cell{R.left + i * cw, header_top, R.left + (i + 1) * cw, R.top + hh};
        // The last name cell runs to the record's own right edge, less the frame, so pixels left
        // over by four equal columns are not lost.
        if (i == 3) cell.right = R.right - (pictures ? 1 : 2);
        if (g_movie_table.vulnerable_boxes) {
            c.select_pen(Pen::solid(1, BLACK));
            c.select_brush(Brush::solid(side_vulnerable(seat) ? VULNERABLE_RED : WHITE));
            c.rectangle(cell.left, cell.top, cell.right, cell.bottom);
        }
        Color name_colour = BLACK;
        // The pale names are for the dark header; on the red and white boxes they stay black.
        if (dark && !g_movie_table.vulnerable_boxes) name_colour = PALE_NAMES;
        // While a seat is selected, the names of the other three turn grey; this happens in the
        // style with vulnerability boxes.
        if (g_movie_table.vulnerable_boxes && is_seat(g_board.selected_seat) && g_board.selected_seat != seat)
            name_colour = rgb(191, 191, 191);
        c.set_text_color(name_colour);
        c.select_font(name_font);
        c.draw_text(cell, seat_name(seat), ONE_LINE_CENTRED);
    }

    // The calls.
    const int first = std::max(1, L.auction_first_row_shown);
    const int visible = std::max(1, L.auction_rows_visible);
    const int body_top = R.top + hh;
    bool marker_drawn = false;
    // Walks the calls in bidding order and stops at the first cell below the visible rows or at
    // the first empty one. auction_display_cell turns the grid cell into its place on screen,
    // which depends on who sits on the left.
    for_each_grid_cell([&](int row, int column) {
        const DisplayCell d = auction_display_cell(f, row, column);
        if (d.row >= first + visible) return false;
        const bool empty = cell_empty(row, column);
        if (empty && !g_movie_table.call_marker) return false;
        // A call scrolled off the top is skipped, but the walk goes on to the visible ones.
        if (d.row < first) return !empty;
        // Display row and column count from 1, and the row is taken relative to the first one
        // shown: with first 3 and a row height of 20, row 4 spans body_top + 20 to body_top + 40.
        const Rect cell{R.left + (d.column - 1) * cw, body_top + (d.row - first) * rh, R.left + d.column * cw,
                        body_top + (d.row - first + 1) * rh};
        if (empty) {
            // The marker stands in the first empty cell, where the next call will go. Its
            // rectangle is not stored, so that cell keeps an empty one.
            draw_call_text(c, cell, 0, 6);
            marker_drawn = true;
            return false;
        }
        // Stored by grid row and column, not by display position, so it matches the indexes of the
        // call notes.
        s.auction_cell_rect[row][column] = cell;
        if (!g_auction.call_notes[row][column].empty()) {
            // A hovered call is kept as one number, row * 20 + column: row 3, column 2 is 62.
            // Columns stay below 20, so division and remainder give both back; 0 means none.
            const bool hovered = s.hovered_call == row * 20 + column;
            c.select_pen(Pen::solid(1, BLACK));
            c.select_brush(Brush::solid(hovered ? NOTE_COLOUR : LIGHT_GREY));
            c.round_rectangle(cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom, 8, 8);
        }
        const AuctionCell& a = g_auction.grid.cell[row][column];
        draw_call_text(c, cell, a.level, a.kind);
        return true;
    });
    (void)marker_drawn;

    // The note of the hovered call, else of the most recent one.
    int note_row = 0, note_column = 0;
    if (s.hovered_call > 0) {
        note_row = s.hovered_call / 20;
        note_column = s.hovered_call % 20;
    } else {
        most_recent_call(&note_row, &note_column);
    }
    // The range test comes first because it guards the indexes that follow. A call scrolled out of
    // sight has an empty rectangle and shows no note. Drawing the note after the walk lets it
    // cover the calls below it.
    if (note_row >= 1 && note_row <= AUCTION_ROWS && note_column >= 1 && note_column <= 4 &&
        !g_auction.call_notes[note_row][note_column].empty() && !s.auction_cell_rect[note_row][note_column].empty())
        draw_call_note(c, s.auction_cell_rect[note_row][note_column], g_auction.call_notes[note_row][note_column]);
}

void draw_scroll_arrows(Canvas& c, const TableFacts& f) {
    TablePanelsState& s = g_table_panels;
    // Clears the previous paint's arrows before anything can return, so a hidden arrow leaves
    // neither its flag nor its rectangle.
    for (int i = 0; i < 4; ++i) {
        s.scroll_arrow_shown[i] = 0;
        s.scroll_arrow_rect[i] = Rect{};
    }
    if (!record_shown(f)) return;
    const DealWindowLayout& L = g_layout;
    const Rect R = L.auction_record_rect;
    const bool pictures = f.pictures_of_cards;
    const int rh = L.auction_row_height;
    const int right = R.right - (pictures ? 0 : 1);
    const int first = std::max(1, L.auction_first_row_shown);
    // Draws a white button with a triangle and records it under its index: 0 up, 1 down.
    auto arrow = [&](int index, const Rect& box, bool up) {
        s.scroll_arrow_shown[index] = 1;
        s.scroll_arrow_rect[index] = box;
        c.select_pen(Pen::solid(1, BLACK));
        c.select_brush(Brush::solid(WHITE));
        c.rectangle(box.left, box.top, box.right, box.bottom);
        const bool hovered = s.hovered_arrow == index, pressed = s.pressed_arrow == index;
        // The triangle is black at rest, light grey when hovered or pressed, and takes the auction
        // colour when both hold, that is, with the pointer still on the pressed arrow.
        const Color fill = hovered && pressed ? colour_of(SLOT_AUCTION) : (hovered || pressed) ? LIGHT_GREY : BLACK;
        const Rect in{box.left + 4, box.top + 4, box.right - 4, box.bottom - 4};
        const int mid = (in.left + in.right) / 2;
        c.select_brush(Brush::solid(fill));
        c.select_pen(Pen::solid(1, fill));
        if (up) c.polygon({{mid, in.top}, {in.right, in.bottom}, {in.left, in.bottom}});
        else c.polygon({{in.left, in.top}, {in.right, in.top}, {mid, in.bottom}});
    };
    // The up arrow appears as soon as at least one row has been scrolled away above.
    if (first > 1) {
        const int top = R.top + rh - 1 + (pictures ? 0 : 2);
        arrow(0, Rect{right - rh, top, right, top + rh}, true);
    }
    if (L.auction_rows_needed > first + L.auction_rows_visible) {
        const int bottom = R.bottom - (pictures ? 0 : 1);
        arrow(1, Rect{right - rh, bottom - rh, right, bottom}, false);
    }
}

// ---- Tricks and contract panel ----

namespace {

const char* panel_notrump_word(int language) {
    switch (language) {
        case LANG_FRENCH:
        case LANG_DUTCH:
        case LANG_ITALIAN:
        case LANG_GERMAN: return "SA";
        case LANG_SPANISH: return "ST";
        default: return "NT";
    }
}

const char* tricks_won_label(int language) {
    switch (language) {
        case LANG_DANISH: return "Antal stik";
        case LANG_GERMAN: return "Stiche";
        case LANG_DUTCH: return "Slagen";
        case LANG_SWEDISH: return "Vunna stick";
        default: return "Tricks won";
    }
}

const char* notrump_label(int language) {
    switch (language) {
        case LANG_DUTCH: return "Sans-atout";
        case LANG_POLISH: return "Bez atu";
        case LANG_SWEDISH: return "Sang";
        case LANG_GERMAN: return "Sans Atout";
        case LANG_DANISH: return "Sans";
        default: return "Notrump";
    }
}

const char* trump_label(int language) {
    switch (language) {
        case LANG_GERMAN: return "Trumpf ";
        case LANG_POLISH: return "Atu ";
        case LANG_SWEDISH: return "Trumf ";
        case LANG_DUTCH: return "Troef ";
        case LANG_DANISH: return "Trumf ";
        default: return "Trump: ";
    }
}

}  // namespace

void draw_tricks_panel(Canvas& c, const TableFacts& f) {
    TablePanelsState& s = g_table_panels;
    // Emptied first, so that without a contract no old rectangle is left.
    s.tricks_panel_rect = Rect{};
    // The lowest contract, level 1, needs 7 tricks; a smaller number means that there is no
    // contract to show.
    if (f.tricks_needed < 7 || get_deal_phase(f) == -1) return;
    const bool pictures = f.pictures_of_cards;
    const bool dark = g_movie_table.dark_auction != 0;
    // Later assignments override earlier ones: big cards change the usual height, and the large
    // layout with a big deal sets 29 in the end.
    int height = g_cards.card_height - 74;
    if (g_layout.big_cards) height = g_cards.card_height - g_cards.card_label_top;
    if (g_layout.large_layout && f.big_deal && (g_layout.big_cards || !pictures)) height = 29;
    const int bottom = table_bottom(f);
    const Rect panel{g_layout.side_panel_left, bottom - height, f.client_width, bottom};
    s.tricks_panel_rect = panel;
    if (dark && pictures) {
        c.fill_rect(panel, colour_of(SLOT_AUCTION));
    } else {
        c.select_pen(Pen::solid(pictures ? 1 : 2, BLACK));
        c.select_brush(Brush::solid(colour_of(SLOT_AUCTION)));
        c.rectangle(panel.left, panel.top, panel.right, panel.bottom);
    }

    Color text_colour = BLACK;
    Color slot{};
    if (book_text_colour(&slot)) text_colour = slot;
    c.set_background_mode(BackgroundMode::Transparent);
    const int lang = g_language;
    const char* format = lang == LANG_GERMAN ? " %c/%c %i %c/%c %i " : lang == LANG_DANISH ? " %c-%c %i %c-%c %i "
                                                                                           : " %c%c %i %c%c %i ";
    char tricks[64];
    // The values follow the order of the formats: north, south and their tricks, then east, west
    // and theirs, as in " NS 3 EW 2 ". The initials come from the seat names of the display
    // language.
    std::snprintf(tricks, sizeof tricks, format, seat_initial(NORTH), seat_initial(SOUTH), g_play.ns_tricks,
                  seat_initial(EAST), seat_initial(WEST), g_play.ew_tricks);
    const Font& call_font = g_table_fonts.call;
    const int tricks_width = measure_text(call_font, tricks).cx;
    // The trick count takes the width it needs at the right; what is left of separator belongs to
    // the contract or the heading.
    const int separator = panel.right - tricks_width;
    c.select_font(call_font);
    c.set_text_color(text_colour);
    c.draw_text(Rect{separator, panel.top, panel.right, panel.bottom}, tricks,
                TEXT_RIGHT | TEXT_VCENTER | TEXT_SINGLELINE | TEXT_NOCLIP);
    const int heading = g_movie_table.tricks_heading;
    if (!dark && !(heading == 1 && contract_in_notrump())) {
        c.select_pen(Pen::solid(1, BLACK));
        c.move_to(separator, panel.top);
        c.line_to(separator, panel.bottom);
    }

    std::vector<Piece> pieces;
    // The suit rides level with the digits: the quarter of (card height - 74) that lifts it off the
    // baseline would push it through the panel's top, more so with big cards.
    const int raise = 2;
    if (heading == 1) {
        pieces.push_back(Piece{table_text(tricks_won_label(lang)), &call_font, text_colour, 0});
    } else if (heading == 2) {
        if (contract_in_notrump()) {
            pieces.push_back(Piece{table_text(notrump_label(lang)), &call_font, text_colour, 0});
        } else {
            pieces.push_back(Piece{table_text(trump_label(lang)), &call_font, text_colour, 0});
            pieces.push_back(Piece{suit_symbol_text(g_contract.trump), &g_table_fonts.symbol_24,
                                   suit_colour(g_contract.trump), raise});
        }
    } else {
        // tricks_needed is level + 6, so 10 gives 4. A problem takes the level from its last bid
        // instead.
        const int level = f.problem ? g_auction.last_bid_level : f.tricks_needed - 6;
        pieces.push_back(Piece{std::to_string(level), &call_font, text_colour, 0});
        if (contract_in_notrump())
            pieces.push_back(Piece{panel_notrump_word(lang), &call_font, text_colour, 0});
        else
            pieces.push_back(Piece{suit_symbol_text(g_contract.trump), &g_table_fonts.symbol_24,
                                   suit_colour(g_contract.trump), raise});
        if (g_contract.doubled == DOUBLED) pieces.push_back(Piece{"x", &call_font, text_colour, 0});
        if (g_contract.doubled == REDOUBLED) pieces.push_back(Piece{"xx", &call_font, text_colour, 0});
        // Five blanks serve as a place-holder that the loop below finds by its exact text; the two
        // strings must stay the same.
        pieces.push_back(Piece{"     ", &g_table_fonts.small_table, text_colour, 0});
        const std::string name = seat_name(g_contract.declarer);
        const int room = separator - panel.left;
        pieces.push_back(Piece{name, &call_font, text_colour, 0});
        // If the full name does not fit, the declarer is shown by initial. This relies on the name
        // being the last piece.
        if (pieces_width(pieces) + 5 > room) pieces.back().text = std::string(1, seat_initial(g_contract.declarer));
    }
    // The gap before the declarer's name is 5 pixels whatever the font's blank measures.
    for (Piece& p : pieces)
        if (p.text == "     ") {
            int blank = std::max(1, measure_text(*p.font, " ").cx);
            // As many blanks as fit into 5 pixels, at least one: a blank of 2 pixels gives two,
            // one of 4 gives one. The width for centring is measured after this, so it counts the
            // final gap.
            p.text = std::string(static_cast<std::size_t>(std::max(1, 5 / blank)), ' ');
        }
    const int width = pieces_width(pieces);
    const int x = panel.left + (separator - panel.left - width) / 2;
    draw_pieces(c, pieces, x, panel.top, panel.bottom);
    c.set_text_color(BLACK);
}

// ---- Message panel ----

std::string rating_caption(int language) {
    switch (language) {
        case LANG_NORWEGIAN: return table_text("Resultat på spillet");
        case LANG_SWEDISH: return table_text("Ditt betyg:");
        case LANG_DUTCH: return table_text("Uw rating:");
        case LANG_ITALIAN: return table_text("La tua abilità:");
        case LANG_FRENCH: return table_text("Votre cote:");
        case LANG_DANISH: return table_text("Din spilføring:");
        case LANG_GERMAN: return table_text("Ihre Spieldurchführung:");
        case LANG_SPANISH: return table_text("Su Puntaje:");
        default: return "Your Rating:";
    }
}

void draw_message_panel(Canvas& c, const TableFacts& f) {
    TablePanelsState& s = g_table_panels;
    s.message_panel_rect = Rect{};
    // Positions 1 to 4 are the cards of a trick, so 5 means that all four have been played.
    const bool complete = f.trick_position == 5 && f.trick_number > 0;
    const int end_state = g_trick_pause.end_state;
    // Shown for a finished trick or an end state below zero, and in both cases only while the
    // pause counter is above zero.
    if (!(complete || end_state < 0) || g_trick_pause.counter <= 0) return;
    const bool result_text = !g_match.result_text.empty() && !f.problem;
    int n = (complete ? 1 : 0) + (end_state < 0 ? 1 : 0) + (result_text ? 1 : 0) + (end_state == -2 ? 1 : 0);
    if (n == 0) return;

    const int width = (f.client_width - 20) / 3;
    // Centres the panel between the window's left edge and the x that hand_pos returns.
    const int left = (hand_pos(f, 1, 3) - width) / 2;
    const bool roomy = g_layout.large_layout && f.big_deal && (g_layout.big_cards || !f.pictures_of_cards);
    int height = (n + 1) * (roomy ? 24 : 22);
    const int bottom = table_bottom(f);
    int perimeter = 2 * (width + height);
    // Stretches the height until the perimeter is a multiple of 20, so that white and grey squares
    // alternate round the ring without a break. Width 260 and height 44 make 608; height 45 makes
    // 610, an odd number of tens, so 5 more give height 50 and 620.
    height += perimeter % 10 == 0 ? 5 : (10 - perimeter % 10) / 2;
    perimeter = 2 * (width + height);
    if ((perimeter / 10) % 2 == 1) height += 5;
    const Rect panel{left, bottom - height, left + width, bottom};
    s.message_panel_rect = panel;

    c.fill_rect(panel, rgb(128, 128, 128));
    c.fill_rect(Rect{panel.left + 10, panel.top + 10, panel.right - 10, panel.bottom - 10}, colour_of(SLOT_AUCTION));
    // White squares every 20 pixels round the ring; the blink moves them on by 10.
    int blink = g_trick_pause.blink;
    // A problem without an auction holds the squares still, except in end state -2.
    if (f.problem && auction_is_empty() && end_state != -2) blink = 1;
    // The ring is measured along the squares' top left corners, hence 10 less on each side. Width
    // 260 and height 50 give 250 and 40, a ring of 580.
    const int run_x = panel.width() - 10, run_y = panel.height() - 10;
    const int ring = 2 * (run_x + run_y);
    for (int p = blink == 1 ? 10 : 0; p < ring; p += 20) {
        int x, y;
        // Follows p clockwise from the top left corner: along the top, down the right side, back
        // along the bottom and up the left side. With runs of 250 and 40, p = 260 is on the right
        // side, 10 pixels below the top.
        if (p < run_x) {
            x = panel.left + p;
            y = panel.top;
        } else if (p < run_x + run_y) {
            x = panel.right - 10;
            y = panel.top + (p - run_x);
        } else if (p < 2 * run_x + run_y) {
            x = panel.right - 10 - (p - run_x - run_y);
            y = panel.bottom - 10;
        } else {
            x = panel.left;
            y = panel.bottom - 10 - (p - 2 * run_x - run_y);
        }
        c.fill_rect(Rect{x, y, x + 10, y + 10}, WHITE);
    }

    std::vector<std::string> lines;
    // End state -2 shows the rating caption with the status text under it, and an empty line when
    // a trick is complete as well. The other states list whichever texts apply, trick first.
    if (end_state == -2) {
        lines.push_back(rating_caption(g_language));
        lines.push_back(g_play.status_text);
        if (complete) lines.emplace_back();
    } else {
        if (complete) lines.push_back(g_play.status_text);
        if (end_state < 0) lines.push_back(g_play.end_of_play_line);
        if (result_text) lines.push_back(g_match.result_text);
    }
    const Font& font = g_layout.large_layout && f.big_deal ? g_table_fonts.name : g_table_fonts.call;
    c.select_font(font);
    c.set_text_color(BLACK);
    c.set_background_mode(BackgroundMode::Transparent);
    int y = panel.top + (panel.height() - n * 20) / 2 - 2;
    for (const std::string& raw : lines) {
        const std::string line = cut_text(raw, 99);
        const int tw = measure_text(font, line).cx;
        // A line too wide for the panel starts at the left and is cut inside the ring, so its
        // beginning stays readable; other lines are centred.
        if (tw > panel.width() - 24)
            c.draw_text(Rect{panel.left + 12, y, panel.right - 12, y + 22}, line,
                        TEXT_LEFT | TEXT_VCENTER | TEXT_SINGLELINE);
        else
            c.draw_text(Rect{panel.left, y, panel.right, y + 22}, line, ONE_LINE_CENTRED);
        y += 22;
    }
}

// ---- Speech balloons ----

void draw_speech_balloon(Canvas& c, const TableFacts& f, int position, const std::string& text_in) {
    // The position indexes position_name_rect below, so a seat without a place on the screen draws
    // nothing.
    if (position < 1 || position > 4) return;
    const std::string text = cut_text(text_in, BALLOON_CHARS);
    const Font& font = g_table_fonts.small_table;
    // The widest word, each cut after 49 characters.
    int widest = 0;
    std::string wrapped;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = text.find(' ', i);
        if (j == std::string::npos) j = text.size();
        // The same cut goes into the wrapped text, so no word can be wider than the width measured
        // here.
        std::string word = text.substr(i, std::min<std::size_t>(j - i, 49));
        widest = std::max(widest, measure_text(font, word).cx);
        if (!wrapped.empty()) wrapped += ' ';
        wrapped += word;
        i = j + 1;
    }
    // The widest word plus 5 pixels on each side, and at least 115, so word wrapping need not
    // break a word.
    const int width = std::max(115, widest + 10);
    const int height = 75;
    const Rect strip = g_hands_view.position_name_rect[position];
    const int strip_height = std::max(1, strip.height());
    const bool pictures = f.pictures_of_cards;
    const int top_seat = screen_pos_to_seat(f, 3);
    // True when the hand at the top is the dummy laid out in columns; its balloon then points at
    // the first column instead of the name strip.
    const bool columns = pictures && g_hands_view.dummy_columns_drawn && is_seat(top_seat) && top_seat == f.dummy;
    Rect body;
    std::vector<Point> outline;
    constexpr int K = 5;  // corner cut
    // Bottom and top seats have the balloon on their left with its tip pointing right at x, y; the
    // side seats have it below with the tip pointing up.
    if (position == 1 || position == 3) {
        int x = strip.left, y;
        if (position == 3 && columns) {
            x = g_hands_view.dummy_first_column_x;
            y = strip.top + 55 + 5 + strip_height;
        } else if (pictures) {
            y = strip.top - 5 + (position == 3 ? 1 : 0);
        } else {
            y = position == 1 ? strip.top + 5 * strip_height - 20 : strip.top + 55;
        }
        body = Rect{x - 10 - width, y - 55, x - 10, y + 20};
        const int py = std::clamp(y, body.top + K + 12, body.bottom - K);
        // The corners run clockwise from the top left. The tip at x, y is joined to the right side
        // by a base 10 pixels high, from py - 12 to py - 2.
        outline = {{body.left + K, body.top}, {body.right - K, body.top}, {body.right, body.top + K},
                   {body.right, py - 12}, {x, y}, {body.right, py - 2}, {body.right, body.bottom - K},
                   {body.right - K, body.bottom}, {body.left + K, body.bottom}, {body.left, body.bottom - K},
                   {body.left, body.top + K}};
    } else {
        int x, y;
        if (pictures) {
            x = strip.left + 20;
            y = strip.bottom;
        } else {
            x = strip.left + 15;
            y = strip.top + 5 * strip_height;
        }
        body = Rect{x - 15, y + 10, x - 15 + width, y + 85};
        // The right-hand seat's balloon reaches to the left, which keeps it from running off the
        // window's right side.
        if (position == 4) body = Rect{strip.left + 10 - width, y + 10, strip.left + 10, y + 85};
        // Keeps the base of the tip on the straight part of the top edge. At position 4 with
        // pictures and strip.left 500, body.right is 510 and x is 520, so px becomes 493 and the
        // tip leans out to the right.
        const int px = std::clamp(x, body.left + K + 2, body.right - K - 12);
        outline = {{body.left + K, body.top}, {px, body.top}, {x, y}, {px + 10, body.top}, {body.right - K, body.top},
                   {body.right, body.top + K}, {body.right, body.bottom - K}, {body.right - K, body.bottom},
                   {body.left + K, body.bottom}, {body.left, body.bottom - K}, {body.left, body.top + K}};
    }
    (void)height;
    Rect inner{body.left + 5, body.top + 5, body.right - 5, body.bottom - 5};
    bool outlined = true;
    if (position == 4) {
        // A copy, because measuring changes the rectangle and the text still needs the original
        // one. If the wrapped text is larger than the inside, the balloon's shape is left out and
        // the text is drawn bare and unclipped.
        Rect measure = inner;
        c.select_font(font);
        c.draw_text(measure, wrapped, TEXT_WORDBREAK | TEXT_CALCRECT);
        if (measure.bottom > inner.bottom || measure.right > inner.right) outlined = false;
    }
    if (outlined) {
        c.select_pen(Pen::solid(2, BLACK));
        c.select_brush(Brush::solid(WHITE));
        c.polygon(outline);
    }
    c.select_font(font);
    c.set_text_color(BLACK);
    c.set_background_mode(BackgroundMode::Transparent);
    c.draw_text(inner, wrapped, TEXT_WORDBREAK | (outlined ? 0u : static_cast<unsigned>(TEXT_NOCLIP)));
}

void draw_speech_balloons(Canvas& c, const TableFacts& f) {
    for (int seat = SOUTH; seat <= EAST; ++seat) {
        // An empty text means that the seat has no balloon.
        const std::string& text = g_movie_table.balloons[seat];
        if (text.empty()) continue;
        draw_speech_balloon(c, f, seat_to_screen_pos(f, seat), text);
    }
}

void draw_match_lower_area(Canvas& c, const TableFacts& f) {
    if (!g_match.match_document) return;
    // Here the table fills the window, so there is no lower area to paint.
    if (f.big_deal && !g_layout.large_layout) return;
    const char* commentary = g_commentary_text();
    // Commentary uses this area itself; the grey fill is for a match that has none, whether the
    // text is null or empty.
    if (commentary && commentary[0] != 0) return;
    const int bottom = f.client_height - g_layout.toolbar_height;
    c.fill_rect(Rect{0, g_layout.lower_area_top, f.client_width, bottom}, rgb(224, 224, 224));
}
