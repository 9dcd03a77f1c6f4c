#pragma once

// The page fonts of the window, rebuilt when the card size or the language changes.
void create_main_fonts();
// The fonts the table is drawn with, made when the deal window is first created.
void create_table_fonts();
void delete_all_fonts();
// Card size for the current layout and big-cards flag.
void set_card_size();
