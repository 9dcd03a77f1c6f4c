#pragma once
#include <string>

// Language ids: 1 Danish, 2 Dutch, 3 English, 4 French, 5 German, 6 Italian, 7 Spanish,
// 8 Norwegian, 9 Swedish, 10 Polish.
enum Language { LANG_DANISH = 1, LANG_DUTCH, LANG_ENGLISH, LANG_FRENCH, LANG_GERMAN, LANG_ITALIAN, LANG_SPANISH,
                LANG_NORWEGIAN, LANG_SWEDISH, LANG_POLISH, LANGUAGE_COUNT = 10 };

// The row of a per-language table for a language id: the id itself, English outside 1..10.
inline int language_row(int language) { return language >= 1 && language <= LANGUAGE_COUNT ? language : LANG_ENGLISH; }

// The display language and the tables that change with it. Texts are bytes in code page 1252.
struct LanguageTables {
    int language = LANG_ENGLISH;
    char rank_letters[16] = " 123456789TJQKA";  // indexed by rank 2..14; index 10 is the ten
    std::string seat_names[5] = {"", "South", "West", "North", "East"};  // index 1..4; at most 9 bytes
};

inline constexpr char FILE_RANK_LETTERS[16] = " 123456789TJQKA";  // files and records, in every language

extern LanguageTables g_language_tables;
extern int& g_language;  // g_language_tables.language
void reset_language_tables();

// The display letters of the ranks of a language id (English for ids outside 1..10).
const char* rank_letters_of(int language);
// The language names offered to the user, ids 1..10 ("Dansk" ... "Polski"), code page 1252.
const char* language_name(int language);

// Copies the display language's letters and seat names, sets the text code page, rebuilds the
// fonts through the font command and repaints.
void apply_language_strings();
// The SL record: a language given by its name, upper-cased in a to z only; an unknown name changes
// nothing. Returns 1 when the language was set, 0 otherwise.
int set_language_by_name(const std::string& name);
// Empty hooks at the points where other parts of the program could follow a language change.
void options_applied_hook();
void seat_names_hook();

// The name of a seat (1 South, 2 West, 3 North, 4 East) in the current language; empty otherwise.
std::string seat_name(int seat);
// The display letter of a rank 2..14 in the current language; a space otherwise.
char rank_letter(int rank);

// What a change of language asks of the folders above: the card-play texts on screen written again.
// The engine's answer is installed at start-up.
struct LanguageHooks {
    void (*rewrite_play_texts)() = nullptr;
};
extern LanguageHooks g_language_hooks;
