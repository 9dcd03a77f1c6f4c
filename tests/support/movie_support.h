#pragma once
#include <string>

// Loading a movie straight into the document buffer, as the document opener's LIN load does.

// Allocates the two text buffers when start-up has not (unit tests without the program).
void ensure_text_buffers();
// Names the open document (the folder of linked files is the part before the last backslash).
void set_document_name(const std::string& name);
// Puts the text into the document buffer as a LIN movie of one page, after a movie reset.
void load_movie(const std::string& text);
// The commentary as it stands.
std::string commentary();
