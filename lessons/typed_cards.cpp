#include "lessons/typed_cards.h"

#include <cctype>

#include "base/language.h"
#include "base/main_window.h"
#include "base/text_case.h"
#include "base/text_encoding.h"
#include "engine/auction.h"
#include "engine/play_state.h"
#include "engine/play_texts.h"
#include "lessons/answer_button.h"
#include "lessons/movie_engine.h"
#include "lessons/question_input.h"
#include "lessons/questions.h"
#include "platform/window.h"

namespace {

// The seat may change suit: he is on lead, or void in the suit led.
bool may_switch_suit(int seat) {
    int t = g_play.trick_number, p = g_play.trick_position;
    if (p <= 1 || p >= 5 || t < 1 || t > 13) return true;
    int led = g_play.trick_suit_led[t];
    return !is_suit(led) || g_deal.suit_length[seat][led] == 0;
}

// The rank a letter that also names a suit stands for after a suit was chosen, 0 when it only names a
// suit. The letters of the courseware's own list come first; a letter that is both a suit and a rank
// of its language elsewhere (French T, Italian F, Polish D) keeps its own rank, since otherwise that
// card could not be typed while its holder may switch suits.
int collision_rank(int language, char letter) {
    switch (language) {
        case LANG_DUTCH:
            if (letter == 'H' || letter == 'K') return 13;
            break;
        case LANG_DANISH:
        case LANG_NORWEGIAN:
        case LANG_SWEDISH:
        case LANG_GERMAN:
            if (letter == 'K') return 13;
            break;
        case LANG_ITALIAN:
            if (letter == 'Q') return 13;
            break;
        case LANG_SPANISH:
            if (letter == 'T') return 10;
            break;
        default:
            break;
    }
    return typed_suit_of_letter(language, letter) ? typed_rank_of_letter(language, letter) : 0;
}

}  // namespace

void handle_typed_char(unsigned ch) {
    // An open inline question takes every letter.
    if (g_question_state.active == 1) {
        question_key_char(ch);
        return;
    }
    char letter = ch < 128 ? upper_ascii(static_cast<char>(ch)) : 0;
    // The answer button's letter continues the movie (compared in the language's code page, accented
    // letters too); the letter may still select a card.
    char accelerator = answer_button_accelerator();
    if (accelerator != 0 && ch < 256 &&
        upper_in_code_page(static_cast<char>(ch), code_page_of_language(g_language)) == accelerator)
        movie_continue();

    if (!platform::is_window(g_deal_window)) return;
    if (!document_is_problem() && !in_free_play()) return;
    int seat = g_play.seat_on_play;
    if (!is_seat(seat) || letter == 0) {
        g_auction.last_key_selected_suit = false;
        return;
    }
    int old_suit = g_play.selected_suit, old_rank = g_play.selected_rank;
    int suit_named = typed_suit_of_letter(g_language, letter);
    int rank_named = typed_rank_of_letter(g_language, letter);

    // A letter of both kinds is a rank when a suit was just chosen and that card is there to take.
    const int both = collision_rank(g_language, letter);
    bool as_rank = both && g_auction.last_key_selected_suit && is_suit(g_play.selected_suit) &&
                   g_deal.card_owner[g_play.selected_suit][both] == seat;
    if (as_rank) rank_named = both;

    bool suit_selected = false;
    if (!as_rank && suit_named && g_deal.suit_length[seat][suit_named] > 0 && suit_named != g_play.selected_suit &&
        may_switch_suit(seat)) {
        g_play.selected_suit = suit_named;
        g_play.selected_rank = find_lowest_rank_in_selected_suit();
        suit_selected = true;
    }
    if (!suit_selected && rank_named && is_suit(g_play.selected_suit) &&
        g_deal.card_owner[g_play.selected_suit][rank_named] == seat)
        g_play.selected_rank = rank_named;
    g_auction.last_key_selected_suit = suit_selected;

    if (g_play.selected_suit != old_suit || g_play.selected_rank != old_rank) refresh_deal_window(1);
}
