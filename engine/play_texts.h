#pragma once
#include <string>

#include "base/language.h"  // FILE_RANK_LETTERS

// Texts and letters of the card play, per language id (1 Danish ... 10 Polish; others use English).

enum VerdictKind { VERDICT_DEFEATED = 0, VERDICT_MADE = 1, VERDICT_INCOMPLETE = 2 };

// In the language's code page.
std::string verdict_text(int language, VerdictKind kind);
// A printf format with the winner's seat name (%s) and the trick number (%i), in the code page.
std::string trick_line_format(int language);
// The trick line filled in.
std::string trick_line(int language, const std::string& seat_name, int trick);

// Letters the user types for the suits, indexed 1..4 (spades, hearts, diamonds, clubs).
const char* typed_suit_letters(int language);
// Display letters of the ranks, 15 characters indexed by rank (index 10 the ten's letter).
const char* display_rank_letters(int language);
// The letters of records and files in every language.
inline constexpr const char* FILE_SUIT_LETTERS = " SHDC";
inline constexpr const char* FILE_SEAT_LETTERS = " SWNE";
// The rank a typed (upper-cased) letter names in the language, 0 when none.
int typed_rank_of_letter(int language, char letter);
// The suit a typed (upper-cased) letter names in the language, 0 when none.
int typed_suit_of_letter(int language, char letter);
