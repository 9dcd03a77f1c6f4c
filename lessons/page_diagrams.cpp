// Hand and auction diagrams inside the page text.
#include "lessons/page_diagrams.h"

#include <algorithm>
#include <cstring>

#include "base/colours.h"
#include "base/language.h"
#include "base/text_case.h"
#include "base/text_encoding.h"
#include "engine/board_setup.h"
#include "engine/deal_types.h"
#include "lessons/lesson_page_inputs.h"
#include "lessons/page_draw_list.h"
#include "lessons/page_fonts.h"

using platform::Color;
using platform::Rect;

namespace {

// Lays out the diagrams that page text holds between a start index and a closing '@'.
// lay_out_page_diagram picks the auction or the hand class by the request's kind, and its run()
// reads the text, places the parts and returns the index after the diagram with its right edge,
// top and the line below. When measuring, the draw list pointer is null while positions are still
// computed in the same way, so a measured diagram takes the same room as a drawn one. Hands follow
// the order South, West, North, East, and the running right edge of those already placed decides
// where the next one goes.
std::string cp(int language, const char* utf8) { return to_code_page(utf8, code_page_of_language(language)); }

Color slot_colour(const ColourSlots& s, int slot) {
    // A slot outside the table gives black, so a colour digit from the page can never index past
    // the arrays.
    if (slot < 0 || slot >= COLOUR_SLOT_COUNT) return BLACK;
    return platform::rgb(s.red[slot] & 0xFF, s.green[slot] & 0xFF, s.blue[slot] & 0xFF);
}

Color table_background(const LessonPageInputs& in) {
    const platform::Brush& b = in.colours.table_background;
    // A fill needs one plain colour, so a patterned or other non-solid brush is replaced by white.
    return b.style() == platform::BrushStyle::Solid ? b.color() : WHITE;
}

// ---- Hand diagrams ----

enum class HandDisplay { Text, Pictures, DoublePictures };

// Hands, suits and ranks are used directly as indices, so element 0 of the hand and suit
// dimensions stays unused. An owner of 0 means that no hand was given the card.
struct HandModel {
    int count = 1;              // hands written, 1 to 4
    int owner[5][15] = {};      // [suit][rank]: the hand given the card last
    int rank_count[5][5] = {};  // [hand][suit]
    int small[5][5] = {};       // [hand][suit]: the x's written
    int size[5] = {};           // [hand]: cards given by rank
    bool full_deal = false;
};

class HandDiagram {
public:
    // Keeps references to its arguments, so they must outlive the object. A null out_ is what
    // marks measuring, and each drawing step tests it.
    HandDiagram(const LessonPageInputs& in, const PageFonts& fonts, const PageDiagramRequest& rq, PageDrawList* out)
        : in_(in), d_(in.diagram), fonts_(fonts), rq_(rq), out_(rq.measuring ? nullptr : out) {}

    PageDiagramResult run();

private:
    int parse(int i);
    void dealer_and_vulnerability();
    void place_hands();
    void draw_hand(int hand, int x, int y);
    void draw_text_hand(int hand, int x, int y);
    void draw_picture_hand(int hand, int x, int y);
    int text_width(int font, const std::string& s) const {
        return fonts_.width(font, s.data(), static_cast<int>(s.size()));
    }
    // A ten takes two characters and the Swedish jack is "kn", so widths must be measured on this
    // string and not per letter.
    std::string rank_text(int rank) const {
        if (rank == RANK_TEN) return "10";
        if (rank == RANK_JACK && d_.language == LANG_SWEDISH) return "kn";
        return std::string(1, d_.rank_letters[rank]);
    }
    void text(int x, int y, int font, Color c, const std::string& s) {
        if (out_) out_->text(x, y, font, c, s.data(), static_cast<int>(s.size()));
    }

    const LessonPageInputs& in_;
    const DiagramInputs& d_;
    const PageFonts& fonts_;
    const PageDiagramRequest& rq_;
    PageDrawList* out_;

    HandDisplay display_ = HandDisplay::Text;
    // parse() fills the model and display_ before any position is computed, because the row unit
    // depends on the display.
    HandModel m_;
    int u_ = 0, b_ = 0;
    // a_ is the furthest right edge reached so far. Each hand drawn may push it out, and
    // place_hands reads it between hands to find the next left edge, so the order of drawing
    // matters.
    int x0_ = 0, top_ = 0, bottom_ = 0, a_ = 0;
    int hand_height_ = 0;  // from a hand's top to where the diagram of that one hand ends
    int lowest_hand_bottom_ = 0;
};

// Reads one optional display letter, then the hands up to '@'. For "SAK,HQ" hand 1 gets the ace
// and king of spades and hand 2 the queen of hearts. Returns the index after the '@', or the end
// of the text when it is missing.
int HandDiagram::parse(int i) {
    const unsigned char* t = reinterpret_cast<const unsigned char*>(in_.text);
    const int end = in_.text_length;
    if (i < end) {
        const unsigned char c = upper_ascii(t[i]);
        if (c == 'P' || c == 'G' || c == 'B') {
            // P and G force pictures and B follows the user's setting. Without such a letter the
            // hands are written as text.
            if (c == 'P') display_ = HandDisplay::Pictures;
            else if (c == 'G') display_ = HandDisplay::DoublePictures;
            else display_ = d_.pictures_of_cards == 1 ? HandDisplay::Pictures : HandDisplay::Text;
            ++i;
        }
    }
    // The first suit is spades, and a comma changes the hand but not the suit: in "SAK,Q" the
    // queen goes to hand 2 as a spade.
    int hand = 1, suit = 1;
    bool beyond_four = false;  // the text of a fifth hand is passed over
    while (i < end && t[i] != '@') {
        const unsigned char c = upper_ascii(t[i++]);
        if (c == ',') {
            if (hand < 4) m_.count = ++hand;
            else beyond_four = true;
            continue;
        }
        if (beyond_four) continue;
        switch (c) {
            case 'S': suit = 1; continue;
            case 'H': suit = 2; continue;
            case 'D': suit = 3; continue;
            case 'C': suit = 4; continue;
            // An x is counted on its own and does not add to the hand's size, so a hand containing
            // x's does not reach 13 cards by rank.
            case 'X': ++m_.small[hand][suit]; continue;
            default: break;
        }
        int rank = 0;
        // The ranks 2 to 9 are looked up in the page's rank letters, while the honours are read as
        // T, J, Q, K and A whatever letters are displayed. The switch comes second, so those five
        // win over a match in the table.
        for (int r = 2; r <= 9; ++r)
            if (upper_ascii(static_cast<unsigned char>(d_.rank_letters[r])) == c) rank = r;
        switch (c) {
            case 'T': rank = RANK_TEN; break;
            case 'J': rank = RANK_JACK; break;
            case 'Q': rank = RANK_QUEEN; break;
            case 'K': rank = RANK_KING; break;
            case 'A': rank = RANK_ACE; break;
            default: break;
        }
        // Spaces and other unknown characters carry no rank and are passed over.
        if (!rank) continue;
        // A card written twice belongs to the hand that names it last.
        m_.owner[suit][rank] = hand;
        ++m_.rank_count[hand][suit];
        ++m_.size[hand];
    }
    // Three hands use the compass layout of four, which leaves the place for East.
    if (m_.count == 3) m_.count = 4;
    // The fourth hand can be worked out only when the first three hold 13 cards each.
    m_.full_deal = m_.count == 4 && m_.size[1] == 13 && m_.size[2] == 13 && m_.size[3] == 13;
    if (m_.full_deal) {
        // East holds what the other three do not.
        m_.size[4] = 0;
        for (int s = 1; s <= 4; ++s) {
            m_.rank_count[4][s] = 0;
            for (int r = RANK_TWO; r <= RANK_ACE; ++r) {
                int& o = m_.owner[s][r];
                // An owner of 4 counts as open too, because East's totals were just set to zero
                // and are built up again from every card the others lack.
                if (o < 1 || o > 3) {
                    o = 4;
                    ++m_.rank_count[4][s];
                    ++m_.size[4];
                }
            }
        }
    }
    return i < end ? i + 1 : end;
}

void HandDiagram::dealer_and_vulnerability() {
    const bool dealer = d_.dealer_line != 0;
    const bool vul = d_.no_vulnerability == 0;
    int widest = -1;
    if (dealer) {
        // An invalid dealer falls back to South, and an empty seat name to '?', so the line has a
        // letter in any case.
        int seat = is_seat(d_.dealer_seat) ? d_.dealer_seat : SOUTH;
        const std::string& name = d_.seat_names[seat];
        const std::string line = diagram_dealer_line(d_.language, name.empty() ? '?' : name[0]);
        text(x0_, top_ + 2, FONT_PAGE_TEXT, rq_.text_colour, line);
        widest = text_width(FONT_PAGE_TEXT, line);
    }
    if (vul) {
        const std::string line = diagram_vulnerability_line(d_.language, d_.ns_vulnerable, d_.ew_vulnerable);
        // The vulnerability line moves up to the first row when no dealer line is written.
        text(x0_, top_ + 2 + (dealer ? u_ : 0), FONT_PAGE_TEXT, rq_.text_colour, line);
        widest = std::max(widest, text_width(FONT_PAGE_TEXT, line));
    }
    // The hands start right of the wider line, so that North never runs into them.
    if (widest >= 0) a_ = x0_ + b_ + widest;
}

void HandDiagram::draw_text_hand(int hand, int x, int y) {
    const int u = u_;
    for (int s = 1; s <= 4; ++s) {
        const int row_y = y + (s - 1) * u;
        // Only the top and bottom of this rectangle are used; the fills below supply their own
        // left and right. The extra depth is at least 3 and grows with the row: 21 gives 3 and 28
        // gives 4.
        const Rect band{0, y + 2 + (s - 1) * u, 0, y + s * u + std::max(3, u / 7)};
        // Where the row ends: its ranks and its x's.
        int end = x + u;
        for (int r = RANK_ACE; r >= RANK_TWO; --r)
            if (m_.owner[s][r] == hand) end += text_width(FONT_PAGE_TEXT, rank_text(r)) + 2;
        end += m_.small[hand][s] * (fonts_.char_width(FONT_PAGE_TEXT, 'x') + 2);

        const bool suit_marked = d_.suit_mark[hand][s] != 0;
        const int colour_digit = d_.suit_colour[hand][s];
        if ((suit_marked || colour_digit > 0) && out_) {
            // The ground goes down before the symbols and ranks so that they stay visible. A
            // colour digit wins over a plain mark, which uses the table colour inside a box and
            // the page's back colour outside.
            Color ground = colour_digit > 0 ? slot_colour(in_.colours, colour_digit)
                           : rq_.in_box     ? table_background(in_)
                                            : rq_.back_colour;
            out_->fill(Rect{x, band.top, end, band.bottom}, ground);
        }
        const char glyph = static_cast<char>(d_.suit_symbols[s]);
        if (out_)
            out_->text(x, row_y - (u / 3 + 1), FONT_PAGE_SYMBOL, s == 2 || s == 3 ? RED : BLACK, &glyph, 1);

        int cursor = x + u;
        for (int r = RANK_ACE; r >= RANK_TWO; --r) {
            if (m_.owner[s][r] != hand) continue;
            const std::string t = rank_text(r);
            const int w = text_width(FONT_PAGE_TEXT, t);
            if (d_.card_mark[s][r] && out_) {
                // Picks the opposite of the plain suit ground so that a marked card stands out
                // from it. In a box a marked suit has the table colour and the card gets the back
                // colour; outside a box it is the other way round.
                const bool contrast = suit_marked != rq_.in_box;
                out_->fill(Rect{cursor - 1, band.top, cursor + w + 2, band.bottom},
                           contrast ? table_background(in_) : rq_.back_colour);
            }
            text(cursor, row_y, FONT_PAGE_TEXT, rq_.text_colour, t);
            cursor += w + 2;
        }
        for (int k = 0; k < m_.small[hand][s]; ++k) {
            text(cursor, row_y, FONT_PAGE_TEXT, rq_.text_colour, "x");
            cursor += fonts_.char_width(FONT_PAGE_TEXT, 'x') + 2;
        }
        // Done for every suit, an empty one included, so the edge covers the widest of the four
        // rows.
        a_ = std::max(a_, cursor + b_);
    }
}

void HandDiagram::draw_picture_hand(int hand, int x, int y) {
    const int cw = d_.card_width, ch = d_.card_height;
    // Cards overlap and each shows 18 percent of its width: a 71 pixel card moves the next one by
    // 12.
    const int step = cw * 18 / 100;
    bool hearts = false;
    // With hearts the order is spades, hearts, clubs, diamonds. Without them the plain order
    // already alternates, as spades, diamonds, clubs.
    for (int r = RANK_TWO; r <= RANK_ACE; ++r) hearts |= m_.owner[2][r] == hand;
    // Red and black suits alternate.
    const int order_hearts[4] = {1, 2, 4, 3};
    const int order_plain[4] = {1, 2, 3, 4};
    const int* order = hearts ? order_hearts : order_plain;
    int cx = x, hand_end = x;
    for (int k = 0; k < 4; ++k) {
        const int s = order[k];
        for (int r = RANK_ACE; r >= RANK_TWO; --r) {
            if (m_.owner[s][r] != hand) continue;
            const bool marked = d_.card_mark[s][r] || d_.suit_mark[hand][s];
            if (out_) out_->card(cx, y + 1, cw, ch, s, r, marked ? CARD_SELECTED : CARD_NORMAL, d_.deck);
            // The edge lies 3 pixels past the full width of the last card, not just past its
            // visible strip.
            if (cx + cw > a_) a_ = cx + 3 + cw;
            hand_end = std::max(hand_end, cx + 3 + cw);
            cx += step;
        }
    }
    // The hand is drawn at normal size and that area is then stretched to twice the width and
    // height in place, so the cards must be in the list first. A hand 200 wide moves the edge to x
    // + 400; an empty hand has no area to stretch.
    if (display_ == HandDisplay::DoublePictures && hand_end > x) {
        const int w = hand_end - x;
        if (out_) out_->stretch(Rect{x, y + 1, x + w, y + 1 + ch}, Rect{x, y + 1, x + 2 * w, y + 1 + 2 * ch});
        a_ = std::max(a_, x + 2 * w);
    }
}

void HandDiagram::draw_hand(int hand, int x, int y) {
    // Records how far down this hand reaches, which run() uses when bottom_ was not moved for it.
    lowest_hand_bottom_ = std::max(lowest_hand_bottom_, y + hand_height_);
    // Pictures start 5 pixels lower, an offset that run() includes in the height of a hand.
    if (display_ == HandDisplay::Text) draw_text_hand(hand, x, y);
    else draw_picture_hand(hand, x, y + 5);
}

void HandDiagram::place_hands() {
    const int u = u_;
    if (m_.count == 1) {
        draw_hand(1, x0_, top_);
        return;
    }
    if (m_.count == 2) {
        draw_hand(1, x0_, top_);
        // The second hand goes straight below the first: four suit rows and one blank row make the
        // five.
        draw_hand(2, x0_, top_ + 5 * u);
        bottom_ += 5 * u;
        return;
    }
    // East is also shown when it was worked out from a full deal and not written in the text.
    auto shown = [&](int hand) { return m_.size[hand] > 0 || (hand == 4 && m_.full_deal); };
    const bool south = m_.size[1] > 0, west = m_.size[2] > 0, north = m_.size[3] > 0;
    // With neither South nor North, a single-deal document puts West and East side by side on the
    // top row, without the space of three rows above them.
    if (in_.lin_document && !south && !north) {
        if (shown(2)) draw_hand(2, x0_, top_);
        if (shown(4)) draw_hand(4, a_, top_);
        return;
    }
    // True for the compass form, with South and North to the right of West. It is used when South
    // is empty or when South, West and North are all present; otherwise South and North line up at
    // the left edge.
    const bool v = !south || (south && west && north);
    // West is drawn first because South's left edge is taken from the right edge it leaves in a_.
    if (shown(2)) draw_hand(2, x0_, top_ + 3 * u);
    const int south_x = v ? a_ + b_ : x0_;
    if (shown(1)) {
        draw_hand(1, south_x, top_ + 6 * u);
        // South begins six rows down, so the diagram grows by six. With North but no South it
        // grows by the three rows that West and East are set down.
        bottom_ += 6 * u;
    } else if (north) {
        bottom_ += 3 * u;
    }
    if (shown(3)) draw_hand(3, v ? south_x + b_ : x0_, top_);
    // East comes last, so its left edge clears the hands drawn before it and the dealer lines.
    if (shown(4)) draw_hand(4, a_ + b_, top_ + 3 * u);
}

PageDiagramResult HandDiagram::run() {
    PageDiagramResult r;
    r.index = parse(rq_.index);
    const bool pictures = display_ != HandDisplay::Text;
    u_ = pictures ? d_.card_height / 3 : in_.line_height;
    b_ = fonts_.char_width(FONT_PAGE_TEXT, ' ');
    x0_ = rq_.x;
    // The top is three tenths of a unit below the text position: y = 100 with a row of 20 gives
    // 106.
    top_ = static_cast<int>(rq_.y + 0.3 * u_);
    bottom_ = pictures ? top_ + 5 + d_.card_height : top_ + 4 * u_;
    // Taken before place_hands moves bottom_, so it stays the height of one hand.
    hand_height_ = bottom_ - top_;
    a_ = 0;
    if (m_.full_deal) dealer_and_vulnerability();
    place_hands();
    // Hands placed below where the diagram would end (West and East alone) still keep the text off them.
    bottom_ = std::max(bottom_, lowest_hand_bottom_);
    // Doubled pictures need twice the height below the same top: a top of 10 and a bottom of 110
    // become 10 and 210.
    if (display_ == HandDisplay::DoublePictures) bottom_ = 2 * bottom_ - top_;
    r.x = std::max(a_, x0_);
    r.below_y = bottom_ + 1;
    r.top = top_;
    return r;
}

// ---- Auction diagrams ----

class AuctionDiagram {
public:
    AuctionDiagram(const LessonPageInputs& in, const PageFonts& fonts, const PageDiagramRequest& rq, PageDrawList* out)
        : in_(in), d_(in.diagram), fonts_(fonts), rq_(rq), out_(rq.measuring ? nullptr : out) {}

    PageDiagramResult run();

private:
    void headings();
    void cell_left_top(int row, int col, int* left, int* y) const {
        *left = x0_ + (col - 1) * V_;
        *y = y0_ + row * R_ + (in_.large_layout ? 3 : 0);
    }
    void circle(int row, int col);
    void call(int row, int col, int level, int strain);  // level 0: strain 1 pass, 2 double, 3 redouble
    void word(int row, int col, const std::string& w);
    int width(int font, const std::string& s) const { return fonts_.width(font, s.data(), static_cast<int>(s.size())); }
    int walk_text(int i);
    void walk_live();

    const LessonPageInputs& in_;
    const DiagramInputs& d_;
    const PageFonts& fonts_;
    const PageDiagramRequest& rq_;
    PageDrawList* out_;

    // V_ is the width of a column and R_ the height of a row; row 0 is the headings and the calls
    // start at row 1.
    int x0_ = 0, y0_ = 0, V_ = 0, R_ = 28;
    char letter_ = 0;
    int cols_ = 4;
    // The default columns are West, North, East and South. A seat letter replaces the first two
    // with that seat and its partner.
    int seats_[4] = {2, 3, 4, 1};
    int row_ = 1, col_ = 1;
    bool marker_ = false;
    bool live_ = false;
};

void AuctionDiagram::headings() {
    const bool opener = letter_ == 'O';
    for (int i = 0; i < cols_; ++i) {
        std::string name;
        if (opener) name = d_.language == LANG_DANISH ? cp(d_.language, i ? "Svarer" : "Åbner") : (i ? "Responder" : "Opener");
        else name = d_.seat_names[seats_[i]];
        const bool dark = d_.dark_auction != 0;
        // The table-name font is used for a dark auction in the small layout and only if it
        // exists; the large font stands in otherwise.
        const int font = dark && !in_.large_layout && fonts_.has(FONT_TABLE_NAME) ? FONT_TABLE_NAME : FONT_TABLE_LARGE;
        int hx = static_cast<int>(x0_ + i * V_ + (V_ - width(font, name)) / 2.0);
        if (opener && i == 1 && d_.language == LANG_ENGLISH) hx -= 5;
        Color colour = BLACK;
        if (d_.vulnerable_boxes) {
            // Opener and Responder have no compass seat, so 0 is used and their boxes never show
            // as vulnerable.
            const int seat = opener ? 0 : seats_[i];
            const bool vulnerable = (seat == WEST || seat == EAST) ? d_.ew_vulnerable != 0
                                    : (seat == SOUTH || seat == NORTH) ? d_.ns_vulnerable != 0
                                                               : false;
            if (out_)
                out_->round_rect(Rect{x0_ + i * V_ - (i > 0 ? 1 : 0), y0_, x0_ + (i + 1) * V_, y0_ + R_},
                                 vulnerable ? Color{255, 64, 64} : WHITE, 5);
            if (d_.selected_seat != 0 && seat != d_.selected_seat) colour = Color{192, 192, 192};
        }
        // Set after the grey of the unselected seats and therefore replaces it in a dark auction.
        if (dark) colour = Color{248, 233, 189};
        const int hy = y0_ + (font == FONT_TABLE_NAME ? 2 : 0);
        if (out_) out_->text(hx, hy, font, colour, name.data(), static_cast<int>(name.size()));
    }
}

// Fills a white rounded box over the cell, so it has to be drawn before the call or it would cover
// it.
void AuctionDiagram::circle(int row, int col) {
    if (!out_) return;
    const int left = x0_ + (col - 1) * V_;
    const int yc = static_cast<int>(y0_ + row * R_ + 0.15 * R_);
    out_->round_rect(Rect{left + 2, yc - 1, left + V_ - 4, yc + R_ - 4}, WHITE, 8);
}

void AuctionDiagram::word(int row, int col, const std::string& w) {
    if (!out_ || w.empty()) return;
    int left, y;
    cell_left_top(row, col, &left, &y);
    out_->text(left + (V_ - width(FONT_TABLE_LARGE, w)) / 2, y, FONT_TABLE_LARGE, BLACK, w.data(),
               static_cast<int>(w.size()));
}

void AuctionDiagram::call(int row, int col, int level, int strain) {
    if (level == 0) {
        if (strain == CALL_PASS) word(row, col, diagram_pass_word(d_.language));
        else if (strain == CALL_DOUBLE) word(row, col, diagram_double_word(d_.language));
        else if (strain == CALL_REDOUBLE) word(row, col, diagram_redouble_word(d_.language));
        return;
    }
    if (!out_) return;
    const std::string digit(1, static_cast<char>('0' + level));
    int left, y;
    cell_left_top(row, col, &left, &y);
    if (is_notrump(strain)) {
        // The bid has room for two letters after the digit, so the word is cut to its first two
        // characters.
        const std::string nt = diagram_notrump_word(d_.language).substr(0, 2);
        word(row, col, digit + nt);
        return;
    }
    if (!is_suit(strain)) return;
    const char glyph = static_cast<char>(d_.suit_symbols[strain]);
    const int dw = width(FONT_TABLE_LARGE, digit);
    const int sw = fonts_.char_width(FONT_TABLE_SYMBOL, static_cast<unsigned char>(glyph));
    // The digit and the suit symbol are centred as one piece: in a column of 77, widths of 10 and
    // 12 leave 27 to the left.
    const int x = left + (V_ - dw - sw) / 2;
    out_->text(x, y, FONT_TABLE_LARGE, BLACK, digit.data(), 1);
    out_->text(x + dw, y - R_ / 4, FONT_TABLE_SYMBOL, strain == HEARTS || strain == DIAMONDS ? RED : BLACK, &glyph, 1);
}

// Each character apart from '!' and '@' fills one cell, and a bid takes its strain along. "1SP2S"
// puts one spade, a pass and two spades in columns 1 to 3. An unknown character still uses up its
// cell, which stays empty.
int AuctionDiagram::walk_text(int i) {
    const unsigned char* t = reinterpret_cast<const unsigned char*>(in_.text);
    const int end = in_.text_length;
    bool circled = false;
    while (i < end) {
        const unsigned char c = upper_ascii(t[i++]);
        if (c == '@') break;
        if (c == '!') {
            // The mark is held until the next character, whose cell gets the circle before its
            // call is drawn.
            circled = true;
            continue;
        }
        if (circled) circle(row_, col_);
        circled = false;
        switch (c) {
            case 'P': call(row_, col_, 0, 1); break;
            case 'D':
            case 'X': call(row_, col_, 0, 2); break;
            case 'R': call(row_, col_, 0, 3); break;
            case '?': word(row_, col_, "?"); break;
            default:
                if (c >= '1' && c <= '7') {
                    // The strain is the next byte; the diagram's closing '@' is never taken for one.
                    const unsigned char s = i < end && t[i] != '@' ? upper_ascii(t[i++]) : 0;
                    const int strain = s == 'N' ? 0 : s == 'S' ? 1 : s == 'H' ? 2 : s == 'D' ? 3 : s == 'C' ? 4 : -1;
                    if (strain >= 0) call(row_, col_, c - '0', strain);
                }
                break;
        }
        if (++col_ > cols_) col_ = 1, ++row_;
    }
    return i;
}

void AuctionDiagram::walk_live() {
    // The live grid has one column for each seat. A diagram of one pair shows two columns, so a
    // column is translated through its seat; the other forms use the column number as it is.
    auto grid_column = [&](int c) { return letter_ && letter_ != 'O' ? column_of_seat(seats_[c - 1]) : c; };
    auto ended_here = [&](int gc) {
        // A known end position stops the walk even if the grid still holds calls from there on.
        // Without one, the first empty cell ends it.
        if (d_.auction_row > 0 && row_ == d_.auction_row && gc == d_.auction_column) return true;
        const AuctionCell& cell = d_.grid[row_][gc];
        return cell.level == 0 && cell.kind == 0;
    };
    while (row_ <= AUCTION_ROWS) {
        const int gc = grid_column(col_);
        // Cells to the left of the dealer in row 1 are empty by nature and are skipped, otherwise
        // they would be taken for the end of the auction.
        const bool before_dealer = row_ == 1 && gc < d_.dealer_column;
        if (!before_dealer) {
            if (ended_here(gc)) break;
            const AuctionCell& cell = d_.grid[row_][gc];
            if (d_.call_note[row_][gc]) circle(row_, col_);
            if (cell.level == 0) call(row_, col_, 0, cell.kind);
            else if (cell.level >= 1 && cell.level <= 7) call(row_, col_, cell.level, cell.kind);
        }
        if (++col_ > cols_) col_ = 1, ++row_;
    }
    if (marker_) {
        const int gc = grid_column(col_);
        // The row is tested first because the walk may have run past the last row, where the grid
        // must not be read.
        const bool empty = row_ > AUCTION_ROWS || (d_.grid[row_][gc].level == 0 && d_.grid[row_][gc].kind == 0);
        // The question mark shows where the next call goes. It is left out at an empty cell after
        // three passes, when no call is awaited.
        if (!empty || d_.pass_count < 3) word(row_, col_, "?");
    }
}

PageDiagramResult AuctionDiagram::run() {
    PageDiagramResult r;
    const unsigned char* t = reinterpret_cast<const unsigned char*>(in_.text);
    const int end = in_.text_length;
    const Rect P = lesson_page_area(in_);
    x0_ = rq_.x;
    y0_ = rq_.box_drawing ? rq_.box_top : rq_.y;
    R_ = in_.large_layout ? 35 : 28;
    // Four columns share 40 percent of the page's right edge less 10 pixels: 800 gives 77 for
    // each.
    V_ = static_cast<int>((P.right * 0.4 - 10) / 4);
    int i = rq_.index;
    if (i < end) {
        const unsigned char c = upper_ascii(t[i]);
        const int seat = c == 'S' ? 1 : c == 'W' ? 2 : c == 'N' ? 3 : c == 'E' ? 4 : 0;
        if (seat || c == 'O') {
            letter_ = static_cast<char>(c);
            cols_ = 2;
            ++i;
            // The Opener form has no seats; its columns take the width of the longer English
            // heading.
            if (seat) seats_[0] = seat, seats_[1] = partner_of(seat);
            else V_ = width(FONT_TABLE_LARGE, "Responder");
        }
    }
    headings();
    // An immediate '@' means the diagram has no calls of its own and shows the auction in
    // progress. With ">@" a question mark is added if it is the selected seat's turn.
    if (i < end && t[i] == '@') {
        live_ = true;
        ++i;
    } else if (i + 1 < end && t[i] == '>' && t[i + 1] == '@') {
        live_ = true;
        marker_ = d_.turn_seat == d_.selected_seat;
        i += 2;
    }
    if (live_) walk_live();
    else i = walk_text(i);

    const bool auction_over = live_ && d_.pass_count >= 3;
    // A walk that just filled a row has moved on to column 1 of the next, which is still empty and
    // must not add height. After four calls row_ is 2 and rows is 1, so the diagram ends two row
    // heights below its top, the headings included.
    int rows = row_;
    if (auction_over) rows = std::max(1, d_.auction_rows);
    else if (col_ == 1 && row_ > 1 && !marker_) rows = row_ - 1;
    r.index = std::min(i, end);
    r.x = x0_ + cols_ * V_;
    r.below_y = y0_ + (rows + 1) * R_;
    r.top = y0_;
    return r;
}

}  // namespace

std::string diagram_pass_word(int language) {
    switch (language) {
        case LANG_DANISH: case LANG_DUTCH: case LANG_POLISH: return "Pas";
        case LANG_FRENCH: case LANG_GERMAN: return "Passe";
        case LANG_ITALIAN: return "Passo";
        default: return "Pass";
    }
}

std::string diagram_double_word(int language) {
    switch (language) {
        case LANG_GERMAN: return "Ktr";
        case LANG_ITALIAN: return "X";
        case LANG_SWEDISH: return "D";
        default: return "Dbl";
    }
}

std::string diagram_redouble_word(int language) {
    switch (language) {
        case LANG_GERMAN: return "Rktr";
        case LANG_ITALIAN: return "XX";
        case LANG_SWEDISH: return "RD";
        default: return "Rdbl";
    }
}

std::string diagram_notrump_word(int language) {
    switch (language) {
        case LANG_DUTCH: case LANG_FRENCH: case LANG_GERMAN: case LANG_ITALIAN: return "SA";
        case LANG_POLISH: return "BA";
        default: return "NT";
    }
}

std::string diagram_dealer_line(int language, char seat_letter) {
    if (language == LANG_DUTCH) return std::string("Gever ") + seat_letter;
    return std::string(1, seat_letter) + " Deals";
}

std::string diagram_vulnerability_line(int language, int ns, int ew) {
    // NS adds 1 and EW adds 2, which gives the index into both tables: only EW vulnerable gives 2,
    // "EW Vul".
    const int k = (ns ? 1 : 0) + (ew ? 2 : 0);
    static const char* const english[4] = {"None Vul", "NS Vul", "EW Vul", "Both Vul"};
    static const char* const dutch[4] = {"Niemand Kwetsbaar", "NZ Kwetsbaar", "OW Kwetsbaar", "Allen Kwetsbaar"};
    return language == LANG_DUTCH ? dutch[k] : english[k];
}

PageDiagramResult lay_out_page_diagram(const LessonPageInputs& in, const PageFonts& fonts,
                                       const PageDiagramRequest& request, PageDrawList* out) {
    PageDiagramRequest rq = request;
    // The index is limited to the text length, so both parsers start within the text; at the very
    // end they find nothing to read.
    rq.index = std::clamp(rq.index, 0, in.text_length);
    if (rq.kind == '!') return AuctionDiagram(in, fonts, rq, out).run();
    return HandDiagram(in, fonts, rq, out).run();
}
