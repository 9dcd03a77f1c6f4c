/*
 * Draws the tricks of a deal in three forms: a strip of finished tricks, the current trick as a
 * cross of cards, and a box that replays a past trick. Cards and winners are read from
 * g_play_record and g_play, which stay unchanged. With narration on, card_sentence builds the
 * words for a card, measure_sentence sizes them and draw_sentence paints them, after the cards, so
 * that no card covers a sentence. The strip and the review leave their rectangles in
 * g_trick_review, whose reviewed_trick selects the trick to replay.
 */
#include "table/trick_view.h"

#include <algorithm>
#include <cstdio>

#include "base/colours.h"
#include "base/fonts.h"
#include "base/language.h"
#include "base/user_profile.h"
#include "engine/auction.h"
#include "engine/movie_table.h"
#include "engine/play_state.h"
#include "table/card_animation.h"
#include "table/deal_window.h"
#include "table/hands_view.h"
#include "table/layout.h"
#include "table/table_drawing.h"
#include "table/table_panels.h"

using namespace platform;

TrickReviewState g_trick_review;

void reset_trick_review_state() { g_trick_review = TrickReviewState{}; }

namespace {

// The values index line1, lead_in and after in NarrationRow, so their order must match the order
// of the texts there.
enum CardCase { CASE_LEAD = 0, CASE_FOLLOW, CASE_TRUMP, CASE_DISCARD };

// Narration texts (UTF-8): line 1 in the present and the past, the lead-in of line 2, a word after
// the card, and the winning line in the present and the past.
struct NarrationRow {
    // First index the CardCase, second the tense: 0 present, 1 past. The place must come before
    // the seat in each format, because fill passes them in that order.
    const char* line1[4][2];
    const char* lead_in[4];
    const char* after[4];
    const char* won[2];
    const char* joiner;  // ends line 2 before the winning line
};

// Indexed by the result of language_row. Row 0 is a filler whose pointers are null, and
// card_sentence makes strings from the row it picks, so the index has to be 1 to 10.
const NarrationRow NARRATION[11] = {
    {},
    // Danish
    {{{"%i. %s spiller ud ", "%i. %s spillede ud "}, {"%i. %s bekender", "%i. %s bekendte"},
      {"%i. %s trumfer", "%i. %s trumfede"}, {"%i. %s kaster", "%i. %s kastede"}},
     {"", "med ", "med ", ""}, {"", "", "", ""}, {"og vinder stik %i.", "og vandt stik %i."}, ","},
    // Dutch (the lead of later tricks is written apart)
    {{{"%i. %s komt uit ", "%i. %s kwam uit "}, {"%i. %s bekent", "%i. %s bekende"},
      {"%i. %s troeft", "%i. %s troefde"}, {"%i. %s gooit af", "%i. %s gooide af"}},
     {"met ", "met ", "met ", ""}, {"", "", "", ""}, {"en wint slag %i.", "en won slag %i."}, ","},
    // English
    {{{"%i. %s leads ", "%i. %s led "}, {"%i. %s follows", "%i. %s followed"}, {"%i. %s trumps", "%i. %s trumped"},
      {"%i. %s discards", "%i. %s discarded"}},
     {" the ", "with the ", "with the ", "the "}, {"", "", "", ""}, {"winning trick %i.", "winning trick %i."}, ","},
    // French
    {{{"%i. %s entame ", "%i. %s a entamé "}, {"%i. %s fournit", "%i. %s a fourni"}, {"%i. %s coupe", "%i. %s a coupé"},
      {"%i. %s défausse", "%i. %s a défaussé"}},
     {"", "", "avec ", ""}, {"", "", "", ""}, {"et gagne la levée %i.", "et a gagné la levée %i."}, ","},
    // German
    {{{"%i. %s spielt ", "%i. %s spielte "}, {"%i. %s bedient", "%i. %s bediente"}, {"%i. %s sticht", "%i. %s stach"},
      {"%i. %s wirft", "%i. %s warf"}},
     {"", "mit ", "mit ", ""}, {" aus", "", "", " ab"}, {"gewinnt Stich %i.", "gewann Stich %i."}, " und"},
    // Italian
    {{{"%i. %s attacca ", "%i. %s ha attaccato "}, {"%i. %s risponde", "%i. %s ha risposto"},
      {"%i. %s taglia", "%i. %s ha tagliato"}, {"%i. %s scarta", "%i. %s ha scartato"}},
     {"con ", "con ", "con ", ""}, {"", "", "", ""}, {"e vince la presa %i.", "e ha vinto la presa %i."}, ","},
    // Spanish (the articles follow the card)
    {{{"%i. %s sale ", "%i. %s salió "}, {"%i. %s sirve", "%i. %s sirvió"}, {"%i. %s falla", "%i. %s falló"},
      {"%i. %s descarta", "%i. %s descartó"}},
     {"del ", "con el ", "con el ", "el "}, {"", "", "", ""}, {"y gana la baza %i.", "y ganó la baza %i."}, ","},
    // Norwegian
    {{{"%i. %s spiller ut ", "%i. %s spilte ut "}, {"%i. %s følger", "%i. %s fulgte"},
      {"%i. %s stjeler", "%i. %s stjal"}, {"%i. %s kaster", "%i. %s kastet"}},
     {"", "med ", "med ", ""}, {"", "", "", ""}, {"og vinner stikk %i.", "og vant stikk %i."}, ","},
    // Swedish
    {{{"%i. %s spelar ut ", "%i. %s spelade ut "}, {"%i. %s bekänner", "%i. %s bekände"},
      {"%i. %s trumfar", "%i. %s trumfade"}, {"%i. %s kastar", "%i. %s kastade"}},
     {"", "med ", "med ", ""}, {"", "", "", ""}, {"och vinner stick %i.", "och vann stick %i."}, ","},
    // Polish
    {{{"%i. %s wistuje ", "%i. %s wistował "}, {"%i. %s dokłada", "%i. %s dołożył"},
      {"%i. %s przebija", "%i. %s przebił"}, {"%i. %s zrzuca", "%i. %s zrzucił"}},
     {"", "", "", ""}, {"", "", "", ""}, {"i bierze lewę %i.", "i wziął lewę %i."}, ","},
};

// Seat names are cut to 40 bytes and snprintf stops at the size of the buffer, so a long name
// shortens the text instead of overrunning it.
std::string fill(const std::string& format, int number, const std::string& seat) {
    char buffer[160];
    if (format.find("%s") != std::string::npos)
        std::snprintf(buffer, sizeof buffer, format.c_str(), number, seat.substr(0, 40).c_str());
    else
        std::snprintf(buffer, sizeof buffer, format.c_str(), number);
    return buffer;
}

// The caller has already picked the text for its language. Formats pass through here before fill,
// which relies on their %i and %s still being there.
std::string text_in(int language, const char* utf8) {
    (void)language;
    return table_text(utf8);
}

int trump_suit() { return is_suit(g_contract.trump) ? g_contract.trump : 0; }

// Sorts a card by the suit led, which is that of place 1. The led suit is tested before trumps, so
// a trump played on a trump lead counts as following. With spades led and hearts trumps, a heart
// is CASE_TRUMP and a club CASE_DISCARD.
CardCase case_of(int trick, int place) {
    if (place <= 1) return CASE_LEAD;
    const PlayRecordEntry& e = g_play_record.entry[trick][place];
    const int led = g_play_record.entry[trick][1].suit;
    if (e.suit == led) return CASE_FOLLOW;
    // Without the second test an entry of suit 0 would count as a trump in a contract that has
    // none.
    if (e.suit == trump_suit() && trump_suit() != 0) return CASE_TRUMP;
    return CASE_DISCARD;
}

bool valid_trick(int t) { return t >= 1 && t <= 13; }

// The seat winning the trick after the first `shown` cards.
int winning_seat(int trick, int shown) {
    // An invalid trick or no shown card gives 0. Otherwise the last shown entry answers: after
    // three cards, entry 3 tells who was winning then.
    if (!valid_trick(trick) || shown < 1) return 0;
    return g_play_record.entry[trick][std::min(shown, 4)].win_seat;
}

struct SentenceBox {
    CardSentence s;
    int width = 0;
    int lines = 2;
};

SentenceBox measure_sentence(const CardSentence& s) {
    SentenceBox b;
    b.s = s;
    const Font& font = g_table_fonts.small_table;
    int w1 = measure_text(font, s.line1).cx;
    int w2 = measure_text(font, s.lead_in).cx + measure_text(g_table_fonts.symbol_16, suit_symbol_text(s.suit)).cx +
             measure_text(font, rank_text(s.rank) + s.closing).cx;
    int w3 = s.line3.empty() ? 0 : measure_text(font, s.line3).cx;
    b.width = std::max({w1, w2, w3});
    b.lines = s.line3.empty() ? 2 : 3;
    return b;
}

// Draws the sentence box with its top-left corner at (x, y); line_height per line; extra width.
void draw_sentence(Canvas& c, const SentenceBox& b, int x, int y, int line_height, int extra, Color ground, bool thick) {
    // The border adds 6 to the width and 2 to the height; place_sentence_beside counts on the same
    // amounts when it sets the box against a card.
    const int width = b.width + extra;
    const int height = b.lines * line_height;
    c.select_pen(Pen::solid(thick ? 2 : 1, BLACK));
    c.select_brush(Brush::solid(ground));
    c.round_rectangle(x, y, x + width + 6, y + height + 2, 10, 10);
    const Font& font = g_table_fonts.small_table;
    c.set_background_mode(BackgroundMode::Transparent);
    c.set_text_color(BLACK);
    c.select_font(font);
    const unsigned centred = TEXT_CENTER | TEXT_VCENTER | TEXT_SINGLELINE | TEXT_NOCLIP;
    c.draw_text(Rect{x, y + 1, x + width + 6, y + 1 + line_height}, b.s.line1, centred);
    // Line 2: lead-in, symbol and rank centred together.
    const std::string symbol = suit_symbol_text(b.s.suit);
    const std::string rest = rank_text(b.s.rank) + b.s.closing;
    const int wl = measure_text(font, b.s.lead_in).cx, ws = measure_text(g_table_fonts.symbol_16, symbol).cx,
              wr = measure_text(font, rest).cx;
    int lx = x + (width + 6 - wl - ws - wr) / 2;
    const int ly = y + 1 + line_height;
    const unsigned left = TEXT_LEFT | TEXT_VCENTER | TEXT_SINGLELINE | TEXT_NOCLIP;
    c.draw_text(Rect{lx, ly, lx + wl, ly + line_height}, b.s.lead_in, left);
    lx += wl;
    c.select_font(g_table_fonts.symbol_16);
    c.set_text_color(suit_colour(b.s.suit));
    c.draw_text(Rect{lx, ly - 3, lx + ws, ly + line_height - 3}, symbol, left);
    lx += ws;
    c.select_font(font);
    c.set_text_color(BLACK);
    c.draw_text(Rect{lx, ly, lx + wr, ly + line_height}, rest, left);
    if (!b.s.line3.empty())
        c.draw_text(Rect{x, ly + line_height, x + width + 6, ly + 2 * line_height}, b.s.line3, centred);
}

// The box beside a card of the cross: right of the bottom and right cards, left of the others.
void place_sentence_beside(Canvas& c, const SentenceBox& b, int position, int cx, int cy, Color ground) {
    const int line_height = 17;
    const int width = b.width + 6;
    const int height = b.lines * line_height + 2;
    const int cw = g_cards.card_width, ch = g_cards.card_height;
    int x, y;
    // Position 1 hangs its box from the card's lower edge and 3 rests it on the upper edge; 4
    // lines up with the card's top and 2 with its bottom.
    switch (position) {
        case 1: x = cx + cw + 5; y = cy + ch - 1; break;
        case 4: x = cx + cw + 5; y = cy; break;
        case 3: x = cx - 4 - width; y = cy - height; break;
        default: x = cx - 4 - width; y = cy + ch - height; break;
    }
    draw_sentence(c, b, x, y, line_height, 0, ground, false);
}

void draw_cross_card(Canvas& c, const PlayRecordEntry& e, bool highlighted, int x, int y) {
    if (!is_suit(e.suit) || !is_rank(e.rank)) return;
    draw_table_card(c, highlighted ? CARD_HIGHLIGHTED : CARD_FACE, e.suit, e.rank, x, y);
}

int review_table_height(const TableFacts& f) { return table_bottom(f); }

}  // namespace

// Picks the row by language, the text by the card's case and the tense, then lets two languages
// override parts. A German lead by a seat named West that wins trick 3 gives "1. West spielt ", an
// empty lead-in, the card, " aus und" and "gewinnt Stich 3." in the present. A trick or place out
// of range gives an empty sentence.
CardSentence card_sentence(int language, int trick, int place, bool past, bool won) {
    CardSentence s;
    if (!valid_trick(trick) || place < 1 || place > 4) return s;
    const int lang = language_row(language);
    const NarrationRow& row = NARRATION[lang];
    const PlayRecordEntry& e = g_play_record.entry[trick][place];
    s.suit = e.suit;
    s.rank = e.rank;
    const CardCase k = case_of(trick, place);
    const int tense = past ? 1 : 0;
    std::string format = row.line1[k][tense];
    std::string lead_in = row.lead_in[k];
    std::string after = row.after[k];
    // From trick 2 on, a Dutch lead reads "speelt", the card and "voor", with no lead-in; the
    // first trick keeps the row's wording.
    if (lang == LANG_DUTCH && k == CASE_LEAD && trick > 1) {
        format = past ? "%i. %s speelde " : "%i. %s speelt ";
        lead_in = "";
        after = " voor";
    }
    if (lang == LANG_SPANISH && e.rank == RANK_QUEEN) {
        // The queen is "la dama".
        static const char* const feminine[] = {"de la ", "con la ", "con la ", "la "};
        lead_in = feminine[k];
    }
    s.line1 = fill(text_in(language, format.c_str()), place, seat_name(e.seat));
    s.lead_in = text_in(language, lead_in.c_str());
    if (won) {
        s.line3 = fill(text_in(language, row.won[tense]), trick, "");
        s.closing = text_in(language, after.c_str()) + row.joiner;
    } else {
        s.closing = text_in(language, after.c_str()) + ".";
    }
    return s;
}

std::string review_trick_line(int language, int trick) {
    const char* format;
    switch (language) {
        case LANG_GERMAN: format = "Stich %i"; break;
        case LANG_DANISH: format = "Stik %i:"; break;
        case LANG_DUTCH: format = "Slag %i:"; break;
        case LANG_FRENCH: format = "Levée %i:"; break;
        case LANG_ITALIAN: format = "Presa %i:"; break;
        case LANG_NORWEGIAN: format = "Stikk %i:"; break;
        case LANG_SWEDISH: format = "Stick %i:"; break;
        case LANG_SPANISH: format = "Baza %i:"; break;
        default: format = "Trick %i"; break;
    }
    return fill(text_in(language, format), trick, "");
}

// Recounts the winners up to and including the given trick, so the score is the one at the end of
// that trick and not the present one. With the initials N, S, E and W, winners N, E, S, S, W give
// "NS 3 EW 2" for trick 5. A trick with no recorded winner counts for neither side.
std::string review_count_line(int language, int trick) {
    int ns = 0, ew = 0;
    for (int t = 1; t <= std::min(trick, 13); ++t) {
        const int w = g_play.trick_winner[t];
        if (w == NORTH || w == SOUTH) ++ns;
        else if (w == EAST || w == WEST) ++ew;
    }
    const char* format = language == LANG_GERMAN ? "%c/%c %i %c/%c %i" : "%c%c %i %c%c %i";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, seat_initial(NORTH), seat_initial(SOUTH), ns, seat_initial(EAST),
                  seat_initial(WEST), ew);
    return buffer;
}

bool narration_on() { return g_display_options.annotate_cards == 1 || g_movie_table.narration_forced != 0; }

int quitted_trick_bottom(const TableFacts& f) {
    return table_is_framed(f) ? g_layout.lower_area_top : f.client_height - g_layout.toolbar_height;
}

// One card per finished trick, upright when the defenders did not win it and sideways when they
// did. With card pictures off and narration on, nothing is painted but the rectangles are still
// recorded.
void draw_quitted_tricks(Canvas& c, const TableFacts& f) {
    TrickReviewState& s = g_trick_review;
    // Cleared before the early return, so a strip that is not drawn leaves no old rectangles
    // behind.
    for (Rect& r : s.quitted_trick_rect) r = Rect{};
    if (!f.pictures_of_cards && !narration_on()) return;
    int x = g_layout.side_panel_left;
    const int bottom = quitted_trick_bottom(f);
    // The trick on its way into the strip or out of it is not there yet.
    const int count = std::clamp(f.trick_number - 1 - (trick_flight_running() ? 1 : 0), 0, 13);
    Rect* previous = nullptr;
    for (int t = 1; t <= count; ++t) {
        const bool upright = is_trick_won_by_defenders(f, t) == 0;
        const int w = upright ? g_cards.card_width : g_cards.card_height;
        const int h = upright ? g_cards.card_height : g_cards.card_width;
        const int y = bottom - 5 - h;
        if (f.pictures_of_cards) draw_table_card(c, CARD_FACE, 0, upright ? 2 : 3, x, y);
        Rect& r = s.quitted_trick_rect[t - 1];
        r = Rect{x, y, x + w, y + h};
        // The next card overlaps the previous one, whose rectangle is therefore cut back to end
        // where the next begins, so that a point falls in at most one of them.
        if (previous && previous->right > x) previous->right = x;
        previous = &r;
        // The step is 1 + 71 / 6 = 12 pixels, or 1 + 71 / 4 = 18 when large_layout is 1.
        x += 1 + 71 / (6 - 2 * g_layout.large_layout);
    }
}

void draw_trick_display(Canvas& c, int mode, Window*) {
    const TableFacts f = current_table_facts();
    // The review takes its positions from this copy with big_deal set, while the current trick
    // uses the facts as they are.
    TableFacts big = f;
    big.big_deal = true;
    compute_trick_area(big);
    const bool narrate = narration_on();
    const int lang = g_language;

    if (mode == 0) {
        const int trick = f.trick_number;
        if (!valid_trick(trick) || f.computer_lead_committing || trick_flight_running()) return;
        // The card just played is not on the table until it lands.
        const int flying = g_card_flight.card_move_type == MOVE_PLAYED_CARD ? 1 : 0;
        // trick_position is the place next to play: 4 means three cards played, of which two are
        // shown while the third is in flight. 5 means that all four have been played.
        const int shown = std::clamp(f.trick_position - 1 - flying, 0, 4);
        if (shown == 0) return;
        const bool complete = f.trick_position == 5;
        const int winner = winning_seat(trick, shown);
        const bool mark_winner = narrate || g_movie_table.winning_card_marks != 0;
        for (int place = 1; place <= shown; ++place) {
            const PlayRecordEntry& e = g_play_record.entry[trick][place];
            const int position = seat_to_screen_pos(f, e.seat);
            if (position < 1 || position > 4) continue;
            const int x = played_card_pos(f, position, 0), y = played_card_pos(f, position, 1);
            if (f.pictures_of_cards) draw_cross_card(c, e, mark_winner && e.seat == winner, x, y);
        }
        if (!narrate) return;
        for (int place = 1; place <= shown; ++place) {
            const PlayRecordEntry& e = g_play_record.entry[trick][place];
            const int position = seat_to_screen_pos(f, e.seat);
            if (position < 1 || position > 4 || !is_suit(e.suit)) continue;
            const SentenceBox b = measure_sentence(card_sentence(lang, trick, place, false, complete && e.seat == winner));
            if (f.pictures_of_cards) {
                place_sentence_beside(c, b, position, played_card_pos(f, position, 0), played_card_pos(f, position, 1),
                                      LIGHT_GREY);
            } else {
                // Without card pictures the sentence lies over the name strip, each line half the
                // strip high but at least 8 pixels. The 7 in width is the extra passed to
                // draw_sentence, which adds 6 for the border, so the box ends exactly at
                // strip.right.
                const Rect strip = g_hands_view.name_strip_rect[position];
                const int line_height = std::max(8, strip.height() / 2);
                const int width = b.width + 7;
                draw_sentence(c, b, strip.right - width - 6, strip.top, line_height, 7, LIGHT_GREY, true);
            }
        }
        return;
    }

    // The review of a past trick.
    TrickReviewState& s = g_trick_review;
    // Back to a trick number from 1, so the default of -1 becomes 0 and is refused. The box is
    // emptied before the checks, so a review that is not drawn leaves no old rectangle.
    const int r = s.reviewed_trick + 1;
    s.review_box = Rect{};
    if (!valid_trick(r) || r >= f.trick_number) return;
    const Rect ta = g_layout.trick_area;
    // A fixed sample stands in for the sentence width, so the box keeps its size whatever cards
    // are shown.
    const int sample = measure_text(g_table_fonts.small_table, "2. West discarded").cx;
    const bool english = lang == LANG_ENGLISH;
    // With English narration, a trick area of 200 by 180, a sample of 110 and the small layout,
    // the box is 200 + 200 + 45 = 445 wide and 116 + 180 + 6 = 302 high; without narration it is
    // 245 by 216.
    const int width = (narrate ? 2 * sample - 20 : 0) + ta.width() + 45 + (english ? 0 : 50) +
                      (g_layout.large_layout ? 30 : 0);
    const int height = (narrate ? 6 * 17 + 14 : 0) + ta.height() + 6 + (narrate ? 0 : 30);
    const int right = f.client_width - 5;
    const int bottom = review_table_height(f) - 10 - (f.pictures_of_cards ? g_cards.card_height : 15);
    const Rect box{right - width, bottom - height, right, bottom};
    s.review_box = box;
    c.select_pen(Pen::solid(1, BLACK));
    c.select_brush(Brush::solid(LIGHT_GREY));
    c.round_rectangle(box.left, box.top, box.right, box.bottom, 10, 10);
    c.set_background_mode(BackgroundMode::Transparent);
    c.set_text_color(BLACK);
    c.select_font(g_table_fonts.call);
    c.text_out(box.left + 3, box.bottom - 24, review_count_line(lang, r));
    c.text_out(box.left + 3, box.bottom - 46, review_trick_line(lang, r));

    const int shown = std::clamp(g_deal_window_state.trick_review_counter, 0, 4);
    const int winner = winning_seat(r, shown);
    // The highlight follows the winner among the cards shown so far, the sentence the final
    // winner. The winning card thus gets its third line as soon as it is shown, even before the
    // later cards.
    const int final_winner = g_play.trick_winner[r];
    for (int pass = 0; pass < (narrate ? 2 : 1); ++pass)
        for (int place = 1; place <= shown; ++place) {
            const PlayRecordEntry& e = g_play_record.entry[r][place];
            const int position = seat_to_screen_pos(big, e.seat);
            if (position < 1 || position > 4) continue;
            // Offsets within the trick area, so that the whole cross can be moved into the box
            // with its shape kept.
            const int dx = played_card_pos(big, position, 0) - ta.left;
            const int dy = played_card_pos(big, position, 1) - ta.top;
            int x, y;
            if (!narrate) {
                x = box.right + (g_layout.large_layout ? 0 : 5) - ta.width() + dx;
                y = box.top + 5 + dy;
            } else {
                // The left margin leaves room for sentences. In languages other than English the
                // cross starts 25 nearer the left edge of a box that is 50 wider, which gives 75
                // more pixels on the right.
                x = box.left + (g_layout.large_layout ? 250 : 170) - (english ? 0 : 25) + dx;
                y = box.top + (box.height() - ta.height()) / 2 + dy;
            }
            if (g_layout.big_cards) x -= 10;
            if (pass == 0) {
                draw_cross_card(c, e, e.seat == winner, x, y);
            } else {
                const SentenceBox b = measure_sentence(card_sentence(lang, r, place, true, e.seat == final_winner));
                place_sentence_beside(c, b, position, x, y, g_display_colors.color[SLOT_NAMES]);
            }
        }
}
