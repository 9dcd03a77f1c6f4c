#pragma once

#include "base/logging.h"
#include "engine/book_state.h"

// The book's own file formats: its declaration, index, reading position and glossary.

// The definition index of a glossary key (the topic's text compared upper-cased, at most 49
// characters), -1 when no key is equal.
int find_glossary_topic(const Glossary& glossary, const std::string& topic);

// The exact inverse of parse_book_index, first byte included.
std::string make_book_index(const BookState& book);

// The bytes of the reading position "lastfile".
std::string make_book_position(const std::string& code, int chapter, int page, int question, int step);

BookDeclaration parse_book_declaration(const std::string& argument);

// The formats on their own (the fuzz programs and tests call them).
// A book index after its first byte. 1 read whole, 0 cut short (what was read whole is kept).
int parse_book_index(const unsigned char* data, std::size_t size, BookState& book, FileRefusal* why = nullptr);

// A glossary file.
Glossary parse_glossary(const unsigned char* data, std::size_t size);
