/*
 * Declares two functions without parameters or results, both defined empty.
 */
#pragma once
void load_card_decks();
void delete_card_decks();
