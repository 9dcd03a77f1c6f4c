#pragma once
#include <string>

#include "engine/question_state.h"

// Reading the answer fields of an inline question: the question box, the checker and Tell me all read
// them this way.

// The suit a letter of an answer field names: S, H, D, C in either case give 1..4; 0 for any other.
int answer_suit(char letter);
// The rank a letter of an answer field names: one of " 123456789TJQKA" or, when given, of language_ranks
// (the last rank matching wins); 0 for none.
int answer_rank(char letter, const char* language_ranks);
// The cards an answer field names as right: up to six "<suit><rank>" separated by ',' read from the first 17
// characters; out gets card codes, the count is returned. Suits are S, H, D, C; a rank is a letter of
// " 123456789TJQKA" or, when given, of language_ranks (the last rank matching wins). The box, the
// checker and Tell me all read an answer this way.
int right_cards_of_answer(const std::string& answer, int out[6], const char* language_ranks);
// The hands a hand question prints, in order (0 the first hand, 1 the second); their count.
int shown_hands(const QuestionSlot& q, int out[2]);
// Where the hand the answer names ("1" or "2") stands among the printed hands; -1 not printed.
int answer_hand_shown_index(const QuestionSlot& q);
// A call of an answer field at pos ("P", "X", "R" or level and strain): level and strain (0 notrump .. 4
// clubs; at level 0: 1 pass, 2 double, 3 redouble); the characters read, 0 when none is there.
int read_answer_call(const std::string& answer, std::size_t pos, int* level, int* strain);
// The labels of a choices text split at '|' (at most eight).
int split_choice_labels(const std::string& choices, std::string out[QUESTION_LABELS_MAX]);
