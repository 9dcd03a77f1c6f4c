/*
 * Looks up the verdicts, trick lines and typed letters of the card play in tables with one row per
 * language id. Lookups go through row_of, so an unknown id lands on the English row and the empty
 * row 0 is not read. Verdicts and trick lines are converted to the language's code page on the way
 * out; suit letters are returned as stored.
 */
#include "engine/play_texts.h"

#include <cstdio>

#include "base/language.h"
#include "base/text_encoding.h"
#include "engine/deal_types.h"

namespace {

int row_of(int language) { return language >= 1 && language <= 10 ? language : LANG_ENGLISH; }

// Written in UTF-8; converted to the language's code page when used.
const char* const VERDICTS[11][3] = {
    {"", "", ""},
    {"Ukorrekt", "Correct", "Afbrudt"},
    {"Fout", "Correct", "Onvolledig"},
    {"Incorrect", "Correct", "Incomplete"},
    {"Incorrecte", "Correct", "Incomplète"},
    {"Falsch", "Richtig", "Unvollständig"},
    {"Non corretta", "Bene!", "Non giocata"},
    {"Incorrecto", "Correct", "Incompleto"},
    {"Ukorrekt", "Correct", "Ufullstendig"},
    {"Felaktigt spelat", "Correct", "Oavslutad"},
    {"Incorrect", "Correct", "Incomplete"},
};

const char* const TRICK_LINES[11] = {
    "",
    "%s tager stik %i",
    "%s wint slag %i",
    "%s wins trick %i.",
    "%s fait levée %i",
    "%s gewinnt Stich %i",
    "%s vince la presa %i",
    "%s gana la baza %i",
    "%s vinner stikk %i.",
    "%s vinner stick %i",
    "%s wins trick %i.",
};

// The leading space fills index 0, so a suit number indexes its letter directly: K is suit 4 in
// row 1 but suit 3 in row 5.
const char* const SUIT_LETTERS[11] = {
    "",      " SHRK", " SHRK", " SHDC", " POCT", " PCKT",
    " PCQF", " PCDT", " SHRK", " SHRK", " SHDC",
};


std::string in_code_page(int language, const char* utf8) {
    return to_code_page(utf8, code_page_of_language(row_of(language)));
}

}  // namespace

// A kind outside 0..2 would index past the row's three texts, so it becomes VERDICT_INCOMPLETE.
std::string verdict_text(int language, VerdictKind kind) {
    int k = kind >= VERDICT_DEFEATED && kind <= VERDICT_INCOMPLETE ? kind : VERDICT_INCOMPLETE;
    return in_code_page(language, VERDICTS[row_of(language)][k]);
}

std::string trick_line_format(int language) { return in_code_page(language, TRICK_LINES[row_of(language)]); }

std::string trick_line(int language, const std::string& seat_name, int trick) {
    std::string format = trick_line_format(language);
    // With the name cut to 40 bytes and formats far shorter than that, the line fits for any trick
    // number. The name goes in unconverted, so it must already be in the format's code page.
    char buffer[160];
    // The formats are our own: one %s, one %i.
    std::snprintf(buffer, sizeof buffer, format.c_str(), seat_name.substr(0, 40).c_str(), trick);
    return buffer;
}

const char* typed_suit_letters(int language) { return SUIT_LETTERS[row_of(language)]; }

const char* display_rank_letters(int language) { return rank_letters_of(row_of(language)); }

// The comparison is exact on case, so the caller must upper-case the letter first.
int typed_rank_of_letter(int language, char letter) {
    const char* letters = display_rank_letters(language);
    for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
        if (letters[rank] == letter) return rank;
    // The jack's own letter cannot be typed in Swedish; both languages take "J" for it.
    if (letter == 'J' && (row_of(language) == LANG_NORWEGIAN || row_of(language) == LANG_SWEDISH)) return 11;
    return 0;
}

int typed_suit_of_letter(int language, char letter) {
    const char* letters = typed_suit_letters(language);
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        if (letters[suit] == letter) return suit;
    return 0;
}
