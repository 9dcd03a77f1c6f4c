// Counting the points of a question's hand, and the Tell-me answer of every kind of question.
#include "lessons/hand_evaluation.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/language.h"
#include "base/main_window.h"
#include "base/text_case.h"
#include "base/text_encoding.h"
#include "base/text_format.h"
#include "engine/auction.h"
#include "engine/deal_types.h"
#include "engine/play_state.h"
#include "lessons/answer_checking.h"
#include "lessons/questions.h"

namespace {

// The cards of the hand a points question counts: [suit][rank] set for each card held.
struct HandTable {
    // Indexed directly by suit 1 to 4 and rank 2 to 14, so row 0 and columns 0 and 1 stay unused.
    bool held[5][15] = {};
};

// A question that brings its own first hand is counted from those cards; otherwise the cards come
// from the deal, for the seat being evaluated.
HandTable evaluated_hand() {
    HandTable t;
    const QuestionSlot* q = current_question();
    if (q && q->hand_present[0]) {
        for (int code : q->cards[0]) {
            // A code of 0 is an empty place in the hand, not the end of it, so the loop goes on.
            if (code == 0) continue;
            const int s = card_code_suit(code), r = card_code_rank(code);
            // Suit and rank index the table, so a code outside their ranges is dropped here.
            if (is_suit(s) && is_rank(r)) t.held[s][r] = true;
        }
        return t;
    }
    int seat = g_question_state.evaluated_seat;
    // points_text() falls back to South in the same way. The two must agree, or the sentence would
    // name another seat than the one counted.
    if (!is_seat(seat)) seat = SOUTH;
    // Played cards count as dealt: the owner's sign only says that the card has gone to a trick.
    for (int s = 1; s <= 4; ++s)
        for (int r = RANK_TWO; r <= RANK_ACE; ++r) t.held[s][r] = std::abs(g_deal.card_owner[s][r]) == seat;
    return t;
}

// Long-suit counting is the default: it applies when there is no current question and for every
// stored value other than DIST_SHORT_531.
int distribution_method() {
    const QuestionSlot* q = current_question();
    return q && q->distribution_method == DIST_SHORT_531 ? DIST_SHORT_531 : DIST_LONG;
}

// Points for one suit of the given length. Short-suit counting gives 5 for a void, 3 for a
// singleton, 1 for a doubleton and 0 from three cards on. Long-suit counting gives 1 for each card
// after the fourth, so six cards give 2.
int distribution_of_length(int length, int method) {
    if (method == DIST_SHORT_531) return length < 3 ? 5 - 2 * length : 0;
    return length > 4 ? length - 4 : 0;
}

// Feedback is kept in the code page of the program's language, so literals with letters outside
// ASCII pass through here. Text that is already in the code page must not, or it would be
// converted twice.
std::string cp(const char* utf8) { return to_code_page(utf8, code_page_of_language(g_language)); }

// Fills only the first %s and does not look inside the value put in. A pattern with two places is
// therefore filled by nesting two calls, the inner one taking the first place. A pattern without
// %s comes back unchanged.
std::string format_text(const std::string& pattern, const std::string& value) {
    std::string out;
    std::size_t at = pattern.find("%s");
    if (at == std::string::npos) return pattern;
    out = pattern.substr(0, at) + value + pattern.substr(at + 2);
    return out;
}

// The text is cut to QUESTION_FEEDBACK_MAX bytes. suit_codes is true for text in which card_text()
// wrote suits as @ and a letter.
void set_feedback(const std::string& text, bool suit_codes) {
    g_question_state.feedback = text.substr(0, QUESTION_FEEDBACK_MAX);
    g_question_state.feedback_suit_codes = suit_codes ? 1 : 0;
}

// The sentence that states the count. Only the English form uses own_hand and the seat; the
// translated ones speak of "this hand" in either case.
std::string points_text(int type, int method, int count, bool own_hand) {
    const bool long_suit = method != DIST_SHORT_531;
    switch (g_language) {
        case LANG_SWEDISH: {
            const char* t = type == POINTS_TOTAL       ? "Den här handen har %i honnörs- och fördelningspoäng."
                            : type == POINTS_HIGH_CARD ? "Den här handen har %i honnörspoäng."
                            : long_suit                ? "Den här handen har %i långfärgspoäng."
                                                       : "Den här handen har %i kortfärgspoäng.";
            return format_int(cp(t), count);
        }
        case LANG_GERMAN: {
            const char* t = type == POINTS_TOTAL       ? "Diese Hand hat %i Gesamtpunkte."
                            : type == POINTS_HIGH_CARD ? "Diese Hand hat %i Figurenpunkte."
                            : long_suit                ? "Diese Hand enthält %i Längenpunkt."
                                                       : "Diese Hand enthält %i Verteilungspunkt.";
            return format_int(cp(t), count);
        }
        case LANG_DUTCH:
            if (type == POINTS_TOTAL) return format_int(cp("Deze hand heeft %i totaalpunten."), count);
            if (type == POINTS_HIGH_CARD) return format_int(cp("Deze hand heeft %i honneurpunten."), count);
            // Dutch has no sentence for distribution points, so it leaves the switch and gets the
            // English one below, as languages without a case do.
            break;
        case LANG_DANISH: {
            const char* t = type == POINTS_TOTAL       ? "Denne hånd har %i totalpoint."
                            : type == POINTS_HIGH_CARD ? "Denne hånd har %i honnørpoint."
                            : long_suit                ? "Denne hånd har %i længdepoint."
                                                       : "Denne hånd har %i korthedspoint.";
            return format_int(cp(t), count);
        }
        default:
            break;
    }
    int seat = g_question_state.evaluated_seat;
    if (!is_seat(seat)) seat = SOUTH;
    const std::string who = own_hand ? std::string("This hand") : seat_name(seat);
    const char* word = type == POINTS_TOTAL ? "total" : type == POINTS_HIGH_CARD ? "high card"
                       : long_suit          ? "long suit"
                                            : "short suit";
    // Gives for example "This hand has 12 high card points." and, with a count of 1 for South,
    // "South has 1 long suit point."
    return who + " has " + std::to_string(count) + " " + word + (count == 1 ? " point." : " points.");
}

std::string hand_text(bool second) {
    switch (g_language) {
        case LANG_SWEDISH: return format_text(cp("Den %s handen"), cp(second ? "andra" : "första"));
        case LANG_DANISH: return format_text(cp("Den %s hånd."), cp(second ? "anden" : "første"));
        case LANG_DUTCH: return format_text(cp("De %s hand."), second ? "tweede" : "eerste");
        case LANG_GERMAN: return format_text(cp("Die %s Hand."), second ? "zweite" : "erste");
        default: return format_text("The %s hand.", second ? "second" : "first");
    }
}

// The words are all plain ASCII and so need no cp() before answer_text() puts them into its
// sentence.
std::string yes_no_word(bool yes) {
    switch (g_language) {
        case LANG_DANISH: return yes ? "Ja" : "Nej";
        case LANG_ITALIAN: return yes ? "Si" : "No";
        case LANG_DUTCH: return yes ? "Ja" : "Nee";
        case LANG_SWEDISH: return yes ? "Ja" : "Nej";
        default: return yes ? "Yes" : "No";
    }
}

// The sentence is converted but right goes in as it is, so callers pass it in the code page
// already.
std::string answer_text(const std::string& right) {
    const char* t;
    switch (g_language) {
        case LANG_DUTCH: t = "Het juiste antwoord is %s."; break;
        case LANG_ITALIAN: t = "%s è la risposta corretta."; break;
        case LANG_NORWEGIAN: t = "%s er det riktige svaret."; break;
        case LANG_SWEDISH: t = "Det rätta svaret är %s."; break;
        case LANG_GERMAN: t = "Die richtige Antwort ist %s."; break;
        case LANG_DANISH: t = "%s er det rigtige svar."; break;
        default: t = "The correct answer is %s."; break;
    }
    return format_text(cp(t), right);
}

// True for the whole word in any mix of upper and lower case. The length test comes first because
// the loop reads exactly seven characters; "unknown " with a trailing blank does not match.
bool reads_unknown(const std::string& s) {
    static const char word[] = "UNKNOWN";
    if (s.size() != 7) return false;
    for (int i = 0; i < 7; ++i) {
        if (upper_ascii(s[static_cast<std::size_t>(i)]) != word[i]) return false;
    }
    return true;
}

// Suits run from spades to clubs and are read at suit - 1, ranks at rank - 2: the ace, rank 14, is
// entry 12.
struct CardWords {
    const char* suits[4];
    const char* ranks[13];  // two .. ace
};
constexpr CardWords kDanishCards{{"Spar", "Hjerter", "Ruder", "Klør"},
                                 {"to", "tre", "fire", "fem", "seks", "syv", "otte", "ni", "ti", "bonde", "dame",
                                  "konge", "es"}};
constexpr CardWords kGermanCards{{"Pik", "Coeur", "Karo", "Treff"},
                                 {"Zwei", "Drei", "Vier", "Fünf", "Sechs", "Sieben", "Acht", "Neun", "Zehn", "Bube",
                                  "Dame", "König", "Ass"}};
constexpr CardWords kSwedishCards{{"Spader", "Hjärter", "Ruter", "Klöver"},
                                  {"Två", "Tre", "Fyra", "Fem", "Sex", "Sju", "Åtta", "Nio", "Tio", "Knekt", "Dam",
                                   "Kung", "Ess"}};
constexpr CardWords kNorwegianCards{{"Spar", "Hjerter", "Ruter", "Kløver"},
                                    {"to", "tre", "fire", "fem", "seks", "syv", "åtte", "ni", "ti", "knekt", "dame",
                                     "konge", "ess"}};
constexpr CardWords kItalianCards{{"Picche", "Cuori", "Quadri", "Fiori"},
                                  {"due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove", "dieci",
                                   "fante", "donna", "re", "asso"}};

// Needs at least one card, since the Dutch and Italian sentences read cards[0] without looking at
// n. The codes must hold a valid suit and rank, which index the word tables unchecked. suit_codes
// is set on every path, so the caller need not clear it.
std::string card_text(const int* cards, int n, bool* suit_codes) {
    *suit_codes = false;
    // piece turns one suit and rank into text; the separator goes between cards only, so a single
    // card stands alone.
    auto join = [&](auto piece, const char* separator) {
        std::string list;
        for (int i = 0; i < n; ++i) {
            if (i) list += separator;
            list += piece(card_code_suit(cards[i]), card_code_rank(cards[i]));
        }
        return list;
    };
    // The returned function keeps a reference to w, so w must outlive it. The tables passed below
    // are constants of this namespace and do.
    auto words = [](const CardWords& w, const char* pattern) {
        return [&w, pattern](int s, int r) {
            // The inner call puts the suit in the first %s, the outer one the rank in the %s left
            // over: for the ace of spades "%s-%s" becomes "Pik-%s" and then "Pik-Ass".
            return format_text(format_text(cp(pattern), cp(w.suits[s - 1])), cp(w.ranks[r - 2]));
        };
    };
    switch (g_language) {
        case LANG_DANISH: return format_text(cp("%s er det rigtige kort."), join(words(kDanishCards, "%s %s"), " eller "));
        case LANG_GERMAN:
            return format_text(cp(n == 1 ? "%s ist die richtige Karte." : "%s sind richtige Karten."),
                               join(words(kGermanCards, "%s-%s"), " oder "));
        case LANG_SWEDISH:
            return format_text(cp(n == 1 ? "Det korrekta kortet är %s." : "Det rätta kortet är %s."),
                               join(words(kSwedishCards, "%s %s"), " eller "));
        case LANG_NORWEGIAN:
            return format_text(cp("%s er det riktige kortet."), join(words(kNorwegianCards, "%s %s"), " eller "));
        case LANG_DUTCH: {
            *suit_codes = true;
            const int s = card_code_suit(cards[0]), r = card_code_rank(cards[0]);
            // The ten is spelled out as 10, because the letter table has a single character for
            // each rank.
            std::string rank = r == RANK_TEN ? std::string("10") : std::string(1, FILE_RANK_LETTERS[r]);
            // The leading blank in " SHDC" shifts the letters so that suit 1 gives S and suit 4
            // gives C.
            return std::string("@") + " SHDC"[s] + rank + " is de juiste kaart.";
        }
        case LANG_ITALIAN: {
            const int s = card_code_suit(cards[0]), r = card_code_rank(cards[0]);
            // Italian names the rank before the suit, so the inner call fills in the rank here,
            // the reverse of words() above.
            return format_text(format_text(cp("Il %s di %s è la carta giusta."), cp(kItalianCards.ranks[r - 2])),
                               cp(kItalianCards.suits[s - 1]));
        }
        default: {
            *suit_codes = true;
            // Two right cards, the tens of spades and hearts, are joined to "@S10 or the @H10",
            // and the pattern below supplies the first "The".
            std::string list = join(
                [](int s, int r) {
                    std::string rank = r == RANK_TEN ? std::string("10") : std::string(1, rank_letter(r));
                    return std::string("@") + " SHDC"[s] + rank;
                },
                " or the ");
            return format_text("The %s is the correct card.", list);
        }
    }
}

}  // namespace

// Counts one suit when suit is 1 to 4, and the whole hand for any other value, such as the 0
// passed by compute_question_points(). Spades A K Q 3 2 give 4 + 3 + 2 = 9 high card points and,
// counted by long suits, 1 for the fifth card: 10 in total.
int compute_hand_points(int suit, int type) {
    const HandTable t = evaluated_hand();
    const int method = distribution_method();
    int high = 0, dist = 0;
    const int first = is_suit(suit) ? suit : SPADES;
    const int last = is_suit(suit) ? suit : CLUBS;
    for (int s = first; s <= last; ++s) {
        int length = 0;
        for (int r = RANK_TWO; r <= RANK_ACE; ++r) {
            if (!t.held[s][r]) continue;
            ++length;
            // The distance above the ten is the usual count: jack 1, queen 2, king 3, ace 4.
            if (r > RANK_TEN) high += r - RANK_TEN;
        }
        // Stands outside the card loop because a suit without cards scores as well: 5 points in
        // short-suit counting.
        dist += distribution_of_length(length, method);
    }
    if (type == POINTS_HIGH_CARD) return high;
    if (type == POINTS_DISTRIBUTION) return dist;
    return high + dist;
}

// Entries 1 to 4 receive the suits and entry 0 their sum. The sums are cleared first, so the
// function can be run again for another hand.
void evaluate_all_suits() {
    QuestionSet& set = g_question_set;
    set.high_card_points[0] = set.distribution_points[0] = 0;
    for (int s = 1; s <= 4; ++s) {
        set.high_card_points[s] = compute_hand_points(s, POINTS_HIGH_CARD);
        set.distribution_points[s] = compute_hand_points(s, POINTS_DISTRIBUTION);
        set.high_card_points[0] += set.high_card_points[s];
        set.distribution_points[0] += set.distribution_points[s];
    }
    const QuestionSlot* q = current_question();
    const int type = q ? q->point_type : POINTS_TOTAL;
    // Only the sum the question does not ask about is cleared, so the two entries 0 still add up
    // to the points asked for. The figures of the single suits stay.
    if (type == POINTS_DISTRIBUTION) set.high_card_points[0] = 0;
    if (type == POINTS_HIGH_CARD) set.distribution_points[0] = 0;
}

int compute_question_points() {
    const QuestionSlot* q = current_question();
    return compute_hand_points(0, q ? q->point_type : POINTS_TOTAL);
}

// Choosing the same hand again changes nothing, not even a chosen value that was set elsewhere in
// the meantime.
void set_answer_value(int index) {
    if (index == g_question_hits.chosen_hand) return;
    g_question_hits.chosen_hand = index;
    g_question_hits.chosen = index;
}

// Gives the answer away: marks the question as answered, writes the feedback for its kind and has
// the deal window drawn again. The refresh comes last on both ways out, so that the window shows
// the finished state.
void reveal_quiz_answer() {
    QuestionState& st = g_question_state;
    st.verdict = 1;
    const QuestionSlot* q = current_question();
    if (!q) {
        refresh_deal_window(0);
        return;
    }
    switch (q->kind) {
        case QUESTION_POINTS:
            set_feedback(points_text(q->point_type, q->distribution_method, compute_question_points(),
                                     q->hand_present[0] != 0),
                         false);
            g_question_hits.chosen = st.random_offset;
            break;
        case QUESTION_HAND: {
            // Only an answer starting with 2 means the second hand; an empty answer counts as the
            // first.
            const bool second = !q->answer.empty() && q->answer[0] == '2';
            set_feedback(hand_text(second), false);
            // The hand is chosen where the box prints it.
            set_answer_value(answer_hand_shown_index(*q));
            break;
        }
        case QUESTION_YES_NO:
        case QUESTION_CHOICE: {
            const char a = q->answer.empty() ? 0 : q->answer[0];
            std::string right;
            if (q->kind == QUESTION_YES_NO) {
                if (a == 'Y' || a == 'y') right = yes_no_word(true);
                else if (a == 'N' || a == 'n') right = yes_no_word(false);
            } else {
                std::string labels[QUESTION_LABELS_MAX];
                const int n = split_choice_labels(q->choices, labels);
                // The answer's digit counts from 1, so '1' picks label 0. An empty answer makes a
                // 0 and i negative, which the range test below rejects.
                const int i = a - '1';
                if (i >= 0 && i < n) right = labels[i];
            }
            std::string plain;
            // Ampersands are left out of the label, so "&Double" reads "Double" in the sentence,
            // and the text stops at 70 bytes.
            for (char c : right)
                if (c != '&' && plain.size() < 70) plain += c;
            // In quotes the word reads as the label of a choice and not as a statement that the
            // answer is not known. The test comes after the ampersands are gone, so "&Unknown" is
            // caught too.
            if (reads_unknown(plain)) plain = "\"" + plain + "\"";
            set_feedback(answer_text(plain), false);
            break;
        }
        case QUESTION_CARD: {
            int cards[6];
            const int n = right_cards_of_answer(q->answer, cards, g_language_tables.rank_letters);
            // card_text() must not be called without a card. With none, the feedback is emptied so
            // that an earlier text does not stay on show.
            if (n > 0) {
                bool codes = false;
                std::string text = card_text(cards, n, &codes);
                set_feedback(text, codes);
            } else {
                set_feedback("", false);
            }
            break;
        }
        case QUESTION_CALL:
            // For a call question the choices field is itself the text to show, and it is taken
            // over as it stands, without cp().
            set_feedback(q->choices, false);
            g_auction.entry_level = 8;
            check_call_answer();
            break;
        default:
            break;
    }
    refresh_deal_window(0);
}
