#pragma once
#include <string>

// The demo book for people to look at: its start dialog (splash and about box), its contents and a
// chapter page with a glossary tooltip, written as PNG files into dir.
void render_book_screens(const std::string& dir, int& failures);
// The deal window as it paints now, into dir/name.png; a failure is counted.
void save_deal_window_png(const std::string& dir, const std::string& name, int& failures);
