// Posing the inline question of an LB record, and ending it.
#include "lessons/questions.h"

#include "base/language.h"
#include "base/main_window.h"
#include "base/random.h"
#include "base/text_case.h"
#include "engine/auction.h"
#include "engine/bidding_box_state.h"
#include "engine/deal_types.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/play_state.h"
#include "lessons/answer_checking.h"
#include "lessons/hand_evaluation.h"
#include "lessons/links.h"
#include "lessons/table_requests.h"
#include "platform/window.h"

namespace {

// Five letters fold into QUESTION_POINTS, so the kind alone does not say what is counted;
// parse_question_argument keeps the letter and settles that later. A letter not listed gives
// QUESTION_NONE, and no question is posed.
int kind_of_letter(char letter) {
    switch (letter) {
        case 'B': return QUESTION_CALL;
        case 'C': return QUESTION_CARD;
        case 'P': case 'L': case 'T': case 'S': case 'D': return QUESTION_POINTS;
        case 'H': return QUESTION_HAND;
        case 'Y': return QUESTION_YES_NO;
        case 'M': return QUESTION_CHOICE;
        default: return QUESTION_NONE;
    }
}

int suit_of_letter(char c) {
    switch (c) {
        case 'S': return 1;
        case 'H': return 2;
        case 'D': return 3;
        case 'C': return 4;
        default: return 0;
    }
}

// 0 means the character is no rank letter, which read_question_hand takes as a sign to skip it.
int file_rank_of(char c) {
    for (int r = RANK_TWO; r <= RANK_ACE; ++r)
        if (FILE_RANK_LETTERS[r] == c) return r;
    return 0;
}

// A text field up to its '^' or the end; returns where the next field starts.
std::size_t read_text_field(std::string_view a, std::size_t pos, std::string& out, std::size_t limit, bool tildes) {
    out.clear();
    while (pos < a.size() && a[pos] != '^') {
        char c = a[pos++];
        if (tildes && c == '~') c = '|';
        // Characters beyond the limit are dropped but still consumed, so an overlong field does
        // not spill into the next one.
        if (out.size() < limit) out += c;
    }
    // Steps over the '^'. At the end of the text the position stays at the size, so the fields
    // that follow read as empty.
    return pos < a.size() ? pos + 1 : pos;
}

void clear_hit_state() {
    QuestionHitAreas& h = g_question_hits;
    h.hovered = h.pressed = h.chosen = -1;
    h.tell_me_hover = h.tell_me_press = -1;
}

// A points question's right value and the place of its button among the five.
void set_number_buttons() {
    evaluate_all_suits();
    QuestionState& st = g_question_state;
    st.number_base = g_question_set.high_card_points[0] + g_question_set.distribution_points[0];
    // The offset is drawn from 0 to 4 and then held down to the right value itself. With a value
    // of 2 and a draw of 4 it becomes 2, so value minus offset cannot go below zero.
    st.random_offset = random_value() % 5;
    if (st.random_offset > st.number_base) st.random_offset = st.number_base;
}

}  // namespace

std::size_t read_question_hand(std::string_view a, std::size_t pos, bool first_hand, int* suit,
                               int cards[QUESTION_HAND_CARDS], int* present) {
    int n = 0;
    while (pos < a.size()) {
        const char c = upper_ascii(a[pos++]);
        if (c == '^') return pos;
        // Suit letters are tested before ranks and only change *suit. Cards ahead of the first
        // suit letter take the suit passed in, which for the second hand is the last one named in
        // the first.
        if (int s = suit_of_letter(c)) {
            *suit = s;
            continue;
        }
        const int rank = file_rank_of(c);
        if (!rank) continue;
        cards[n++] = card_code(*suit, rank);
        *present = 1;
        // Stopping at a full hand keeps n inside the cards array, even when more rank letters
        // follow.
        if (n == QUESTION_HAND_CARDS) {
            // The character after a full first hand ends its field, whatever it is.
            if (first_hand && pos < a.size()) ++pos;
            return pos;
        }
    }
    return pos;
}

// A question the reader can get right: its answer names something the question box offers. One that
// cannot be answered is not posed, as for a letter that names no kind.
bool question_can_be_answered(const QuestionSlot& q) {
    // An empty answer gives 0, which is neither 'Y' nor 'N' and makes a negative choice index, so
    // those kinds are refused without a test of their own.
    const char first = q.answer.empty() ? 0 : upper_ascii(q.answer[0]);
    switch (q.kind) {
        case QUESTION_POINTS: return true;  // the right value is counted from the hand
        case QUESTION_YES_NO: return first == 'Y' || first == 'N';
        case QUESTION_HAND: return answer_hand_shown_index(q) >= 0;  // the hand named is printed
        case QUESTION_CHOICE: {
            // The right choice is a button the reader can read: a label of blanks (or only an
            // accelerator mark) names nothing.
            std::string labels[QUESTION_LABELS_MAX];
            // Choices are numbered from 1 in the answer: '1' is label 0. With two labels, an
            // answer of '3' gives index 2 and is refused.
            const int i = first - '1';
            if (i < 0 || i >= split_choice_labels(q.choices, labels)) return false;
            return labels[i].find_first_not_of(" &") != std::string::npos;
        }
        case QUESTION_CARD: {
            int right[6];
            const int n = right_cards_of_answer(q.answer, right, g_language_tables.rank_letters);
            // One right card found in the first hand is enough; the second hand is not searched.
            for (int k = 0; k < n; ++k)
                for (int c : q.cards[0])
                    if (c == right[k]) return true;
            return false;
        }
        case QUESTION_CALL: {
            // The calls are listed from the first character, separated by commas.
            std::size_t pos = 0;
            // A call is read only if it starts at index 16 or before. For "1S,2H" the reads start
            // at 0 and then at 3, just behind the comma.
            while (pos <= 16 && pos < q.answer.size()) {
                int level = 0, strain = 0;
                const int n = read_answer_call(q.answer, pos, &level, &strain);
                // A call the auction on the table does not allow could never be made.
                if (n > 0 && built_call_is_legal(level, strain)) return true;
                const std::size_t comma = q.answer.find(',', pos);
                if (comma == std::string::npos) break;
                pos = comma + 1;
            }
            return false;
        }
        default: return false;
    }
}

// The first character decides the form: anything but '*' or '>', or an empty text, is a link. A
// mark with no known kind letter behind it leaves the form at NOTHING. In ">YOpen?^^Y^" the mark
// sets explain, 'Y' is the kind, "Open?" the prompt, the choices are empty and the answer is "Y".
ParsedQuestion parse_question_argument(std::string_view a) {
    ParsedQuestion p;
    if (a.empty() || (a[0] != '*' && a[0] != '>')) {
        p.form = ParsedQuestion::LINK;
        return p;
    }
    p.explain = a[0] == '>' ? 1 : 0;
    if (a.size() < 2) return p;
    p.letter = upper_ascii(a[1]);
    const int kind = kind_of_letter(p.letter);
    if (kind == QUESTION_NONE) return p;
    p.form = ParsedQuestion::QUESTION;
    QuestionSlot& q = p.slot;
    q.kind = kind;
    std::size_t pos = 2;
    // The fields have a fixed order and each read starts where the one before ended, so none may
    // be left out, even when its kind has no use for it. Only the choices turn '~' into '|'.
    pos = read_text_field(a, pos, q.prompt, QUESTION_PROMPT_MAX, false);
    pos = read_text_field(a, pos, q.choices, QUESTION_CHOICES_MAX, true);
    pos = read_text_field(a, pos, q.answer, QUESTION_ANSWER_MAX, false);
    int suit = 1;
    pos = read_question_hand(a, pos, true, &suit, q.cards[0], &q.hand_present[0]);
    read_question_hand(a, pos, false, &suit, q.cards[1], &q.hand_present[1]);
    // A points question drops the answer text, since its value is counted from the hand. DIST_LONG
    // holds unless the letter is 'D' or 'S'.
    if (kind == QUESTION_POINTS) {
        q.distribution_method = DIST_LONG;
        q.answer.clear();
        switch (p.letter) {
            case 'T': q.point_type = POINTS_TOTAL; break;
            case 'D': q.point_type = POINTS_TOTAL; q.distribution_method = DIST_SHORT_531; break;
            case 'P': q.point_type = POINTS_HIGH_CARD; break;
            case 'L': q.point_type = POINTS_DISTRIBUTION; break;
            case 'S': q.point_type = POINTS_DISTRIBUTION; q.distribution_method = DIST_SHORT_531; break;
            default: break;
        }
    }
    return p;
}

void reset_question_set_in_lessons() {
    for (QuestionSlot& s : g_question_set.slot) s = QuestionSlot{};
    g_question_set.current = -1;
    g_question_set.last = -1;
}

// The argument is parsed and checked before anything is closed, so a link or an unanswerable
// question leaves the set and box of the previous one in place.
void movie_pose_question() {
    QuestionState& st = g_question_state;
    st.explain = 0;
    const ParsedQuestion p = parse_question_argument(g_tag_argument);
    if (p.form == ParsedQuestion::LINK) {
        follow_link(g_tag_argument, LINK_FILE_COMMAND);
        return;
    }
    st.explain = p.explain;
    if (p.form != ParsedQuestion::QUESTION) return;
    // A question the reader could never get right is not posed.
    if (!question_can_be_answered(p.slot)) return;

    // Closing clears the active flag, so it has to come before the flag is set for the new
    // question.
    close_question_in_lessons();
    reset_question_set_in_lessons();
    st.active = 1;
    g_question_set.last = 0;
    g_question_set.slot[0] = p.slot;
    g_question_set.slot[0].inline_flag = 1;
    g_question_set.current = 0;
    // Drops any half-built call, so a call question starts with neither level nor strain chosen.
    g_auction.entry_level = g_auction.entry_strain = -1;
    st.verdict = 0;
    st.card_answered = 0;
    st.feedback.clear();
    st.feedback_suit_codes = 0;
    ++st.generation;
    clear_hit_state();
    g_question_hits.chosen_hand = -1;
    // These steps come last because the question must already be stored in the set as the current
    // one when the bidding box opens or the points are counted.
    if (p.slot.kind == QUESTION_CALL) open_bidding_box();
    if (p.slot.kind == QUESTION_POINTS) set_number_buttons();
}

// The active flag falls before the window goes, so code run by the destruction finds no active
// question. The bidding box is left alone here; close_question_box_in_lessons also switches that
// off.
void close_question_in_lessons() {
    g_question_state.active = 0;
    if (platform::is_window(g_question_box)) platform::destroy_window(g_question_box);
}

void close_question_box_in_lessons() {
    if (platform::is_window(g_question_box)) platform::destroy_window(g_question_box);
    g_question_state.active = 0;
    g_question_hits.hovered = -1;
    bidding_box_off();
}

// Asks the question already in the set again, this time in a window of its own. It reads slot 0
// and needs movie_pose_question to have filled it; with an empty set it only closes what is open.
void question_box_link() {
    QuestionState& st = g_question_state;
    const bool box_existed = platform::is_window(g_question_box);
    int kind_shown = 0;
    if (!box_existed) close_question_in_lessons();
    else if (const QuestionSlot* q = current_question()) kind_shown = q->kind;
    if (g_question_set.last == -1) {
        if (box_existed) close_question_in_lessons();
        return;
    }
    st.evaluated_seat = g_play.turn_seat;
    // A box already showing the same kind is kept, along with its verdict and hit state; another
    // kind is replaced below.
    if (box_existed && kind_shown == g_question_set.slot[0].kind) return;
    // While a chapter is being sought no box is built, as the page is only passed through.
    if (g_navigation.chapter_seek) return;
    if (platform::is_window(g_question_box)) platform::destroy_window(g_question_box);
    g_auction.entry_level = g_auction.entry_strain = -1;
    st.active = 1;
    st.verdict = 0;
    ++st.generation;
    clear_hit_state();
    // The set keeps the question the LB record posed; the link's box is the one asked.
    if (g_question_set.current < 0) g_question_set.current = 0;
    const int kind = g_question_set.slot[0].kind;
    if (kind == QUESTION_POINTS) set_number_buttons();
    if (kind == QUESTION_CALL) open_bidding_box();
    if (platform::is_window(g_deal_window))
        platform::create_window("Question box", "", platform::STYLE_CHILD | platform::STYLE_BORDER, 0, 0, 10, 10,
                                g_deal_window, 0);
}

// Both tests are needed: closing a question leaves its verdict standing, so a verdict of 1 may
// belong to one that has ended.
bool question_answered_right() { return g_question_state.active == 1 && g_question_state.verdict == 1; }
void reset_question_choice() { g_question_hits.chosen = -1; }
void clear_question_feedback() {
    g_question_state.feedback.clear();
    g_question_state.feedback_suit_codes = 0;
}
bool question_set_has_next() { return false; }
bool question_set_past_first() { return false; }
void question_box_command(unsigned) {}
void set_question_box_focus() {}
void destroy_question_box() {}
bool card_question_pending() { return false; }
void pose_question_box_link() { question_box_link(); }

void install_question_hooks() {
    g_question_hooks.close_question = close_question_in_lessons;
    g_question_hooks.close_question_box = close_question_box_in_lessons;
    g_question_hooks.reset_question_set = reset_question_set_in_lessons;
}
