// The inline question box of a lesson page: its prompt, the cards, hands, bidding box or buttons it is
// answered with, the feedback line and the Tell-me button.
#include "lessons/question_box_paint.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/colours.h"
#include "base/language.h"
#include "base/text_case.h"
#include "base/text_encoding.h"
#include "engine/deal_types.h"
#include "engine/question_answers.h"
#include "lessons/lesson_page_inputs.h"
#include "lessons/page_draw_list.h"
#include "lessons/page_fonts.h"

using platform::Color;
using platform::Rect;

namespace {

// The letter after a label's first '&', upper-cased in the language's code page; 0 none.
char accelerator_of(const std::string& label, int language) {
    // The mark needs a character after it: "&Tell me" gives T, while an '&' at the very end of the
    // label gives 0.
    const std::size_t amp = label.find('&');
    if (amp == std::string::npos || amp + 1 >= label.size()) return 0;
    return upper_in_code_page(label[amp + 1], code_page_of_language(language));
}

// A card code of 0 ends the hand. A full hand has no such end mark, so the array size has to bound
// the scan as well.
int hand_card_count(const int cards[QUESTION_HAND_CARDS]) {
    int n = 0;
    while (n < QUESTION_HAND_CARDS && cards[n] != 0) ++n;
    return n;
}

// One object serves one pass. run() finds the box, plans the button rows and prompt lines, which
// may raise the box's top, and then calls the method for the question's kind. Those methods append
// to out_ and write the matching rectangles to hits_ together, so what is drawn and what can be
// clicked agree. The inputs, fonts, hit areas and draw list are held by reference and must outlive
// the object. The chosen, hovered and pressed fields of hits_ are read here, not set.
class QuestionBoxLayout {
public:
    QuestionBoxLayout(const LessonPageInputs& in, const PageFonts& fonts, const Rect& P, QuestionHitAreas& hits,
                      PageDrawList& out)
        : in_(in), q_(in.question), fonts_(fonts), P_(P), hits_(hits), out_(out) {}

    void run();

private:
    void hand_question();
    void card_question();
    void call_question();
    void points_question();
    void collect_labels();
    void button_question();
    void breakdown(int frame_right, int* table_right);
    void buttons(const std::string* labels, int count, int space, int band_top, int band_bottom, int origin = 0);
    int buttons_width(const std::string* labels, int count) const;
    void draw_button(int i, const Rect& r, const std::string& label);
    void plan_button_rows();
    void button_rows(int count);
    std::string cut_to_width(const std::string& label, int width) const;
    void tell_me(int frame_left);

    // Text drawn piece by piece: "@S" and the like as suit symbols, '&' underlining the next character.
    int marked_width(const std::string& t) const;
    void marked_text(const std::string& t, int x, int band_top, int band_bottom);
    void centred_marked_line(const std::string& t, int band_top, int band_bottom) {
        marked_text(t, (P_.right - P_.left - marked_width(t)) / 2 + P_.left, band_top, band_bottom);
    }
    // Text centred line by line in a rectangle, broken between words (a word wider than a line is
    // broken too), suit codes and mnemonics as marked_text draws them; returns the y below the last
    // line. Lines the rectangle cannot hold are left out, the last one shown ending in "...".
    int wrapped_text(const std::string& t, const Rect& r);
    std::vector<std::string> wrapped_lines(const std::string& t, int width) const;
    int line_height() const { return std::max(1, font_height(FONT_PAGE_TEXT)); }
    void plan_prompt_lines();
    int font_height(int font) const { return fonts_.has(font) ? fonts_.font[font].height : 0; }
    int text_width(const std::string& t) const {
        return fonts_.width(FONT_PAGE_TEXT, t.data(), static_cast<int>(t.size()));
    }
    // A font taller than its band starts above it: height 30 in a band of 20 gives top - 5.
    int centred_y(int font, int top, int bottom) const { return top + (bottom - top - font_height(font)) / 2; }

    void card(int x, int y, int code, int look) {
        out_.card(x, y, q_.card_width, q_.card_height, card_code_suit(code), card_code_rank(code), look, q_.deck);
    }
    // The order of the tests matters. The right answer, the chosen item and one both pressed and
    // hovered look selected; only then do answered, hovered or pressed items get the hover look,
    // so after a right answer the remaining cards take it.
    int look_of(int i, bool right) const {
        const bool answered = q_.verdict == 1;
        if ((answered && right) || i == hits_.chosen || (i == hits_.pressed && i == hits_.hovered)) return CARD_SELECTED;
        if (answered || i == hits_.hovered || i == hits_.pressed) return CARD_HOVER;
        return CARD_NORMAL;
    }
    // Indexes beyond the hit areas are dropped, so such an item is drawn but cannot be clicked.
    // last_choice rises to the highest index recorded.
    void record(int i, const Rect& r) {
        if (i < 0 || i >= QUESTION_CHOICE_AREAS) return;
        hits_.choice[i] = r;
        hits_.last_choice = std::max(hits_.last_choice, i);
    }

    const LessonPageInputs& in_;
    const QuestionBoxInputs& q_;
    const PageFonts& fonts_;
    Rect P_;
    QuestionHitAreas& hits_;
    PageDrawList& out_;
    Rect B_{};
    // The height of the box before it grows. Extra rows and lines move B_.top up but leave H_
    // alone, so bands such as H_ / 4 keep their size.
    int H_ = 0;
    int L_ = 0;
    // Choice buttons too wide for one row go on in further rows; the box grows upward by the rows
    // added, and what lies below the buttons moves down with them (shift_).
    std::string labels_[QUESTION_LABELS_MAX];
    // What the buttons show, possibly cut. labels_ keeps the full text, which the accelerators are
    // taken from.
    std::string shown_labels_[QUESTION_LABELS_MAX];
    int label_count_ = 0;
    int row_of_[QUESTION_LABELS_MAX] = {};
    int rows_ = 1;
    int shift_ = 0;
    // A prompt of a button question too wide for one line takes more lines; the box grows upward by
    // them and everything under the prompt moves down with it.
    // Where the box cannot grow (the table stands above it), the lines go left of the buttons,
    // which then stand at the right in one row.
    std::vector<std::string> prompt_lines_;
    int prompt_extra_ = 0;
    bool prompt_beside_buttons_ = false;
    int buttons_width_ = 0;

public:
    Rect box() const { return B_; }
};

// Reads the marks by the same rules as marked_text. The two must change together, or centring and
// wrapping would work with widths that differ from what is drawn.
int QuestionBoxLayout::marked_width(const std::string& t) const {
    int w = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == '@' && i + 1 < t.size() && answer_suit(t[i + 1])) {
            w += fonts_.char_width(FONT_PAGE_SYMBOL, in_.suit_symbols[answer_suit(t[++i])]);
        } else if (c == '&') {
            if (i + 1 < t.size()) w += fonts_.char_width(FONT_PAGE_UNDERLINED, static_cast<unsigned char>(t[++i]));
        } else {
            w += fonts_.char_width(FONT_PAGE_TEXT, c);
        }
    }
    return w;
}

void QuestionBoxLayout::marked_text(const std::string& t, int x, int band_top, int band_bottom) {
    std::size_t i = 0;
    while (i < t.size()) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == '@' && i + 1 < t.size() && answer_suit(t[i + 1])) {
            const int s = answer_suit(t[i + 1]);
            const char glyph = static_cast<char>(in_.suit_symbols[s]);
            // Raising the band's top by L_ / 3 lifts the centred symbol by half of that: with a
            // line height of 21 the top moves 7 pixels and the glyph about 3.
            out_.text(x, centred_y(FONT_PAGE_SYMBOL, band_top - L_ / 3, band_bottom), FONT_PAGE_SYMBOL,
                      s == 2 || s == 3 ? RED : BLACK, &glyph, 1);
            x += fonts_.char_width(FONT_PAGE_SYMBOL, static_cast<unsigned char>(glyph));
            i += 2;
            continue;
        }
        if (c == '&') {
            if (i + 1 < t.size()) {
                const char m = t[i + 1];
                out_.text(x, centred_y(FONT_PAGE_UNDERLINED, band_top, band_bottom), FONT_PAGE_UNDERLINED, BLACK, &m, 1);
                x += fonts_.char_width(FONT_PAGE_UNDERLINED, static_cast<unsigned char>(m));
            }
            i += 2;
            continue;
        }
        // The plain text up to the next mark is drawn as one piece. The character at i is no mark
        // here, so j moves at least one place and the loop cannot stall.
        std::size_t j = i;
        while (j < t.size() && t[j] != '&' && !(t[j] == '@' && j + 1 < t.size() && answer_suit(t[j + 1]))) ++j;
        const int w = fonts_.width(FONT_PAGE_TEXT, t.data() + i, static_cast<int>(j - i));
        out_.text(x, centred_y(FONT_PAGE_TEXT, band_top, band_bottom), FONT_PAGE_TEXT, BLACK, t.data() + i,
                  static_cast<int>(j - i), w);
        x += w;
        i = j;
    }
}

// Fills lines greedily: words join the line while marked_width says it fits, and the first that
// does not starts the next line. Runs of spaces between words shrink to one, line breaks in the
// text are kept and empty lines at the end are dropped.
std::vector<std::string> QuestionBoxLayout::wrapped_lines(const std::string& t, int width) const {
    std::vector<std::string> lines;
    width = std::max(width, 1);
    // The length of the piece that starts at i: a suit code or a mnemonic with its letter stays whole.
    auto piece = [&](std::size_t i) -> std::size_t {
        if ((t[i] == '@' && i + 1 < t.size() && answer_suit(t[i + 1])) || (t[i] == '&' && i + 1 < t.size()))
            return 2;
        return 1;
    };
    std::size_t i = 0;
    const std::size_t n = t.size();
    while (i < n) {
        std::string line;
        bool forced_break = false;
        while (i < n) {
            if (t[i] == '\r' || t[i] == '\n') {
                // A carriage return with a line feed after it counts as one break, not two.
                if (t[i] == '\r' && i + 1 < n && t[i + 1] == '\n') ++i;
                ++i;
                forced_break = true;
                break;
            }
            std::size_t k = i;
            while (k < n && t[k] == ' ') ++k;
            // The scan moves by pieces, so a word is never ended between a mark and the character
            // that belongs to it.
            std::size_t end = k;
            while (end < n && t[end] != ' ' && t[end] != '\r' && t[end] != '\n') end += piece(end);
            end = std::min(end, n);
            const std::string word = t.substr(k, end - k);
            const std::string joined = line.empty() ? word : line + " " + word;
            if (marked_width(joined) <= width) {
                line = joined;
                i = end;
                continue;
            }
            if (!line.empty()) break;
            // A word wider than the whole line: as much of it as fits, the rest on the next line.
            std::size_t cut = k;
            while (cut < end && marked_width(t.substr(k, cut + piece(cut) - k)) <= width) cut += piece(cut);
            // At least one piece is taken even when it is wider than the line; otherwise i would
            // stand still and the loop would not end.
            if (cut == k) cut += piece(cut);
            line = t.substr(k, cut - k);
            i = cut;
            break;
        }
        if (!line.empty() || forced_break) lines.push_back(line);
        while (i < n && t[i] == ' ') ++i;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

int QuestionBoxLayout::wrapped_text(const std::string& text, const Rect& r) {
    const int lh = line_height();
    std::vector<std::string> lines = wrapped_lines(text, r.width());
    // A rectangle of height 50 holds two lines of height 19. One line is shown even where the
    // height is less than a line.
    const int fit = std::max(1, r.height() / lh);
    if (static_cast<int>(lines.size()) > fit) {
        lines.resize(static_cast<std::size_t>(fit));
        // The dots go on before the cut, so a last line that fits by itself still shows that text
        // was left out.
        lines.back() = cut_to_width(lines.back() + " ...", r.width());
    }
    int y = r.top;
    for (const std::string& line : lines) {
        marked_text(line, r.left + (r.width() - marked_width(line)) / 2, y, y + lh);
        y += lh;
    }
    return y;
}

// The width of a row of buttons as buttons() lays it out.
int QuestionBoxLayout::buttons_width(const std::string* labels, int count) const {
    // Buttons share the width of the widest label plus 10, with gaps of 5. Labels 20, 30 and 40
    // wide give three buttons of 50 and a total of 160; at their own widths they would take 30 +
    // 40 + 50 + 10 = 130.
    int bw = 0, sum = 0;
    for (int i = 0; i < count; ++i) {
        const int w = marked_width(labels[i]);
        bw = std::max(bw, w + 10);
        sum += w + 15;
    }
    if (count <= 0) return 0;
    // The same test as own_widths in buttons(). If one changes alone, the width planned for the
    // prompt no longer matches the row drawn.
    if (count * (bw + 5) > P_.right - 10) return sum - 5;
    return count * bw + (count - 1) * 5;
}

void QuestionBoxLayout::buttons(const std::string* labels, int count, int space, int band_top, int band_bottom,
                                int origin) {
    if (count <= 0) return;
    int w[QUESTION_LABELS_MAX] = {};
    int bw = 0, sum = 0;
    for (int i = 0; i < count; ++i) {
        w[i] = marked_width(labels[i]);
        bw = std::max(bw, w[i] + 10);
        sum += w[i] + 15;
    }
    const int total = count * bw + (count - 1) * 5;
    // The row is centred in space, counted from origin, and starts at least 5 pixels in when the
    // buttons have equal widths.
    int left = origin + std::max(5, (space - total) / 2);
    const bool own_widths = count * (bw + 5) > P_.right - 10;
    if (own_widths) left = origin + (space - (10 + sum)) / 2;
    for (int i = 0; i < count; ++i) {
        const int width = own_widths ? w[i] + 10 : bw;
        draw_button(i, Rect{left, band_top, left + width, band_bottom}, labels[i]);
        hits_.accelerator[i] = accelerator_of(labels[i], q_.language);
        left += width + 5;
    }
}

void QuestionBoxLayout::draw_button(int i, const Rect& r, const std::string& label) {
    const QuestionSlot& s = q_.slot;
    const char a = s.answer.empty() ? 0 : upper_ascii(s.answer[0]);
    bool right = false;
    // Right answers are marked only at verdict 1. For yes or no, Y is button 0 and N is button 1;
    // otherwise the answer's first character is a number from 1, so '2' marks button 1.
    if (q_.verdict == 1) {
        if (s.kind == QUESTION_YES_NO) right = (a == 'Y' && i == 0) || (a == 'N' && i == 1);
        else right = a - '1' == i;
    }
    Color fill = q_.names_colour;
    // The highlight is tested first, so the chosen or right button keeps it when the others turn
    // grey after a right answer.
    if ((i == hits_.hovered && i == hits_.pressed) || i == hits_.chosen || right) fill = q_.auction_colour;
    else if (q_.verdict == 1 || i == hits_.pressed || i == hits_.hovered) fill = LIGHT_GREY;
    out_.round_rect(r, fill, 5, 2);
    marked_text(label, r.left + (r.width() - marked_width(label)) / 2, r.top, r.bottom);
    record(i, r);
}

// The label cut at its end, "..." standing for what does not fit; a suit code or a mnemonic stays whole.
std::string QuestionBoxLayout::cut_to_width(const std::string& label, int width) const {
    if (marked_width(label) <= width) return label;
    std::string cut = label;
    while (!cut.empty()) {
        // Removing the letter of a suit code or mnemonic leaves its '@' or '&' bare, and the next
        // line takes that too. If nothing fits, the result is "..." alone, even when that is wider
        // than the room.
        cut.pop_back();
        while (!cut.empty() && (cut.back() == '&' || cut.back() == '@' || cut.back() == ' ')) cut.pop_back();
        if (marked_width(cut + "...") <= width) break;
    }
    return cut + "...";
}

// Which row each label goes in: one row, laid out by the buttons' own rules, when it fits the page;
// else as many rows as it takes, as far as the box can grow upward (a full-height page), the labels
// cut to their share of a row where even those rows do not suffice.
void QuestionBoxLayout::plan_button_rows() {
    const int n = label_count_;
    rows_ = 1;
    shift_ = 0;
    for (int i = 0; i < n; ++i) {
        shown_labels_[i] = labels_[i];
        row_of_[i] = 0;
    }
    if (n <= 0) return;
    const int room = P_.right - P_.left - 10;  // 5 pixels stay free at either side
    // A button takes its label plus 10 and a gap of 5. Starting at -5 removes the gap after the
    // last one.
    auto row_width = [&](int from, int to) {
        int w = -5;
        for (int i = from; i < to; ++i) w += marked_width(shown_labels_[i]) + 15;
        return w;
    };
    if (row_width(0, n) + 10 <= room) return;  // one row at the buttons' own widths
    const int pitch = H_ / 4;
    // An added row needs one pitch of free height above the box: 100 pixels with a pitch of 30
    // allow 1 + 3 = 4 rows, but no more rows than labels. Without full-height text there is one
    // row.
    const int max_rows = in_.full_height_text && pitch > 0 ? std::clamp(1 + (B_.top - P_.top) / pitch, 1, n) : 1;
    int rows = 1;
    for (int i = 0, from = 0; i < n; ++i) {
        // The test i > from gives a label wider than the page a row to itself and avoids an empty
        // row before it.
        if (i > from && row_width(from, i + 1) > room) {
            ++rows;
            from = i;
        }
        row_of_[i] = rows - 1;
    }
    if (rows > max_rows) {
        // Rows are now filled evenly, rounding up: 7 labels in 3 rows give 3, 3 and 1. With a room
        // of 400, each label may be (400 - 10) / 3 - 10 = 120 wide.
        const int per_row = (n + max_rows - 1) / max_rows;
        const int share = (room - (per_row - 1) * 5) / per_row - 10;
        for (int i = 0; i < n; ++i) {
            shown_labels_[i] = cut_to_width(labels_[i], share);
            row_of_[i] = i / per_row;
        }
        rows = (n + per_row - 1) / per_row;
    }
    // Catches a single label wider than the page, which the even split above may not have touched;
    // the 10 is the button's padding.
    for (int i = 0; i < n; ++i) shown_labels_[i] = cut_to_width(shown_labels_[i], room - 10);
    rows_ = rows;
    shift_ = (rows - 1) * pitch;
    // The bottom stays where it is, so the box grows upward. plan_prompt_lines measures its free
    // height from this new top and must therefore run later.
    B_.top -= shift_;
}

void QuestionBoxLayout::button_rows(int count) {
    bool cut = false;
    for (int i = 0; i < count; ++i) cut |= shown_labels_[i] != labels_[i];
    // One uncut row goes to buttons(), which can give the buttons equal widths; the rows below
    // always use the labels' own widths.
    if (rows_ <= 1 && !cut) {
        buttons(labels_, count, P_.right, B_.top + prompt_extra_ + 3 + H_ / 4, B_.top + prompt_extra_ - 3 + H_ / 2);
        return;
    }
    const int pitch = H_ / 4;
    for (int row = 0, first = 0; row < rows_ && first < count; ++row) {
        int last = first, width = -5;
        while (last < count && row_of_[last] == row) width += marked_width(shown_labels_[last++]) + 15;
        int left = std::max(P_.left + 5, (P_.right - P_.left - width) / 2 + P_.left);
        // With H_ at 120 and no extra prompt lines, row 0 covers 33 to 57 below the box's top and
        // row 1 covers 63 to 87.
        const int top = B_.top + prompt_extra_ + 3 + H_ / 4 + row * pitch;
        const int bottom = B_.top + prompt_extra_ - 3 + H_ / 2 + row * pitch;
        for (int i = first; i < last; ++i) {
            const int w = marked_width(shown_labels_[i]) + 10;
            draw_button(i, Rect{left, top, left + w, bottom}, shown_labels_[i]);
            // The mnemonic is the full label's, whatever the button shows of it.
            hits_.accelerator[i] = accelerator_of(labels_[i], q_.language);
            left += w + 5;
        }
        first = last;
    }
}

void QuestionBoxLayout::tell_me(int frame_left) {
    // The bottom above the top marks the button as absent. It stays so at verdict 1, when there is
    // nothing left to tell.
    hits_.tell_me = Rect{0, 0, 0, -1};
    if (q_.verdict == 1) return;
    const std::string text = tell_me_text(q_.language);
    const int tw = marked_width(text);
    const int kind = q_.slot.kind;
    int top, bottom;
    // The call question places the button higher, from six tenths of the height. For the others
    // shift_ and prompt_extra_ move it below added rows and lines; both stay 0 unless the question
    // has choice buttons.
    if (kind == QUESTION_CALL) {
        top = B_.top + 3 + 6 * H_ / 10;
        bottom = B_.top + 3 + 6 * H_ / 10 - 3 + H_ / 4;
    } else {
        top = B_.top + shift_ + prompt_extra_ + 3 + 3 * H_ / 4;
        bottom = B_.bottom - 3;
    }
    // The button is centred in the space left free: before the hand for points, in the left third
    // for cards and calls, across the page for the rest.
    int left;
    if (kind == QUESTION_POINTS) left = (frame_left - tw - 6) / 2;
    else if (kind == QUESTION_CARD || kind == QUESTION_CALL) left = (P_.right / 3 - tw - 6) / 2;
    else left = (P_.right - tw - 6) / 2;
    const Rect r{left, top, left + tw + 6, bottom};
    Color fill = q_.names_colour;
    if (hits_.tell_me_hover == 1 && hits_.tell_me_press == 1) fill = q_.auction_colour;
    else if (hits_.tell_me_hover == 1 || hits_.tell_me_press == 1) fill = LIGHT_GREY;
    out_.round_rect(r, fill, 5, 2);
    marked_text(text, left + 3, top, bottom);
    hits_.tell_me = r;
}

void QuestionBoxLayout::hand_question() {
    const QuestionSlot& s = q_.slot;
    // Overlapping cards show 18 percent of their width: 71 gives a step of 12, and 13 cards need
    // 71 + 12 * 12 + 10 = 225 pixels with the frame.
    const int cw = q_.card_width, ch = q_.card_height, step = cw * 18 / 100;
    int shown[2];
    const int n = shown_hands(s, shown);
    const int right_hand = answer_hand_shown_index(s);
    int frame_left[2] = {}, frame_right[2] = {};
    for (int i = 0; i < n; ++i) {
        const int* cards = s.cards[shown[i]];
        // An empty hand still gets a frame one card wide.
        const int m = std::max(1, hand_card_count(cards));
        const int width = cw + step * (m - 1) + 10;
        int left;
        if (n == 1) left = (P_.right - width) / 2;
        else left = i == 0 ? P_.left + 5 : P_.right - 5 - width;
        frame_left[i] = left;
        frame_right[i] = left + width;
        out_.round_rect(Rect{left, B_.top, left + width, B_.bottom + 1}, q_.deal_colour, 5);
        const int card_top = (B_.bottom - B_.top + 2 - ch) / 2 + B_.top - 1;
        const int look = look_of(i, q_.verdict == 1 && i == right_hand);
        int x = left + 5;
        for (int k = 0; k < hand_card_count(cards); ++k, x += step) card(x, card_top, cards[k], look);
        // The loop has stepped x once past the last card, so x - step + cw is that card's right
        // edge. The whole hand is one choice.
        record(i, Rect{left + 5, card_top, x - step + cw, card_top + ch});
    }
    hits_.last_choice = n - 1;
    // The prompt and the feedback go where no hand is: between two hands, or beside one, the
    // prompt on the left and the feedback on the right.
    const bool answered = q_.verdict == 1 || q_.verdict == -1;
    if (n == 2) {
        const Rect gap{frame_right[0] + 5, B_.top, frame_left[1] - 5, B_.bottom};
        // Until the answer is right, the bottom quarter belongs to the Tell-me button and the
        // feedback must end above it.
        const int tell_me_top = q_.verdict == 1 ? B_.bottom : B_.top + 3 * H_ / 4;
        // The prompt's end is kept because a long prompt pushes the feedback down; a short one
        // leaves it at a quarter of the height.
        const int below = wrapped_text(s.prompt, Rect{gap.left, gap.top, gap.right, B_.top + H_ / 2});
        if (answered)
            wrapped_text(q_.feedback, Rect{gap.left, std::max(below, B_.top + H_ / 4), gap.right, tell_me_top});
    } else if (n == 1) {
        wrapped_text(s.prompt, Rect{P_.left + 5, B_.top + H_ / 4, frame_left[0] - 5, B_.bottom});
        if (answered) wrapped_text(q_.feedback, Rect{frame_right[0] + 5, B_.top + H_ / 4, P_.right - 5, B_.bottom});
    } else {
        centred_marked_line(s.prompt, B_.top, B_.top + H_ / 4);
        if (answered) centred_marked_line(q_.feedback, B_.top + H_ / 2, B_.top + 3 * H_ / 4);
    }
    tell_me(0);
}

void QuestionBoxLayout::card_question() {
    const QuestionSlot& s = q_.slot;
    const int cw = q_.card_width, ch = q_.card_height;
    const int n = hand_card_count(s.cards[0]);
    int step = cw + 5;
    int width = n * cw + (n + 1) * 5;
    // Cards stand side by side while they fit a third of the page. At 71 pixels and a page of 800,
    // three need 233 and fit under 266; four need 309, so they overlap and take 4 * 12 + 71 = 119.
    if (width > P_.right / 3) {
        step = cw * 18 / 100;
        width = n * step + cw;
    }
    const int top = (H_ - ch - 6) / 2 + B_.top;
    const int left = (P_.right - width) / 2, right = left + width;
    out_.round_rect(Rect{left, top, right, top + 6 + ch}, q_.deal_colour, 5);
    int right_cards[6];
    // Several cards can be right for one answer, so each card is compared with the whole list;
    // before verdict 1 the list is empty.
    const int right_count = q_.verdict == 1 ? right_cards_of_answer(s.answer, right_cards, q_.rank_letters) : 0;
    for (int i = 0; i < n; ++i) {
        const int x = left + 5 + i * step;
        const int code = s.cards[0][i];
        bool right = false;
        for (int k = 0; k < right_count; ++k) right |= right_cards[k] == code;
        card(x, top + 3, code, look_of(i, right));
        // For overlapped cards only the visible strip is clickable, and the last card counts in
        // full, so the areas do not overlap. For cards side by side the gap belongs to none.
        record(i, Rect{x, top + 3, x + (i == n - 1 ? cw : std::min(step, cw)), top + 3 + ch});
    }
    hits_.last_choice = n - 1;
    wrapped_text(s.prompt, Rect{5, B_.top + H_ / 4, std::min(P_.right / 3, left - 5), B_.bottom});
    if (q_.verdict != 0) {
        // The feedback starts at the right third, or further right where the cards reach past it.
        const int band_left = std::max(2 * P_.right / 3, right + 5);
        // With suit symbols too: one line only while it fits, else broken between words.
        wrapped_text(q_.feedback, Rect{band_left, B_.top + H_ / 4, P_.right - 5, B_.bottom});
    }
    tell_me(0);
}

void QuestionBoxLayout::call_question() {
    out_.bidding_box(B_);
    // This method records no choice rectangles; the bidding box is handed to the draw list as a
    // whole.
    hits_.last_choice = -1;
    wrapped_text(q_.slot.prompt, Rect{5, B_.top + H_ / 8, P_.right / 3, B_.bottom});
    if (q_.verdict != 0) {
        const int band_left = 2 * P_.right / 3;
        wrapped_text(q_.feedback, Rect{band_left, B_.top + H_ / 8, P_.right - 5, B_.bottom});
    }
    tell_me(0);
}

void QuestionBoxLayout::breakdown(int frame_right, int* table_right) {
    const QuestionSlot& s = q_.slot;
    const int lang = q_.language;
    // Six rows share the height: the heading, four suits and the totals.
    const int q = H_ / 6;
    const int x0 = frame_right + 5;
    const char* hcp_word = lang == LANG_SWEDISH ? "Hp"
                           : lang == LANG_GERMAN ? "FP"
                           : (lang == LANG_DUTCH || lang == LANG_DANISH) ? "HP"
                                                                          : "HCP";
    const char* dist_word;
    if (s.distribution_method == DIST_SHORT_531) dist_word = lang == LANG_DANISH ? "KP" : "SSP";
    else dist_word = (lang == LANG_GERMAN || lang == LANG_DANISH) ? "LP" : lang == LANG_DUTCH ? "DP" : "LSP";
    const bool distribution = s.point_type == POINTS_DISTRIBUTION;
    const std::string first_heading = distribution ? dist_word : hcp_word;
    // The first heading sets the width for both columns.
    const int cwid = text_width(first_heading) + 10;
    const int columns = s.point_type == POINTS_TOTAL ? 2 : 1;
    auto entry = [&](int column, int row, const std::string& t) {
        const int left = x0 + 20 + column * cwid;
        const int top = B_.top + row * q;
        marked_text(t, left + (cwid - marked_width(t)) / 2, top, top + 2 + q);
    };
    entry(0, 0, first_heading);
    if (columns == 2) entry(1, 0, dist_word);
    for (int row = 1; row <= 5; ++row) {
        // The fifth row takes index 0, where the point arrays hold the total, and gets no suit
        // symbol.
        const int suit = row <= 4 ? row : 0;
        if (suit) {
            const char glyph = static_cast<char>(in_.suit_symbols[suit]);
            const int gw = fonts_.char_width(FONT_PAGE_SYMBOL, static_cast<unsigned char>(glyph));
            const int top = B_.top + row * q - L_ / 3;
            out_.text(x0 + (25 - gw) / 2, centred_y(FONT_PAGE_SYMBOL, top, top + 2 + q), FONT_PAGE_SYMBOL,
                      suit == 2 || suit == 3 ? RED : BLACK, &glyph, 1);
        }
        // The first column holds distribution points only when they alone are asked for; for a
        // total it holds the high cards and the second column the distribution.
        const int first = distribution ? q_.distribution_points[suit] : q_.high_card_points[suit];
        entry(0, row, std::to_string(first));
        if (columns == 2) entry(1, row, std::to_string(q_.distribution_points[suit]));
    }
    *table_right = x0 + 20 + columns * cwid;
    // The rule runs along the top of the totals row (B.bottom - q only when H is a multiple of 6; below
    // that it would strike through the totals).
    const int rule_y = B_.top + 5 * q;
    out_.fill(Rect{frame_right + 5, rule_y, *table_right, rule_y + 1}, BLACK);
}

void QuestionBoxLayout::points_question() {
    const QuestionSlot& s = q_.slot;
    const int cw = q_.card_width, ch = q_.card_height, step = cw * 18 / 100;
    const int n = hand_card_count(s.cards[0]);
    const int width = cw + step * (std::max(1, n) - 1) + 10;
    const int left = (P_.right - width) / 2, right = left + width;
    out_.round_rect(Rect{left, B_.top, right, B_.bottom + 1}, LIGHT_GREY, 5);
    const int card_top = B_.bottom + 1 - ch;
    // Card values appear only after a right answer, and not when distribution alone was asked.
    const bool values = q_.verdict == 1 && s.point_type != POINTS_DISTRIBUTION;
    for (int i = 0; i < n; ++i) {
        const int x = left + 5 + i * step;
        const int rank = card_code_rank(s.cards[0][i]);
        const bool honour = values && rank > RANK_TEN;
        card(x, card_top, s.cards[0][i], honour ? CARD_SELECTED : CARD_NORMAL);
        if (honour) {
            // Rank 11 shows 1 and rank 14 shows 4.
            const std::string v = std::to_string(rank - 10);
            // The number is centred over the part of the card that can be seen, which for the last
            // card is its full width.
            const int next = i + 1 < n ? x + step : x + cw;
            marked_text(v, x + 2 + (next - x - 2 - marked_width(v)) / 2, B_.top, card_top);
        }
    }
    // Stands in for the table's edge while no table is drawn, so the feedback below can use one
    // formula for both cases.
    int table_right = right + 5;
    if (q_.verdict == 1) breakdown(right, &table_right);
    wrapped_text(s.prompt, Rect{5, B_.top + H_ / 4, left - 5, B_.bottom});
    if (q_.verdict != 0)
        wrapped_text(q_.feedback,
                     Rect{std::max(2 * P_.right / 3, table_right + 5), B_.top + H_ / 4, P_.right - 15, B_.bottom});
    std::string labels[5];
    // Five consecutive numbers: a base of 12 and an offset of 2 give 10 to 14.
    for (int i = 0; i < 5; ++i) labels[i] = std::to_string(q_.number_base - q_.random_offset + i);
    // Passing the frame's left edge as the space centres the buttons in the part of the page
    // before the cards.
    buttons(labels, 5, left, B_.top + 3 + H_ / 2, B_.top - 3 + 3 * H_ / 4);
    tell_me(left);
}

void QuestionBoxLayout::collect_labels() {
    const QuestionSlot& s = q_.slot;
    std::string labels[QUESTION_LABELS_MAX];
    int count;
    // The order is fixed, since draw_button takes button 0 for Y and 1 for N. These labels have no
    // '&', so they get no accelerator.
    if (s.kind == QUESTION_YES_NO) {
        const int lang = q_.language;
        labels[0] = lang == LANG_SWEDISH || lang == LANG_DANISH || lang == LANG_DUTCH ? "Ja" : "Yes";
        labels[1] = lang == LANG_SWEDISH || lang == LANG_DANISH ? "Nej" : lang == LANG_DUTCH ? "Nee" : "No";
        count = 2;
    } else {
        count = split_choice_labels(s.choices, labels);
        for (int i = 0; i < count; ++i) labels[i] = labels[i].substr(0, QUESTION_LABEL_CHARS);
    }
    label_count_ = count;
    for (int i = 0; i < count; ++i) labels_[i] = labels[i];
}

// A prompt wider than the box goes on further lines. On a full-height page the box grows upward by
// them, as far as the page reaches; below the table it cannot, and the lines go left of the buttons,
// which stand at the right in one row. Lines beyond the room are left out, the last one shown ending
// in "...".
void QuestionBoxLayout::plan_prompt_lines() {
    prompt_lines_.clear();
    prompt_extra_ = 0;
    prompt_beside_buttons_ = false;
    const int room = P_.right - P_.left - 10;
    // Leaving prompt_lines_ empty is the sign for button_question that the prompt fits on one
    // centred line.
    if (marked_width(q_.slot.prompt) <= room) return;
    const int lh = line_height();
    auto keep = [&](int most, int width) {
        if (static_cast<int>(prompt_lines_.size()) <= most) return;
        prompt_lines_.resize(static_cast<std::size_t>(std::max(most, 1)));
        prompt_lines_.back() = cut_to_width(prompt_lines_.back() + " ...", width);
    };
    if (in_.full_height_text) {
        prompt_lines_ = wrapped_lines(q_.slot.prompt, room);
        // The first line has its place in the box already; the others need free height above it.
        // With 45 pixels free and lines of 19, three lines are kept.
        keep(1 + std::max(0, B_.top - P_.top) / lh, room);
        prompt_extra_ = static_cast<int>(prompt_lines_.size() - 1) * lh;
        B_.top -= prompt_extra_;
        return;
    }
    bool cut = false;
    for (int i = 0; i < label_count_; ++i) cut |= shown_labels_[i] != labels_[i];
    buttons_width_ = buttons_width(labels_, label_count_);
    // The 20 pixels cover the gap and margins around the buttons. With a room of 600 and buttons
    // of 250 the prompt gets 330, at least half the room, so the lines go beside them.
    const int beside = room - buttons_width_ - 20;
    if (rows_ <= 1 && !cut && beside >= room / 2) {
        prompt_beside_buttons_ = true;
        prompt_lines_ = wrapped_lines(q_.slot.prompt, beside);
        keep((H_ / 2) / lh, beside);
        return;
    }
    // With neither growth nor space beside the buttons, the prompt keeps to the top quarter of the
    // box.
    prompt_lines_ = wrapped_lines(q_.slot.prompt, room);
    keep((H_ / 4) / lh, room);
}

void QuestionBoxLayout::button_question() {
    const int lh = line_height();
    const int n = static_cast<int>(prompt_lines_.size());
    if (n == 0) {
        centred_marked_line(q_.slot.prompt, B_.top, B_.top + H_ / 4);
    } else if (prompt_beside_buttons_) {
        // The prompt's lines and the row of buttons share the upper half of the box.
        const int right = P_.right - 15 - buttons_width_ - 10;
        // Centres the block of lines in the upper half, level with the buttons drawn beside it.
        int y = B_.top + (H_ / 2 - n * lh) / 2;
        for (const std::string& line : prompt_lines_) {
            marked_text(line, P_.left + 5 + (right - P_.left - 5 - marked_width(line)) / 2, y, y + lh);
            y += lh;
        }
    } else {
        int y = B_.top + std::max(0, (H_ / 4 - lh) / 2);
        for (const std::string& line : prompt_lines_) {
            centred_marked_line(line, y, y + lh);
            y += lh;
        }
    }
    // B_.top has moved up by the added rows and lines, so adding both back keeps the feedback at
    // its usual distance from the bottom.
    const int feedback_top = B_.top + shift_ + prompt_extra_ + H_ / 2;
    if (q_.verdict == 1 || q_.verdict == -1)
        wrapped_text(q_.feedback, Rect{P_.left + 5, feedback_top, P_.right - 5, feedback_top + H_ / 4});
    if (prompt_beside_buttons_) {
        const int top = B_.top + H_ / 8 + 3;
        // The space is the row's width plus 10, so buttons of equal width start 5 past the origin
        // and end 15 pixels before the page's right edge.
        buttons(labels_, label_count_, buttons_width_ + 10, top, top + H_ / 4 - 6, P_.right - 20 - buttons_width_);
    } else {
        button_rows(label_count_);
    }
    tell_me(0);
}

void QuestionBoxLayout::run() {
    B_ = question_box_rect(in_, P_, &H_);
    L_ = in_.line_height;
    // Results of the previous pass are cleared, so a question with fewer choices leaves no old
    // areas or accelerators active.
    for (Rect& r : hits_.choice) r = Rect{};
    for (char& c : hits_.accelerator) c = 0;
    hits_.last_choice = -1;
    hits_.tell_me = Rect{0, 0, 0, -1};
    if (q_.slot.kind == QUESTION_YES_NO || q_.slot.kind == QUESTION_CHOICE) {
        // The order is needed: the rows are planned from the labels, and the prompt's lines depend
        // on the rows, on any cut labels and on the top that the rows have moved.
        collect_labels();
        plan_button_rows();
        plan_prompt_lines();
    }
    // The fill comes after the planning, so it covers the grown box, and before the question,
    // which is drawn over it.
    if (in_.frame.cq > 0) {
        const int slot = in_.frame.cq;
        const Color c = slot < COLOUR_SLOT_COUNT ? platform::rgb(in_.colours.red[slot] & 0xFF, in_.colours.green[slot] & 0xFF,
                                                                 in_.colours.blue[slot] & 0xFF)
                                                 : BLACK;
        out_.fill(Rect{B_.left, B_.top, B_.right, B_.bottom + 1}, c);
    }
    switch (q_.slot.kind) {
        case QUESTION_HAND: hand_question(); break;
        case QUESTION_CARD: card_question(); break;
        case QUESTION_CALL: call_question(); break;
        case QUESTION_POINTS: points_question(); break;
        case QUESTION_YES_NO:
        case QUESTION_CHOICE: button_question(); break;
        default: break;
    }
}

}  // namespace

std::string tell_me_text(int language) {
    const char* t;
    switch (language) {
        case LANG_DUTCH: t = "&Vertel"; break;
        case LANG_ITALIAN: t = "&Risposta"; break;
        case LANG_POLISH: t = "&Powiedz mi"; break;
        case LANG_NORWEGIAN: t = "&Fortell meg"; break;
        case LANG_SWEDISH: t = "&Berätta"; break;
        case LANG_DANISH: t = "&Giv svar"; break;
        case LANG_GERMAN: t = "&Lösung"; break;
        default: t = "&Tell me"; break;
    }
    // Labels are measured and drawn byte by byte, so the text has to be in the language's
    // single-byte code page by then.
    return to_code_page(t, code_page_of_language(language));
}

Rect question_box_rect(const LessonPageInputs& in, const Rect& P, int* H) {
    Rect B{P.left, P.top, P.right, P.bottom - 1};
    if (in.full_height_text) {
        *H = P.bottom - in.lower_area_top;
        // The row counts in 26ths of the page's bottom, but the box starts no lower than just
        // above the lower area. With a bottom of 780, row 25 and that area at 650, the top is
        // min(750, 649) = 649, the height 130 and the bottom 779.
        B.top = static_cast<int>(std::min(P.bottom / 26.0 * in.rows.hf, static_cast<double>(in.lower_area_top - 1)));
        B.bottom = B.top + *H;
    } else {
        *H = P.bottom - P.top - 1;
    }
    return B;
}

// The returned box can start higher than question_box_rect says, because added button rows and
// prompt lines raise its top.
Rect lay_out_question_box(const LessonPageInputs& in, const PageFonts& fonts, const Rect& P, QuestionHitAreas& hits,
                          PageDrawList& out) {
    QuestionBoxLayout layout(in, fonts, P, hits, out);
    layout.run();
    return layout.box();
}
