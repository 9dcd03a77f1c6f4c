// Judging the reader's answer to the current inline question, with the verdict text in the reader's language.
#include "lessons/answer_checking.h"

#include <string>

#include "base/language.h"
#include "base/main_window.h"
#include "base/text_case.h"
#include "base/text_encoding.h"
#include "engine/auction.h"
#include "engine/deal_types.h"
#include "engine/document_state.h"
#include "engine/play_state.h"
#include "lessons/answer_feedback.h"
#include "lessons/hand_evaluation.h"
#include "lessons/question_input.h"
#include "lessons/questions.h"
#include "platform/window.h"

namespace {

// The texts here are UTF-8 literals, while the feedback holds bytes in the code page of the
// current language.
std::string cp(const char* utf8) { return to_code_page(utf8, code_page_of_language(g_language)); }


// Verdict texts of one checker: English, then the languages that have their own.
struct VerdictTexts {
    // The English pair is returned without conversion, so it has to stay plain ASCII.
    const char* right;
    const char* wrong;
    // An entry with a null right text ends the list. Six languages and that end mark fill the
    // seven places, so a further language needs a larger array.
    struct Own {
        int language;
        const char* right;
        const char* wrong;
    } own[7];
};

constexpr VerdictTexts kCardTexts{"That is the correct card.",
                                  "That card is not correct.",
                                  {{LANG_ITALIAN, "Questa è la carta corretta.", "Questa non è la carta corretta."},
                                   {LANG_DUTCH, "Dat is de juiste kaart.", "Die kaart is onjuist."},
                                   {LANG_NORWEGIAN, "Det er det riktige kortet.", "Det kortet er ikke riktig."},
                                   {LANG_SWEDISH, "Det är rätt kort.", "Det är fel kort."},
                                   {LANG_GERMAN, "Diese Karte ist richtig.", "Diese Karte ist nicht richtig."},
                                   {LANG_DANISH, "Det er det rigtige kort.", "Det er ikke det rigtige kort."},
                                   {0, nullptr, nullptr}}};
// Italian and Norwegian have no entry here or in kNumberTexts, so their readers get the English
// sentence.
constexpr VerdictTexts kHandTexts{"That is the correct hand.",
                                  "That hand is not correct.",
                                  {{LANG_DUTCH, "Dat is de juiste hand.", "Die hand is onjuist."},
                                   {LANG_DANISH, "Det er den rigtige hånd.", "Det er ikke den rigtige hånd."},
                                   {LANG_GERMAN, "Das ist die richtige Hand", "Das ist nicht die richtige Hand"},
                                   {LANG_SWEDISH, "Det är rätt hand.", "Det är fel hand."},
                                   {0, nullptr, nullptr}}};
constexpr VerdictTexts kNumberTexts{"That is correct.",
                                    "That is not correct.",
                                    {{LANG_DANISH, "Det er rigtigt", "Det er ikke rigtigt"},
                                     {LANG_DUTCH, "Dat is juist", "Dat is niet juist"},
                                     {LANG_GERMAN, "Das ist richtig", "Das ist nicht richtig"},
                                     {LANG_SWEDISH, "Det är rätt.", "Det är fel."},
                                     {0, nullptr, nullptr}}};
constexpr VerdictTexts kChoiceTexts{
    "That is the correct answer.",
    "That answer is not correct.",
    {{LANG_ITALIAN, "Questa è la risposta corretta.", "Questa risposta non è corretta."},
     {LANG_DUTCH, "Dat antwoord is juist.", "Dat antwoord is niet juist."},
     {LANG_NORWEGIAN, "Det er det riktige svaret.", "Det svaret er ikke riktig."},
     {LANG_SWEDISH, "Det är rätt svar.", "Det är fel svar."},
     {LANG_GERMAN, "Diese Antwort ist richtig.", "Diese Antwort ist nicht richtig."},
     {LANG_DANISH, "Svaret er rigtigt.", "Svaret er forkert."},
     {0, nullptr, nullptr}}};
constexpr VerdictTexts kCallTexts{
    "That is the correct call.",
    "That call is not correct.",
    {{LANG_ITALIAN, "Questa è la dichiarazione corretta.", "Questa non è la dichiarazione corretta."},
     {LANG_NORWEGIAN, "Det er den riktige meldingen.", "Den meldingen er ikke riktig."},
     {LANG_SWEDISH, "Det är rätt bud.", "Det är fel bud."},
     {LANG_GERMAN, "Diese Ansage ist richtig.", "Diese Ansage ist nicht richtig."},
     {LANG_DANISH, "Det er den rigtige melding.", "Det er ikke den rigtige melding."},
     {LANG_DUTCH, "Dat antwoord is juist.", "Dat antwoord is niet juist."},
     {0, nullptr, nullptr}}};

std::string verdict_text(const VerdictTexts& t, bool right) {
    for (const auto& o : t.own) {
        // Tested before the language, because the end mark carries language 0: a current language
        // with that value would otherwise match it and hand cp a null pointer.
        if (!o.right) break;
        if (o.language == g_language) return cp(right ? o.right : o.wrong);
    }
    return right ? t.right : t.wrong;
}

// Puts the calls where the language's sentence has its %s, which may be at the very start, as in
// German. Each pattern needs that mark, since the result of find is used unchecked.
std::string reveal_text(const std::string& list) {
    const char* t;
    switch (g_language) {
        case LANG_DUTCH: t = "Het juiste antwoord is %s."; break;
        case LANG_ITALIAN: t = "%s è la dichiarazione corretta."; break;
        case LANG_NORWEGIAN: t = "%s er det riktige svaret."; break;
        case LANG_SWEDISH: t = "Det rätta budet är %s."; break;
        case LANG_GERMAN: t = "%s ist die richtige Ansage."; break;
        case LANG_DANISH: t = "Den rigtige melding er %s."; break;
        default: t = "The correct call is %s."; break;
    }
    // Only the pattern is converted, before the list goes in: spell_call has already put the list
    // into the code page, and a second conversion would garble letters such as the ö in Klöver.
    std::string pattern = cp(t);
    std::size_t at = pattern.find("%s");
    return pattern.substr(0, at) + list + pattern.substr(at + 2);
}

// What every checker does once its verdict text is known.
void finish_check(const std::string& text, bool may_comment) {
    // Any verdict other than 1 becomes -1 here, so callers need to set only the right one.
    // card_answered has the last word: once a right card was chosen, a later wrong one changes the
    // text but leaves the verdict at 1.
    QuestionState& st = g_question_state;
    st.feedback = text.substr(0, QUESTION_FEEDBACK_MAX);
    if (st.verdict != 1) st.verdict = -1;
    if (st.card_answered) st.verdict = 1;
    if (may_comment) pick_random_comment();
    refresh_deal_window(0);
}

// The feedback of a checked answer. False when the movie has moved on to another stop meanwhile (a '>'
// question answered right), so that nothing of this answer lands on what the movie shows now.
bool feedback_kept_question(int right) {
    // Read before the feedback runs, as that call can move the movie on. Testing active alone
    // would not do, because the next stop may have an active question of its own. Callers return
    // at once on false and write nothing more.
    const unsigned generation = g_question_state.generation;
    play_result_feedback(right);
    return g_question_state.generation == generation && g_question_state.active == 1;
}

// The seat on turn is the last bidder or his partner.
bool own_side_bid() {
    // False also when there is no valid bidder or seat on turn. built_call_is_legal therefore
    // tests for a bid first; otherwise a double before the first bid would look like one against
    // opponents.
    const int turn = g_play.turn_seat, bidder = g_auction.last_bidder;
    return is_seat(bidder) && is_seat(turn) && (bidder == turn || partner_of(turn) == bidder);
}

// Brings the two notrump codes to one value, so that strains can be compared and used as an index
// into the names in spell_call. Those run notrump, spades, hearts, diamonds, clubs, so a lower
// index is a higher strain.
int strain_index(int strain) { return strain == NOTRUMP_FILE ? NOTRUMP : strain; }

}  // namespace

// Returns the call in the code page of the given language. At level 0 the strain says which call
// it is, and anything but pass or double is spelled as a redouble. Otherwise level and name are
// joined, with a space where the language wants one: level 1 in hearts is "1@H" in English and "1
// Hjärter" in Swedish. A strain outside the five names gives an empty string.
std::string spell_call(int language, int level, int strain, bool* suit_codes) {
    struct Words {
        const char* pass;
        const char* dbl;
        const char* rdbl;
        bool spaced;
        const char* strains[5];
    };
    static const Words dutch{"pas", "doublet", "redoublet", false, {"SA", "@S", "@H", "@D", "@C"}};
    static const Words italian{"Passo", "Contro", "Surc.", true, {"Senza Atout", "Picche", "Cuori", "Quadri", "Fiori"}};
    static const Words norwegian{"Pass", "Dobler", "Redobler", true, {"Notrump", "Spar", "Hjertere", "Rutere", "Kløvere"}};
    static const Words swedish{"Pass", "Dubbelt", "Redubbelt", true, {"Sang", "Spader", "Hjärter", "Ruter", "Klöver"}};
    static const Words danish{"Pas", "Dobler", "Redobler", true, {"Sans", "Spar", "Hjerter", "Ruder", "Klør"}};
    static const Words german{"Pass", "Double", "Redouble", true, {"Notrump", "Pik", "Coeur", "Karo", "Treff"}};
    static const Words english{"Pass", "Double", "Redouble", false, {"NT", "@S", "@H", "@D", "@C"}};
    const Words* w = &english;
    switch (language) {
        case LANG_DUTCH: w = &dutch; break;
        case LANG_ITALIAN: w = &italian; break;
        case LANG_NORWEGIAN: w = &norwegian; break;
        case LANG_SWEDISH: w = &swedish; break;
        case LANG_DANISH: w = &danish; break;
        case LANG_GERMAN: w = &german; break;
        default: break;
    }
    const int page = code_page_of_language(language);
    if (level == 0) {
        const char* word = strain == CALL_PASS ? w->pass : strain == CALL_DOUBLE ? w->dbl : w->rdbl;
        return to_code_page(word, page);
    }
    strain = strain_index(strain);
    if (strain < 0 || strain > 4) return std::string();
    // Converted before the ending is trimmed: every letter is then one byte in a single-byte code
    // page, and dropping the last one turns "Hjertere" into "Hjerter" for level 1.
    std::string name = to_code_page(w->strains[strain], page);
    // Norwegian names one heart, diamond or club in the singular.
    if (w == &norwegian && level == 1 && strain >= 2 && !name.empty()) name.pop_back();
    // The flag is only ever raised, so a caller can spell several calls with one variable and
    // learn whether any holds an @ code. It has to start as false.
    if (name[0] == '@' && suit_codes) *suit_codes = true;
    return std::to_string(level) + (w->spaced ? " " : "") + name;
}

// Judges a call against the last bid and the doubling so far. A level or strain of -1, the value
// for no entry, is refused. A double needs an undoubled bid by the opponents, a redouble a doubled
// bid by the own side.
bool built_call_is_legal(int level, int strain) {
    if (level < 0 || strain < 0) return false;
    const int last_level = g_auction.last_bid_level;
    if (level == 0) {
        if (strain == CALL_PASS) return true;
        if (strain == CALL_DOUBLE) return last_level >= 1 && !own_side_bid() && g_contract.doubled == UNDOUBLED;
        if (strain == CALL_REDOUBLE) return last_level >= 1 && own_side_bid() && g_contract.doubled == DOUBLED;
        return false;
    }
    if (level > 7 || strain > 5) return false;
    if (last_level < 1) return true;
    if (level < last_level) return false;
    // At the same level only a higher strain will do, which means a smaller index. Over 2 hearts
    // (index 2), 2 spades (1) is legal, while 2 hearts and 2 diamonds (3) are not; 3 clubs passes
    // because its level is higher.
    return !(level == last_level && strain_index(strain) >= strain_index(g_auction.last_bid_strain));
}

// Does nothing unless the chosen position is inside the hand and holds a card, so a stray choice
// leaves the earlier verdict alone. The answer may list several cards, and matching one of them is
// enough.
void check_card_answer() {
    QuestionState& st = g_question_state;
    const QuestionSlot* q = current_question();
    const int i = g_question_hits.chosen;
    if (!q || i < 0 || i >= QUESTION_HAND_CARDS || q->cards[0][i] == 0) return;
    st.verdict = -1;
    // The answer is read as the box shows it and Tell me names it: with the language's rank letters too.
    int listed[6];
    const int n = right_cards_of_answer(q->answer, listed, g_language_tables.rank_letters);
    bool right = false;
    for (int k = 0; k < n; ++k) right |= listed[k] == q->cards[0][i];
    if (right) {
        st.verdict = 1;
        // Makes the success last: finish_check sets the verdict back to 1 even when a later call
        // to this function has put it at -1.
        st.card_answered = 1;
        enable_answer_buttons(0);
    }
    const std::string text = verdict_text(kCardTexts, right);
    // Done for right and wrong answers alike, and before the feedback, since the function may
    // return straight after that.
    if (platform::is_window(g_deal_window)) platform::set_focus(g_deal_window);
    if (!feedback_kept_question(right ? 1 : 0)) return;
    finish_check(text, true);
}

void check_hand_answer() {
    QuestionState& st = g_question_state;
    const QuestionSlot* q = current_question();
    if (!q) return;
    st.verdict = -1;
    const int hand = g_question_hits.chosen_hand;
    // With no hand chosen there is nothing to judge: only the message is shown, without result
    // feedback or a random comment.
    if (hand < 0) {
        st.feedback = "You must select a hand.";
        st.feedback_suit_codes = 0;
        refresh_deal_window(0);
        return;
    }
    // The answer numbers the hands as the question prints them: "2" is the second hand even when it
    // is the only one shown.
    const bool right = hand == answer_hand_shown_index(*q);
    if (right) st.verdict = 1;
    const std::string text = verdict_text(kHandTexts, right);
    if (!feedback_kept_question(right ? 1 : 0)) return;
    finish_check(text, true);
}

// Compares the number with the points computed from the question, not with a stored answer, and
// accepts only an exact match.
void check_number_answer(int value) {
    QuestionState& st = g_question_state;
    if (!current_question()) return;
    const bool right = value == compute_question_points();
    st.verdict = right ? 1 : -1;
    if (right) enable_answer_buttons(0);
    const std::string text = verdict_text(kNumberTexts, right);
    if (!feedback_kept_question(right ? 1 : 0)) return;
    finish_check(text, true);
}

void check_choice_answer(int index) {
    QuestionState& st = g_question_state;
    const QuestionSlot* q = current_question();
    // A right answer is final and further choices are ignored, whereas a wrong one can be tried
    // again.
    if (!q || st.verdict == 1) return;
    g_question_hits.chosen = index;
    const char a = q->answer.empty() ? 0 : upper_ascii(q->answer[0]);
    bool right;
    if (q->kind == QUESTION_YES_NO) right = (a == 'Y' && index == 0) || (a == 'N' && index == 1);
    else right = a - '1' == index;
    // Verdict and buttons are set before the feedback, because afterwards the shared state may
    // belong to another question.
    st.verdict = right ? 1 : -1;
    if (right) enable_answer_buttons(0);
    const std::string text = verdict_text(kChoiceTexts, right);
    if (!feedback_kept_question(right ? 1 : 0)) return;
    finish_check(text, true);
}

// Handles both a call the reader has built and a request to reveal the answer. The order matters:
// legality comes first, then whether the document judges calls at all, and only then is the answer
// text walked and compared. An illegal call is therefore reported even in a problem, where a legal
// one gets no verdict.
void check_call_answer() {
    QuestionState& st = g_question_state;
    const QuestionSlot* q = current_question();
    if (!q) return;
    // Level 8 is no bid but the request to reveal. It is noted here because the entry is
    // overwritten later, and the legality test has to be passed over for it, as that test refuses
    // levels above 7.
    const bool reveal = g_auction.entry_level == 8;
    // A revealed answer is the right one: it stays so.
    if (!reveal) st.verdict = -1;
    // Cleared for every outcome; only a reveal raises it again, when its list holds @ codes.
    st.feedback_suit_codes = 0;
    const int level = g_auction.entry_level, strain = g_auction.entry_strain;
    // Every movie judges its calls, a movie that declares a book (and so holds its chapters) too:
    // only a declarer-play problem leaves them unjudged.
    const bool judged = g_document.mode == DOC_LIN || g_document.mode == DOC_TEXT || g_document.mode == DOC_BOOK;

    if (!reveal && !built_call_is_legal(level, strain)) {
        finish_check(g_language == LANG_DUTCH ? std::string("Dat is een onvoldoende bod.") : "That is an illegal call.",
                     true);
        return;
    }
    if (!judged) {
        // In a problem a call is neither right nor wrong.
        st.feedback.clear();
        // Takes the reveal request back to no entry, so that level 8 does not stay behind as if it
        // were a call.
        if (reveal) g_auction.entry_level = g_auction.entry_strain = -1;
        refresh_deal_window(0);
        return;
    }

    // The separator that joins the right calls; Dutch and Italian name only the last.
    // Each language joins the calls with its own word, as its card answer does.
    const char* separator = " or ";
    if (g_language == LANG_NORWEGIAN || g_language == LANG_SWEDISH || g_language == LANG_DANISH) separator = " eller ";
    else if (g_language == LANG_GERMAN) separator = " oder ";
    const bool replaces = g_language == LANG_DUTCH || g_language == LANG_ITALIAN;

    // Collects the right calls of a comma-separated answer. For the calls 1 heart and 2 diamonds,
    // English builds "1@H or 2@D", while Dutch keeps just "2@D". A match ends the walk early,
    // which leaves the list incomplete, but only a reveal uses the list and a reveal never
    // matches.
    std::string list;
    bool codes = false, matched = false, separate = false;
    int first_level = -1, first_strain = -1;
    std::size_t pos = 0;
    const std::string& a = q->answer;
    // Entries that start beyond offset 16 are not read. Each round either moves past a comma or
    // leaves the loop, so the walk ends even on empty entries.
    while (pos <= 16 && pos < a.size()) {
        int l = 0, s = 0;
        const int n = read_answer_call(a, pos, &l, &s);
        if (n > 0) {
            const std::string spelled = spell_call(g_language, l, s, &codes);
            if (replaces) list = spelled;
            else list += (separate ? separator : "") + spelled;
            // The test is against -1, not 0, because a pass has level 0 and counts as a first call
            // too.
            if (first_level < 0) first_level = l, first_strain = s;
            // Both strains go through strain_index, so notrump matches whichever of its two codes
            // either side uses.
            if (!reveal && l == level && strain_index(s) == strain_index(strain)) {
                matched = true;
                break;
            }
            pos += static_cast<std::size_t>(n);
        } else {
            // Letters that name no call match nothing: on to the next ','.
            while (pos < a.size() && a[pos] != ',') ++pos;
        }
        if (!(pos < a.size() && a[pos] == ',')) break;
        // Set only after a call was read, so an unreadable first entry does not put a separator at
        // the head of the list.
        if (n > 0) separate = true;
        ++pos;
    }

    if (reveal) {
        // The first right call replaces the request as the current entry; when none could be read,
        // both values become -1. The reader has not answered, so there is neither result feedback
        // nor a random comment.
        g_auction.entry_level = first_level;
        g_auction.entry_strain = first_strain;
        st.feedback_suit_codes = codes ? 1 : 0;
        if (first_level < 0) g_auction.entry_strain = -1;
        finish_check(reveal_text(list), false);
        return;
    }
    if (matched) {
        st.verdict = 1;
        enable_answer_buttons(0);
        const std::string text = verdict_text(kCallTexts, true);
        if (!feedback_kept_question(1)) return;
        finish_check(text, true);
        return;
    }
    // The verdict needs no change here: it has been -1 since the start, as a reveal has already
    // returned.
    const std::string text = verdict_text(kCallTexts, false);
    if (!feedback_kept_question(0)) return;
    finish_check(text, true);
}
