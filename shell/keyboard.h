#pragma once
#include "platform/window.h"

// The deal window's key-down and character messages. Keys move the card cursor through the hand of
// the seat to play and play its card, edit a hand being entered, or go to the lesson-page keys; Esc
// ends a problem with its verdict. Characters go to typed card entry.
void dispatch_keydown(platform::Window* w, unsigned key);
void dispatch_char(platform::Window* w, unsigned ch);

// 1 when bid-along and blank-deal entry are both on and the suit (1 to 4) has a card dealt to nobody.
int suit_has_undealt_cards(int suit);
