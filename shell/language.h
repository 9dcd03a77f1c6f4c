#pragma once
#include <string>

// Language ids: 1 Danish, 2 Dutch, 3 English, 4 French, 5 German, 6 Italian, 7 Spanish,
// 8 Norwegian, 9 Swedish, 10 Polish.
enum Language { LANG_DANISH = 1, LANG_DUTCH, LANG_ENGLISH, LANG_FRENCH, LANG_GERMAN, LANG_ITALIAN, LANG_SPANISH,
                LANG_NORWEGIAN, LANG_SWEDISH, LANG_POLISH, LANGUAGE_COUNT = 10 };

extern int g_language;

// Sets the rank letters, seat names and code page of the current language.
void apply_language_strings();
// The name of a seat (1 South, 2 West, 3 North, 4 East) in the current language; empty otherwise.
std::string seat_name(int seat);
