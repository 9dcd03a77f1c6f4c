/*
 * Holds the display language with its rank letters and seat names, and carries a language change
 * through the program. A change by name sets the id first, then copies the letters and names,
 * switches the text code page, has the play texts rewritten and sends the deal window a font
 * command, and last loads the card decks. The id must be set before the strings are applied,
 * because each of those steps works from it.
 */
#include "base/language.h"

#include <cstring>

#include "base/card_decks.h"
#include "base/card_ids.h"
#include "base/command_ids.h"
#include "base/main_window.h"
#include "base/text_case.h"
#include "base/text_encoding.h"
#include "base/user_profile.h"
#include "platform/event_loop.h"
#include "platform/graphics.h"
#include "platform/window.h"

LanguageTables g_language_tables;
// Refers to the field inside the global tables. A reset assigns into the same object, so the
// reference stays good.
int& g_language = g_language_tables.language;

LanguageHooks g_language_hooks;

namespace {

struct LanguageRow {
    const char* name;   // UTF-8
    const char* ranks;
    const char* seats[4];  // South, West, North, East, UTF-8
};

// Indexed directly by language id, so the order must follow the enum. Each rank string has 15
// characters and its closing zero, filling the 16 bytes that are copied whole; a shorter one would
// be read past its end. In the French row, rank 13 gives 'R'.
constexpr LanguageRow kRows[LANGUAGE_COUNT + 1] = {
    {"", " 123456789TJQKA", {"South", "West", "North", "East"}},
    {"Dansk", " 123456789TBDKE", {"Syd", "Vest", "Nord", "Øst"}},
    {"Nederlands", " 123456789TBVHA", {"Zuid", "West", "Noord", "Oost"}},
    {"English", " 123456789TJQKA", {"South", "West", "North", "East"}},
    {"Français", " 123456789TVDRA", {"Sud", "Ouest", "Nord", "Est"}},
    {"Deutsch", " 123456789ZBDKA", {"Süd", "West", "Nord", "Ost"}},
    {"Italiano", " 123456789TFDRA", {"Sud", "Ovest", "Nord", "Est"}},
    {"Espanol", " 123456789TJQKA", {"Sur", "Oeste", "Norte", "Este"}},
    {"Norsk", " 123456789TJQKA", {"Syd", "Vest", "Nord", "Øst"}},
    {"Svenska", " 123456789TkDKE", {"Syd", "Väst", "Nord", "Öst"}},
    {"Polski", " 123456789TWDKA", {"S", "W", "N", "E"}},
};

const LanguageRow& row_of(int language) {
    return kRows[language_row(language)];
}

// The card-play texts on screen (trick line, end-of-play line, verdict) are formatted again in the
// new language by the card-play engine.
void rewrite_play_texts() {
    if (g_language_hooks.rewrite_play_texts) g_language_hooks.rewrite_play_texts();
}

}  // namespace

void reset_language_tables() {
    g_language_tables = LanguageTables{};
    platform::set_text_code_page(1252);
}

const char* rank_letters_of(int language) {
    return kRows[language_row(language)].ranks;
}

const char* language_name(int language) {
    // Converted once and kept, so the returned pointer stays valid after the call.
    static std::string names[LANGUAGE_COUNT + 1];
    if (language < 1 || language > LANGUAGE_COUNT) return "";
    if (names[language].empty()) names[language] = to_code_page(kRows[language].name, 1252);
    return names[language].c_str();
}

void options_applied_hook() {}
void seat_names_hook() {}

void apply_language_strings() {
    const LanguageRow& row = row_of(g_language);
    std::memcpy(g_language_tables.rank_letters, row.ranks, sizeof g_language_tables.rank_letters);
    for (int seat = SOUTH; seat <= EAST; ++seat)
        g_language_tables.seat_names[seat] = to_code_page(row.seats[seat - 1], 1252);
    platform::set_text_code_page(code_page_of_language(g_language));
    seat_names_hook();
    rewrite_play_texts();
    if (platform::is_window(g_deal_window)) {
        // The command for the font already chosen is sent again, so the choice is unchanged while
        // the fonts are rebuilt for the new language.
        unsigned command = g_display_options.font_choice == 2   ? CMD_FONT_VERDANA
                           : g_display_options.font_choice == 1 ? CMD_FONT_TIMES
                                                                : CMD_FONT_ARIAL;
        platform::send_message(g_deal_window, platform::MSG_COMMAND, platform::make_wparam(command, 0), 0);
        platform::invalidate(g_deal_window, nullptr, false);
    }
}

int set_language_by_name(const std::string& name) {
    // Both sides are bytes in code page 1252 and only a to z are raised: "français" matches, but a
    // capital Ç is a different byte and does not.
    std::string wanted = upper_ascii(name);
    for (int id = 1; id <= LANGUAGE_COUNT; ++id) {
        if (wanted != upper_ascii(language_name(id))) continue;
        g_language = id;
        apply_language_strings();
        options_applied_hook();
        load_card_decks();
        return 1;
    }
    return 0;
}

std::string seat_name(int seat) {
    return is_seat(seat) ? g_language_tables.seat_names[seat] : std::string();
}

char rank_letter(int rank) {
    // Index 15 holds the closing zero, so 14 is the last rank let through.
    return rank >= 0 && rank <= 14 ? g_language_tables.rank_letters[rank] : ' ';
}
