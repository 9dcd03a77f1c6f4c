/*
 * Both functions have empty bodies, so calling them does nothing.
 */
#include "table/card_decks.h"
void load_card_decks() {}
void delete_card_decks() {}
