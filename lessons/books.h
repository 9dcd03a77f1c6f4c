#pragma once

#include "engine/book_state.h"
#include "team_matches/lesson_requests.h"

// Books: the book mode, its chapters, its files and its glossary.

// The BK record: declares the book from its argument and greets the user.
void declare_book(const std::string& argument);

void enter_book_mode();

void next_chapter();

// Opens the current chapter; with set_start_values its start values go with it.
void open_chapter(int set_start_values);

// The nearest chapter before / after the current one that has a title is opened. Nothing happens at
// the first / last chapter or while no chapter is current.
void previous_chapter();

// Reads a book index file after its first byte (the document opener has read the 222).
void read_book_file(const unsigned char* data, std::size_t size);

// Reads "hands\<code>\glossary.txt" into g_glossary (empty when there is none).
void read_glossary();

// Reopens the current chapter with the chapter seek set.
void reopen_chapter();

// Shows the book's table of contents, or its start file when that is allowed and there is one.
void show_book_contents();

// Writes the book as "BOOKS\<code>.BOK". 1 written, 0 not.
int write_book_file();

// Gives the folders below their answers to the requests of team_matches/lesson_requests.h.
void install_book_mode_hooks();
// The answers it installs.
void leave_book_mode_in_lessons(bool write_position);
