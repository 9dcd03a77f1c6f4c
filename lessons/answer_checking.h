#pragma once
#include <string>

#include "platform/window.h"

// Checking the reader's answer to the current inline question, by its kind.

void check_card_answer();
void check_hand_answer();
void check_number_answer(int value);
void check_call_answer();
// A yes/no or choice answer: the label with the index (0 the first, 0 Yes, 1 No).
void check_choice_answer(int index);
// The call as the language spells it in a revealed answer; sets *suit_codes when it holds "@" codes.
std::string spell_call(int language, int level, int strain, bool* suit_codes);
// Whether the call being built may be made now (the seat on turn after the auction so far).
bool built_call_is_legal(int level, int strain);
