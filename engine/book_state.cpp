/*
 * Holds the open book and its glossary, and empties both together.
 */
#include "engine/book_state.h"

BookState g_book;
Glossary g_glossary;

void reset_book_state() {
    g_book = BookState{};
    g_glossary = Glossary{};
}
