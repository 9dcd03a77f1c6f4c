#pragma once
#include <string>

// The demo book for people to look at: its start dialog (splash and about box), its contents and a
// chapter page with a glossary tooltip, written as PNG files into dir.
void render_book_screens(const std::string& dir, int& failures);
