/*
 * Reads the commentary byte by byte, gathers bytes into words, places each word at a running
 * position and carries out the mark-up between them. Words, pictures and boxes become draw
 * operations, and links become hit areas in the hotspot table. Centred lines and framed boxes must
 * be known in size before they are drawn, so the flow copies itself, runs the copy without outputs
 * and reads back what it measured. Position, font and spacing must therefore change in the same
 * way whether measuring or drawing. The calls go start, run, finish.
 */
#include "lessons/lesson_text_flow.h"

#include <algorithm>
#include <cstring>

#include "base/colours.h"
#include "base/text_case.h"
#include "engine/hotspots.h"
#include "lessons/lesson_page_frame.h"
#include "lessons/lesson_page_inputs.h"
#include "lessons/markup_codes.h"
#include "lessons/page_diagrams.h"
#include "lessons/page_draw_list.h"
#include "lessons/page_fonts.h"

using platform::Color;
using platform::Rect;

namespace {


// Suit symbol bytes in the text.
enum : unsigned char { SYMBOL_HEART = 3, SYMBOL_DIAMOND = 4, SYMBOL_CLUB = 5, SYMBOL_SPADE = 6 };

// Size of the word buffer. A longer run of bytes is placed in pieces, so this does not limit the
// text.
constexpr int WORD_CAPACITY = 500;
// Fixed height that the '#' steps and the first rows of a book's first stop are worked out from,
// whatever the window's height.
constexpr int TABLE_HEIGHT_PLUS_ONE = 519;

// Relies on the four symbol bytes being consecutive, 3 to 6.
bool is_symbol_byte(unsigned char b) { return b >= SYMBOL_HEART && b <= SYMBOL_SPADE; }

// What follows the placing of a word that a byte has ended.
enum class After { None, LineBreak, End, CloseBox, Link, Style };

// The two measuring modes are set only on copies of the flow, which have no draw list and no
// hotspot table.
enum class Mode {
    Drawing,        // the real pass
    MeasureLine,    // measuring a centred line ahead of drawing it
    MeasureBox,     // measuring a framed box ahead of drawing it
};

enum class FloatSide { None, Left, Right };

// Extent of a framed box, gathered by the measuring copy. open_box draws the frame from it and
// close_box uses it to let text flow beside the box.
struct BoxMeasure {
    int min_x = 0;
    int max_end = 0;
    int top = 0;
    int bottom = 0;
    bool long_word_seen = false;  // a word of more than one byte: diagrams no longer give the top
    bool hand_diagram = false;
    bool auction_diagram = false;
};

// State of one pass over the text. It must stay copyable, since look-ahead works on copies. It
// owns neither inputs nor outputs, so those must outlive it.
class TextFlow {
public:
    TextFlow(const LessonPageInputs& in, const PageFonts& fonts, const Rect& page, HotspotTable* hotspots,
             PageDrawList* out)
        : in_(in), fonts_(fonts), P_(page), hot_(hotspots), out_(out) {}

    void start(int start_index);
    void run();
    void finish();

private:
    // Reading.
    void read_caret();
    void read_at();
    void end_word(After after);
    void place_and_follow();
    void follow(After after);
    // Forgets the collected bytes without placing them, so a word that should be shown has to be
    // placed first.
    void drop_word() { word_len_ = 0, word_symbol_ = false; }
    void append(unsigned char b, int index);

    // Placing.
    void place_word();
    int word_width() const;
    bool line_break(bool ordered_by_return);
    void draw_word(int w);
    Color word_colour() const;
    bool hover_colour(Color& c) const;

    // Mark-up actions.
    void apply_style(unsigned char code);
    void apply_link(unsigned char letter, int caret_index);
    void inline_picture(int n);
    void toolbar_picture(int number);
    void row_jump(int k);
    void open_box();
    void close_box();
    void diagram(char kind);
    void fill_to_bottom();

    bool measuring() const { return mode_ != Mode::Drawing; }
    bool box_open() const { return box_open_; }
    int base_spacing() const { return in_.large_layout ? L() + 7 : L(); }
    int L() const { return in_.line_height; }
    bool book_first_stop() const {
        return in_.book_mode && in_.stop_count == 1 && in_.chapter_header_picture.valid();
    }
    // Strict comparisons: a line that only touches the float's top or bottom edge does not overlap
    // it.
    bool float_overlaps(int top, int bottom) const {
        return float_side_ != FloatSide::None && float_.top < bottom && float_.bottom > top;
    }
    int line_start_x(bool allow_float) const {
        // Lines starting less than 5 pixels below a left float still keep clear of it, with a 5
        // pixel gap at its side.
        if (allow_float && float_side_ == FloatSide::Left && y_ < float_.bottom + 5) return float_.right + 5;
        return ml_;
    }
    // Ends a measuring pass here; the measured line or box ends at the current x.
    void stop_measure() {
        measure_end_x_ = x_;
        stopped_ = true;
    }

    const LessonPageInputs& in_;
    const PageFonts& fonts_;
    Rect P_;
    HotspotTable* hot_;
    PageDrawList* out_;

    Mode mode_ = Mode::Drawing;
    bool stopped_ = false;
    int measure_end_x_ = 0;
    bool box_closed_ = false;  // a box measurement reached its '}'

    int idx_ = 0;
    int x_ = 0, y_ = 0;
    int ml_ = 0, mr_ = 0;
    int s_ = 0;
    int font_ = FONT_PAGE_TEXT;
    Color text_colour_ = BLACK;
    Color back_colour_ = WHITE;
    // Where the next line break goes when a diagram stands on this line, 0 for the normal step of
    // one line.
    int below_y_ = 0;

    bool centring_ = false;
    bool centred_line_ = false;  // the line being drawn has been centred

    bool box_open_ = false;
    BoxMeasure box_;
    int box_start_y_ = 0;

    FloatSide float_side_ = FloatSide::None;
    Rect float_{};

    int hot_state_ = 0;  // 0 none, 1 just opened, 2 open and placed
    int hot_index_ = -1;
    // Set by whatever moves the text to another line, so that the link's next word opens a new hit
    // area.
    bool hot_new_line_ = true;

    // What ended the current word. It is kept in members rather than passed along so that a
    // measuring copy made in the middle of place_word can finish the same word and its action.
    After after_ = After::None;
    unsigned char after_code_ = 0;
    int after_index_ = 0;

    char word_[WORD_CAPACITY] = {};
    int word_len_ = 0;
    // Index of the word's first byte in the text, compared with the grey limit.
    int word_start_ = 0;
    bool word_symbol_ = false;
};

void TextFlow::start(int start_index) {
    // A start index outside the text is moved to its nearest end, and at the end nothing is read.
    idx_ = std::clamp(start_index, 0, in_.text_length);
    ml_ = P_.left + (in_.large_layout ? 10 : 5);
    mr_ = P_.right - (in_.large_layout ? 7 : 2);
    x_ = ml_;
    y_ = in_.full_height_text ? P_.top : in_.lower_area_top;
    if (in_.large_layout) y_ += 10;
    s_ = base_spacing();
    int cs = in_.styles.current_style;
    // The current style counts only if its font has been made; otherwise the plain page font is
    // used.
    font_ = cs >= 0 && cs < TEXT_STYLE_COUNT && fonts_.has(FONT_STYLE_0 + cs) ? FONT_STYLE_0 + cs : FONT_PAGE_TEXT;
    int slot = in_.colours.current_slot;
    text_colour_ = BLACK;
    if (slot >= 0 && slot < COLOUR_SLOT_COUNT)
        text_colour_ = platform::rgb(in_.colours.red[slot] & 0xFF, in_.colours.green[slot] & 0xFF,
                                     in_.colours.blue[slot] & 0xFF);
    back_colour_ = WHITE;
}

// Callers can rely on there being room: run places the word before the buffer is full, and the
// first test is the last guard.
void TextFlow::append(unsigned char b, int index) {
    if (word_len_ >= WORD_CAPACITY) return;
    if (word_len_ == 0) word_start_ = index;
    word_[word_len_++] = static_cast<char>(b);
    if (is_symbol_byte(b)) word_symbol_ = true;
}

// The main loop. A case that handles its byte completely continues; a case that breaks lets the
// byte be shown as an ordinary character. A measuring copy enters the same loop at the original's
// reading position.
void TextFlow::run() {
    const unsigned char* t = reinterpret_cast<const unsigned char*>(in_.text);
    const int end = in_.text_length;
    while (!stopped_) {
        if (word_len_ >= WORD_CAPACITY - 1) {
            // A run this long without a word end is placed in pieces.
            end_word(After::None);
            continue;
        }
        if (idx_ >= end) {
            end_word(After::End);
            break;
        }
        const int at = idx_;
        unsigned char b = t[idx_++];
        switch (b) {
            case 13:
                // The byte after a carriage return is skipped without a look at its value.
                if (idx_ < end) ++idx_;  // the line feed
                end_word(After::LineBreak);
                continue;
            case '{':
                // A brace opens a box only at the start of a word and outside a box; elsewhere it
                // is shown as a character.
                if (word_len_ == 0 && !box_open_) {
                    if (mode_ == Mode::MeasureLine) {
                        // A box starts a line of its own.
                        idx_ = at;
                        stop_measure();
                        return;
                    }
                    open_box();
                    continue;
                }
                break;
            case '@':
                read_at();
                continue;
            case '^':
                read_caret();
                continue;
            case '#':
                if (idx_ >= end) continue;
                if (t[idx_] == '#') {
                    ++idx_;
                    break;  // one '#' is shown
                }
                // A digit moves down by that many steps of about two pixels: on a page starting at
                // 0, '5' gives 5 * 519 / 260 = 9.
                y_ += (static_cast<int>(t[idx_]) - '0') * (TABLE_HEIGHT_PLUS_ONE - P_.top) / 260;
                ++idx_;
                continue;
            case '~':
                if (idx_ < end && t[idx_] >= 'A' && t[idx_] <= 'Z') {
                    int k = t[idx_++] - 'A';
                    // A jump leaves the line, so a line being measured for centring ends here.
                    if (mode_ == Mode::MeasureLine) {
                        stop_measure();
                        return;
                    }
                    row_jump(k);
                    continue;
                }
                break;
            case ' ':
                // The space belongs to the word before it, so its width is counted when the word
                // is placed.
                append(b, at);
                end_word(After::None);
                continue;
            // Never shown. Standing before an escape it places the word collected so far, which
            // matters because many escapes drop an unplaced word.
            case '`':
                end_word(After::None);
                continue;
            case '}':
                end_word(After::CloseBox);
                continue;
            // Ends the text. A zero that is a style code does not arrive here, since read_caret
            // has consumed it.
            case 0:
                end_word(After::End);
                return;
            default:
                break;
        }
        append(b, at);
    }
}

// The suit letters, in either case, become symbol bytes inside the current word, so "A@S" stays
// one word that cannot be broken. The margin codes and the dash fall through to the end, where an
// unplaced word is dropped.
void TextFlow::read_at() {
    const unsigned char* t = reinterpret_cast<const unsigned char*>(in_.text);
    const int at = idx_ - 1;
    if (idx_ >= in_.text_length) {
        append('@', at);
        return;
    }
    unsigned char c = t[idx_++];
    switch (upper_ascii(c)) {
        case 'S': append(SYMBOL_SPADE, at); return;
        case 'H': append(SYMBOL_HEART, at); return;
        case 'D': append(SYMBOL_DIAMOND, at); return;
        case 'C': append(SYMBOL_CLUB, at); return;
        default: break;
    }
    switch (c) {
        case '0': ml_ = P_.left + 5; break;
        case '1': mr_ = P_.right - 2; break;
        // The conditions keep the left margin left of the right one, whichever of '2' and '3'
        // comes first.
        case '2': if (x_ < mr_) ml_ = x_; break;
        case '3': if (x_ > ml_) mr_ = x_; break;
        case '4': fill_to_bottom(); break;
        case '-':
            if (!measuring() && out_) {
                out_->fill(Rect{x_, y_ + 1 + s_ / 2, x_ + 17, y_ + 2 + s_ / 2}, BLACK);
                out_->fill(Rect{x_, y_ + 2 + s_ / 2, x_ + 17, y_ + 3 + s_ / 2}, BLACK);
            }
            // The position moves on while measuring too, or a centred line holding a dash would
            // come out too short.
            x_ += 17;
            break;
        default:
            append('@', at);
            return;
    }
    drop_word();
}

// Reads the code after '^'. Single characters are tested first and the code ranges after them, in
// rising order: each range test relies on the lower codes having been taken already, so the tests
// cannot be reordered freely.
void TextFlow::read_caret() {
    const unsigned char* t = reinterpret_cast<const unsigned char*>(in_.text);
    const int end = in_.text_length;
    const int caret = idx_ - 1;
    if (idx_ >= end) return;
    unsigned char c = t[idx_++];
    if (c == '-') {
        // Also while a centred line is measured: the line ends only at its line end, the end of the
        // text or of a box, so a centring switched off in mid-line still counts its last words.
        drop_word();
        centring_ = !centring_;
        return;
    }
    if (c == '*') {
        if (idx_ >= end) {
            end_word(After::None);
            return;
        }
        unsigned char letter = t[idx_++];
        if (letter == 'G' || letter == 'F') {
            // The hidden id of the link, up to and including its comma.
            while (idx_ < end && t[idx_] != ',') ++idx_;
            if (idx_ < end) ++idx_;
        }
        // The letter is only stored here. end_word first places the word before the code in its
        // old font and then applies the link.
        after_code_ = letter;
        after_index_ = caret;
        end_word(After::Link);
        return;
    }
    if (c >= '0' && c <= '9') {
        inline_picture(c - '0');
        end_word(After::None);
        return;
    }
    if (c == '$') {
        int number = 0, digits = 0;
        while (idx_ < end && t[idx_] >= '0' && t[idx_] <= '9') {
            // At most nine digits are used so that the number cannot overflow an int; further
            // digits are read and ignored.
            if (digits < 9) number = number * 10 + (t[idx_] - '0');
            ++digits;
            ++idx_;
        }
        toolbar_picture(number);
        end_word(After::None);
        return;
    }
    // Includes code 0, the zero byte that commentary_text_end steps over.
    if (c <= MARKUP_STYLE_RESET) {
        after_code_ = c;
        end_word(After::Style);
        return;
    }
    if (c <= MARKUP_CURRENT_COLOUR) {
        drop_word();
        int slot = c == MARKUP_CURRENT_COLOUR ? in_.colours.current_slot : c - MARKUP_TEXT_COLOUR;
        text_colour_ = BLACK;
        if (slot >= 0 && slot < COLOUR_SLOT_COUNT)
            text_colour_ = platform::rgb(in_.colours.red[slot] & 0xFF, in_.colours.green[slot] & 0xFF,
                                         in_.colours.blue[slot] & 0xFF);
        return;
    }
    if (c <= MARKUP_BACK_WHITE) {
        drop_word();
        int slot = c - MARKUP_BACK_COLOUR;
        back_colour_ = c == MARKUP_BACK_WHITE
                           ? WHITE
                           : platform::rgb(in_.colours.red[slot] & 0xFF, in_.colours.green[slot] & 0xFF,
                                           in_.colours.blue[slot] & 0xFF);
        return;
    }
    if (c == '@' || c == '!') {
        drop_word();
        diagram(static_cast<char>(c));
        return;
    }
    // A tab to column A..Z of the page; a code below 'A' tabs to the page's left edge, not left of it.
    drop_word();
    // On a page from 0 to 780, 'N' is column 13 and gives x = 13 * 780 / 26 = 390.
    x_ = std::max(P_.left, P_.left + (static_cast<int>(upper_ascii(c)) - 'A') * (P_.right - P_.left) / 26);
}

void TextFlow::end_word(After after) {
    after_ = after;
    place_and_follow();
}

void TextFlow::place_and_follow() {
    place_word();
    // When placing the word ended a measured line, the action after it belongs to the next line
    // and must not run on the copy.
    if (stopped_) return;
    follow(after_);
}

void TextFlow::follow(After after) {
    switch (after) {
        case After::None: break;
        case After::LineBreak: line_break(true); break;
        case After::End:
            if (measuring()) stop_measure();
            stopped_ = true;
            break;
        case After::CloseBox:
            // The copy that measures a centred line ends at the brace; closing the box is left to
            // the flow it was copied from.
            if (mode_ == Mode::MeasureLine) {
                stop_measure();
                break;
            }
            close_box();
            break;
        case After::Link: apply_link(after_code_, after_index_); break;
        case After::Style: apply_style(after_code_); break;
    }
}

int TextFlow::word_width() const {
    // Plain words are measured as a whole. With suit symbols two fonts are involved, so the widths
    // are added byte by byte.
    if (!word_symbol_) return fonts_.width(font_, word_, word_len_);
    int w = 0;
    for (int i = 0; i < word_len_; ++i) {
        unsigned char b = static_cast<unsigned char>(word_[i]);
        if (is_symbol_byte(b)) {
            // Maps the symbol byte to the suit number 1..4: byte 6, the spade, gives 1, and byte
            // 3, the heart, gives 2.
            static const int suit_of[7] = {0, 0, 0, 2, 3, 4, 1};
            w += fonts_.char_width(FONT_PAGE_SYMBOL, in_.suit_symbols[suit_of[b]]);
        } else {
            w += fonts_.char_width(font_, b);
        }
    }
    return w;
}

// Places the collected word: wrap if needed, centre if this is the first word of a centred line,
// record the extent, draw, then move on. The order matters, since the centring test needs the x
// left by a wrap.
void TextFlow::place_word() {
    if (word_len_ == 0) return;
    int w = word_width();
    // A lone space that does not fit is dropped, so that it does not become the indent of the next
    // line.
    if (word_len_ == 1 && word_[0] == ' ' && x_ + w > mr_) {
        drop_word();
        return;
    }
    // A word starting with a full stop or comma is not wrapped, so punctuation after a link or
    // font change stays beside the word it follows, even past the margin.
    if (word_[0] != '.' && word_[0] != ',') {
        bool right_float_beside = float_side_ == FloatSide::Right && float_.top < y_ && y_ < float_.bottom + 5 &&
                                  x_ + w > float_.left - 5;
        if (x_ + w > mr_ || right_float_beside) {
            // False comes only from a measured line. The word then belongs to the next line and is
            // left out of the width.
            if (!line_break(false)) return;
        }
    }
    // A centred line is measured from its first word, then drawn from where it comes out centred.
    if (centring_ && mode_ != Mode::MeasureLine && !centred_line_ && x_ == ml_) {
        // The copy still holds the unplaced word and what ended it. It places that word first and
        // then reads on from the same position to the end of the line.
        TextFlow ahead(*this);
        ahead.mode_ = Mode::MeasureLine;
        ahead.out_ = nullptr;
        ahead.hot_ = nullptr;
        ahead.place_and_follow();
        if (!ahead.stopped_) ahead.run();
        // With margins 5 and 780 and a line measured to end at 305, x becomes 5 + 475 / 2 = 242.
        // The 300 pixel line ends at 542, leaving 238 on the right.
        int centred_x = ml_ + (mr_ - ahead.measure_end_x_) / 2;
        if (centred_x + w <= mr_) x_ = centred_x;  // a word wider than the line stays at the margin
        centred_line_ = true;
    }
    if (mode_ == Mode::MeasureBox) box_.min_x = std::min(box_.min_x, x_);
    if (word_len_ > 1) box_.long_word_seen = true;
    if (!measuring()) draw_word(w);
    x_ += w;
    if (mode_ == Mode::MeasureBox) box_.max_end = std::max(box_.max_end, x_);
    drop_word();
}

// Returns false when the break ends a measured line instead.
bool TextFlow::line_break(bool ordered_by_return) {
    if (mode_ == Mode::MeasureLine) {
        stop_measure();
        return false;
    }
    y_ += s_;
    // A diagram on the finished line replaces the normal step, so the next line starts below it.
    if (below_y_) y_ = below_y_;
    below_y_ = 0;
    // After a return in centred text the line starts at the margin even beside a float, because
    // place_word centres only a line that starts there.
    x_ = line_start_x(!(ordered_by_return && centring_));
    if (mode_ == Mode::MeasureBox) box_.bottom = std::max(box_.bottom, y_ + s_);
    centred_line_ = false;
    hot_new_line_ = true;
    return true;
}

bool TextFlow::hover_colour(Color& c) const {
    if (hot_state_ == 0 || !hot_) return false;
    const HotspotTable& h = *hot_;
    const int i = hot_index_;
    // The first colour is for a link under the pointer with a target and nothing pressed, or one
    // pressed while nothing is hovered. The second is for a link both hovered and pressed.
    bool blue = (h.hovered == i && h.hover_target != -1 && h.pressed == -1) ||
                (h.pressed == i && h.hovered == -1 && i > 0);
    bool light = h.hovered == i && h.pressed == i;
    if (!blue && !light) return false;
    if (book_first_stop()) c = blue ? Color{23, 76, 56} : Color{248, 231, 189};
    else c = blue ? Color{0, 0, 255} : Color{192, 192, 192};
    return true;
}

Color TextFlow::word_colour() const {
    Color c;
    if (hover_colour(c)) return c;
    // The word's first byte decides for the whole word: with a limit of 120, a word starting at
    // 118 is grey to its end. Text inside a box keeps its own colour.
    if (word_start_ < in_.grey_limit && !box_open_) return GREY;
    return text_colour_;
}

void TextFlow::draw_word(int w) {
    if (hot_state_ != 0 && hot_) {
        HotspotTable& h = *hot_;
        const int i = hot_index_;
        // The first word fixes the link's top left corner, because it may have wrapped since the
        // code was read.
        if (hot_state_ == 1) {
            h.rect[i].left = x_;
            h.rect[i].top = y_;
            hot_state_ = 2;
        }
        int& n = h.line_count[i];
        if (hot_new_line_ || n == 0) {
            // When the line areas are used up, the last one is stretched over the further lines
            // instead.
            if (n < HOTSPOT_LINE_AREAS) h.line_rect[i][n++] = Rect{x_, y_, x_, y_ + s_};
            hot_new_line_ = false;
        }
        Rect& r = h.line_rect[i][n - 1];
        r.right = std::max(r.right, x_ + w);
        r.bottom = std::max(r.bottom, y_ + s_);
    }
    // Tested after the hit areas are recorded, so a link below the page still has areas though its
    // text is not drawn.
    if (y_ >= P_.bottom || !out_) return;
    const int y = y_ + (in_.font_choice == 2 ? 2 : 0);
    const Color colour = word_colour();
    if (!word_symbol_) {
        int dy = in_.large_layout && (font_ == FONT_PAGE_HEAVY || font_ == FONT_PAGE_ITALIC) ? -1 : 0;
        out_->text(x_, y + dy, font_, colour, word_, word_len_, w);
        return;
    }
    // Symbols one by one in the symbol font, the bytes between them in the text font.
    static const int suit_of[7] = {0, 0, 0, 2, 3, 4, 1};
    // Symbols are drawn higher than the text: 8 pixels for a line height of 20, or 12 with big
    // cards and 6 if font choice 2 is in use as well.
    int raise = static_cast<int>(L() / 2.5);
    if (in_.big_cards) raise += in_.font_choice == 2 ? -2 : 4;
    int x = x_;
    int i = 0;
    while (i < word_len_) {
        unsigned char b = static_cast<unsigned char>(word_[i]);
        if (is_symbol_byte(b)) {
            unsigned char glyph = in_.suit_symbols[suit_of[b]];
            char g = static_cast<char>(glyph);
            Color sc = b == SYMBOL_HEART || b == SYMBOL_DIAMOND ? RED : BLACK;
            out_->text(x, y_ - raise, FONT_PAGE_SYMBOL, sc, &g, 1);
            int gw = fonts_.char_width(FONT_PAGE_SYMBOL, glyph);
            // Drawn symbols stand closer than their measured width: a glyph 20 wide advances 19, a
            // diamond 18. place_word still moves on by the full width.
            x += gw * (b == SYMBOL_DIAMOND ? 90 : 95) / 100;
            ++i;
            continue;
        }
        int j = i;
        while (j < word_len_ && !is_symbol_byte(static_cast<unsigned char>(word_[j]))) ++j;
        out_->text(x, y, font_, colour, word_ + i, j - i);
        x += fonts_.width(font_, word_ + i, j - i);
        i = j;
    }
}

void TextFlow::apply_style(unsigned char code) {
    const int old_s = s_;
    const int cs = in_.styles.current_style;
    // A style without a font falls back to the current style and then to the page font, each with
    // its own spacing. Codes from 5 up go straight to that fallback.
    if (code < 5 && fonts_.has(FONT_STYLE_0 + code)) {
        font_ = FONT_STYLE_0 + code;
        s_ = in_.styles.style[code].line_height;
    } else if (cs >= 0 && cs < TEXT_STYLE_COUNT && fonts_.has(FONT_STYLE_0 + cs)) {
        font_ = FONT_STYLE_0 + cs;
        s_ = in_.styles.style[cs].line_height;
    } else {
        font_ = FONT_PAGE_TEXT;
        s_ = base_spacing();
    }
    // Moves the line's top by four fifths of the change so that sizes on one line roughly share a
    // baseline: from 20 to 30 it goes up 8, and back to 20 it comes down 8.
    if (s_ > old_s) y_ -= static_cast<int>((s_ - old_s) * 0.8);
    else if (s_ < old_s) y_ += static_cast<int>((old_s - s_) * 0.8);
    if (!box_open_ && float_overlaps(y_, y_ + s_)) {
        if (float_side_ == FloatSide::Left && x_ < float_.right + 5) x_ = float_.right + 5;
        else if (float_side_ == FloatSide::Right && x_ > float_.left - 5) x_ = ml_;
    }
}

// B, H, G and F open a link and another letter closes it. The font changes in each pass, as widths
// depend on it, but the hotspot table is written only while drawing.
void TextFlow::apply_link(unsigned char letter, int caret_index) {
    const bool link = letter == 'B' || letter == 'H' || letter == 'G' || letter == 'F';
    int pending;
    if (letter == 'U') pending = FONT_PAGE_UNDERLINED;
    else if (link) pending = FONT_PAGE_HEAVY;
    else if (letter == 'I') pending = FONT_PAGE_ITALIC;
    else pending = FONT_PAGE_TEXT;
    if ((letter == 'G' || letter == 'F' || letter == 'H') && font_ == FONT_PAGE_UNDERLINED) pending = FONT_PAGE_UNDERLINED;

    if (hot_ && !measuring()) {
        HotspotTable& h = *hot_;
        // With a link already open, or the table full, the text still changes font but no new
        // hotspot starts.
        if (hot_state_ == 0 && link && h.last_index < HOTSPOT_MAX - 1) {
            const int i = ++h.last_index;
            hot_index_ = i;
            hot_state_ = 1;
            hot_new_line_ = true;
            // Reading has already passed the letter and any hidden id, so this is the first byte
            // of the link's text.
            h.start_offset[i] = idx_;
            h.end_offset[i] = -1;
            h.kind[i] = letter;
            h.rect[i] = Rect{x_, y_, 0, 0};
            h.line_count[i] = 0;
        } else if (hot_state_ != 0 && !link) {
            const int i = hot_index_;
            // Inclusive end, just before the closing caret: in "^*Babc^*N" the link starts at 3,
            // the caret is at 6 and the end is 5.
            h.end_offset[i] = caret_index - 1;
            h.rect[i].right = x_;
            h.rect[i].bottom = y_ + s_;
            if (h.line_count[i] > 0 && !hot_new_line_) {
                Rect& r = h.line_rect[i][h.line_count[i] - 1];
                r.right = std::max(r.right, x_);
                r.bottom = std::max(r.bottom, y_ + s_);
            }
            hot_state_ = 0;
            hot_index_ = -1;
        }
    }
    font_ = pending;
}

void TextFlow::inline_picture(int n) {
    const platform::Bitmap& pic = in_.inline_picture[n];
    if (!pic.valid()) return;
    if (!measuring() && out_)
        out_->picture(pic, Rect{x_, y_, x_ + pic.width(), y_ + pic.height()}, Rect{0, 0, pic.width(), pic.height()});
    // Only x changes: the text goes on to the right of the picture at the same line top.
    x_ += pic.width();
}

void TextFlow::toolbar_picture(int number) {
    int px = in_.toolbar_picture_x ? in_.toolbar_picture_x(1024 + number) : -1;
    if (px < 0 || !in_.toolbar_strip.valid()) return;
    // Centres the 16 pixel picture in the line and lowers it by a tenth of the spacing: for 20
    // that is 2 + 2 = 4 below y_.
    int y = (s_ - 16) / 2 + y_ + s_ / 10 - (in_.large_layout ? 2 : 0);
    if (!measuring() && out_) {
        out_->picture(in_.toolbar_strip, Rect{x_, y, x_ + 40, y + 16}, Rect{px, 0, px + 40, 16});
        out_->frame(Rect{x_ - 1, y - 1, x_ + 41, y + 16}, Color{192, 192, 192});
        out_->frame(Rect{x_ - 2, y - 2, x_ + 42, y + 17}, BLACK);
    }
    x_ += 40;
}

void TextFlow::row_jump(int k) {
    // The row height is rounded down before it is multiplied: on a page of 525 it is 20, so 'D'
    // lands at 60, or at 57 in the large layout.
    if (book_first_stop() && k <= 5) y_ = k * ((TABLE_HEIGHT_PLUS_ONE - P_.top) / 26) + P_.top;
    else y_ = k * ((P_.bottom - P_.top) / 26) + P_.top - (in_.large_layout ? k : 0);
    x_ = ml_;
    if (float_side_ == FloatSide::Left && float_overlaps(y_, y_ + s_)) x_ = float_.right + 5;
    // Forgets a diagram of the row left behind; otherwise the next line break would go back to
    // below it.
    below_y_ = 0;
    centred_line_ = false;
    hot_new_line_ = true;
}

void TextFlow::fill_to_bottom() {
    if (measuring()) return;
    const platform::Brush& b = in_.colours.table_background;
    if (out_) out_->fill(Rect{ml_ - 4, y_, mr_, P_.bottom}, b.style() == platform::BrushStyle::Solid ? b.color() : WHITE);
    if (!hot_) return;
    // Links in the cleared area can no longer be hit.
    disable_hotspots_below(*hot_, y_);
}

// Measures the box up to its closing brace with a copy and draws the frame. The original then
// reads the same content again and draws it on top of the frame.
void TextFlow::open_box() {
    box_open_ = true;
    box_ = BoxMeasure{};
    // Starts the extent inside out, so the first word placed sets both sides.
    box_.min_x = P_.right;
    box_.max_end = 0;
    box_.top = y_;
    box_.bottom = y_ + s_;
    box_start_y_ = y_;

    TextFlow ahead(*this);
    ahead.mode_ = Mode::MeasureBox;
    ahead.out_ = nullptr;
    ahead.hot_ = nullptr;
    ahead.run();
    if (!ahead.box_closed_) {
        // A box that never closes is measured to the end of the text and nothing more is drawn.
        stopped_ = true;
        return;
    }
    const BoxMeasure& m = ahead.box_;
    // Kept after drawing, since close_box builds the float from these measurements.
    box_ = m;
    if (mode_ == Mode::MeasureBox || !out_) return;  // a box inside a box measure: the outer one draws
    if (!(m.top < P_.bottom && m.bottom > 0)) return;

    Rect r;
    r.left = m.min_x - 3;
    r.top = m.top <= 1 ? -1 : m.top;
    r.right = std::min(P_.right - 3, m.max_end + 3);
    r.bottom = std::min(P_.bottom + 1, m.bottom + 5);
    if (m.auction_diagram) {
        r.left = m.min_x;
        r.right -= 3;
    }
    // A box ending within 10 pixels of the window's right edge is extended to that edge.
    if (r.right > in_.client_width - 10) r.right = in_.client_width;
    if (in_.frame.depth_3d > 0) lay_out_bevel(r, in_.frame.depth_3d, *out_);
    // Taken from the copy, so a background code inside the box colours the frame that has to be
    // drawn before its content.
    const Color fill = ahead.back_colour_;
    const bool book_header = in_.book_mode && in_.chapter_header_picture.valid();
    const bool diagram_inside = m.hand_diagram || m.auction_diagram;
    if (book_header && (!diagram_inside || in_.dark_auction_style)) {
        Rect plain = r;
        if (in_.stop_count == 1) plain.top += 2;
        out_->rectangle(plain, fill);
    } else {
        out_->round_rect(r, fill, 5);
    }
    if (m.auction_diagram) {
        int band = in_.large_layout ? 35 : 28;
        out_->round_rect(Rect{r.left, r.top, r.right, r.top + band},
                         in_.dark_auction_style ? Color{102, 0, 39} : WHITE, 5);
    }
}

void TextFlow::close_box() {
    if (!box_open_) return;
    if (mode_ == Mode::MeasureBox) {
        box_closed_ = true;
        stop_measure();
        return;
    }
    box_open_ = false;
    if (!in_.lin_document) return;
    // In a single-deal record the text flows beside the box.
    float_.left = box_.min_x - 3;
    float_.top = box_.top - 3;
    float_.right = std::min(P_.right - 3, box_.max_end + 3);
    float_.bottom = box_.bottom + 5;
    // Text after the box returns to the line where the box began and runs beside it.
    y_ = box_start_y_;
    below_y_ = 0;
    // The box's centre decides the side: with P_.right 800, a box from 3 to 400 has its centre at
    // 201, so it floats left and the text starts at 405.
    if ((float_.left + float_.right) / 2 > P_.right / 2) {
        float_side_ = FloatSide::Right;
        x_ = ml_;
        // A right-hand box starting in the page's left quarter leaves too little room beside it,
        // so the text goes below.
        if (float_.left < P_.right / 4) y_ = box_.bottom;
    } else {
        float_side_ = FloatSide::Left;
        x_ = float_.right + 5;
        // Likewise for a left-hand box whose text would start beyond eight tenths of the page.
        if (x_ > P_.right * 8 / 10) {
            x_ = ml_;
            y_ = box_.bottom;
        }
    }
    centred_line_ = false;
    hot_new_line_ = true;
}

void TextFlow::diagram(char kind) {
    PageDiagramRequest rq;
    rq.kind = kind;
    rq.index = idx_;
    rq.x = x_;
    rq.y = y_;
    rq.line_spacing = s_;
    rq.measuring = measuring();
    rq.box_drawing = box_open_ && mode_ == Mode::Drawing;
    rq.box_top = box_.top;
    rq.in_box = box_open_;
    rq.text_colour = text_colour_;
    rq.back_colour = back_colour_;
    PageDiagramResult r = lay_out_page_diagram(in_, fonts_, rq, measuring() ? nullptr : out_);
    // The diagram reports where its data ends. The clamp keeps reading from going backwards, which
    // could loop forever, or past the text.
    idx_ = std::clamp(r.index, idx_, in_.text_length);
    if (mode_ == Mode::MeasureBox) {
        // Until a word longer than one byte has been seen, the diagram may move the box's top to
        // its own.
        if (!box_.long_word_seen) box_.top = r.top;
        if (r.below_y > 0) box_.bottom = std::max(box_.bottom, r.below_y);
        if (kind == '@') box_.hand_diagram = true;
        else box_.auction_diagram = true;
        if (kind == '!' && !centring_) box_.min_x = std::min(box_.min_x, x_);
    }
    x_ = r.x;
    // The text goes on right of the diagram: the box and the centred line reach that far.
    if (mode_ == Mode::MeasureBox) box_.max_end = std::max(box_.max_end, x_);
    // Only the next line break uses this, so the rest of the line can stand beside the diagram.
    if (r.below_y > 0) below_y_ = r.below_y;
}

void TextFlow::finish() {
    if (!hot_) return;
    // A link that never closed has no end and cannot be hit.
    if (hot_state_ != 0 && hot_index_ >= 0) hot_->line_count[hot_index_] = 0;
}

}  // namespace

void lay_out_lesson_text(const LessonPageInputs& in, const PageFonts& fonts, const Rect& page, int start_index,
                         HotspotTable& hotspots, PageDrawList& out) {
    // Done before the early return, so that a page without text leaves no links from the page
    // before.
    hotspots.last_index = -1;
    if (!in.text || in.text_length <= 0) return;
    TextFlow flow(in, fonts, page, &hotspots, &out);
    flow.start(start_index);
    flow.run();
    flow.finish();
}
