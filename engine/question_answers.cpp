/*
 * Turns the author's answer and choice texts into card codes, calls, hand positions and labels.
 * The card reader builds on answer_suit and answer_rank, whose 0 means no match, and the hand
 * lookup builds on shown_hands. Nothing here keeps state; results go to the caller's arrays.
 */
#include "engine/question_answers.h"

#include "base/language.h"
#include "base/text_case.h"

int answer_suit(char letter) {
    switch (upper_ascii(letter)) {
        case 'S': return 1;
        case 'H': return 2;
        case 'D': return 3;
        case 'C': return 4;
        default: return 0;
    }
}

// The loop runs on after a match: if language_ranks has K at 11, K still gives 13, because the
// file letter matches later.
int answer_rank(char letter, const char* language_ranks) {
    const char c = upper_ascii(letter);
    int rank = 0;
    for (int r = RANK_TWO; r <= RANK_ACE; ++r)
        if (FILE_RANK_LETTERS[r] == c || (language_ranks && upper_ascii(language_ranks[r]) == c)) rank = r;
    return rank;
}

// Entries start at 0, 3, 6 and so on up to 15. An unreadable pair is skipped but reading goes on
// after its comma: "SA,ZZ,H3" gives 34 and 43, count 2.
int right_cards_of_answer(const std::string& answer, int out[6], const char* language_ranks) {
    int n = 0;
    std::size_t pos = 0;
    while (pos <= 16 && n < 6 && pos + 1 < answer.size()) {
        const int suit = answer_suit(answer[pos]);
        const int rank = answer_rank(answer[pos + 1], language_ranks);
        if (suit && rank) out[n++] = card_code(suit, rank);
        if (pos + 2 < answer.size() && answer[pos + 2] == ',') pos += 3;
        else break;
    }
    return n;
}

int shown_hands(const QuestionSlot& q, int out[2]) {
    int n = 0;
    for (int h = 0; h < 2; ++h)
        if (q.hand_present[h]) out[n++] = h;
    return n;
}

// The result counts printed hands only: with just the second hand present, answer "2" gives 0.
int answer_hand_shown_index(const QuestionSlot& q) {
    const int hand = !q.answer.empty() && q.answer[0] == '2' ? 1 : !q.answer.empty() && q.answer[0] == '1' ? 0 : -1;
    int shown[2];
    const int n = shown_hands(q, shown);
    for (int i = 0; i < n; ++i)
        if (shown[i] == hand) return i;
    return -1;
}

// "4H" gives level 4, strain 2 and returns 2. On a return of 0 the outputs are left untouched.
int read_answer_call(const std::string& answer, std::size_t pos, int* level, int* strain) {
    if (pos >= answer.size()) return 0;
    const char c = upper_ascii(answer[pos]);
    if (c == 'P' || c == 'X' || c == 'R') {
        *level = 0;
        *strain = c == 'P' ? CALL_PASS : c == 'X' ? CALL_DOUBLE : CALL_REDOUBLE;
        return 1;
    }
    if (c < '1' || c > '7' || pos + 1 >= answer.size()) return 0;
    static const char strains[] = "NSHDC";
    const char s = upper_ascii(answer[pos + 1]);
    for (int i = 0; i < 5; ++i)
        if (strains[i] == s) {
            *level = c - '0';
            *strain = i;
            return 2;
        }
    return 0;
}

// An empty text gives no labels, yet "Yes|" gives two, the second empty. Text after the eighth
// label is dropped.
int split_choice_labels(const std::string& choices, std::string out[QUESTION_LABELS_MAX]) {
    if (choices.empty()) return 0;
    int n = 0;
    std::size_t start = 0;
    while (n < QUESTION_LABELS_MAX) {
        std::size_t bar = choices.find('|', start);
        out[n++] = choices.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return n;
}
