#pragma once
#include "platform/graphics.h"

// The fixed-size fonts of the card table.
struct TableFonts {
    platform::Font large_table;               // bold 26 (23 in Italian): bidding box, calls before play
    platform::Font card_index;                // 25: corners of enlarged cards
    platform::Font card_index_turned;         // the same, upside down
    platform::Font heading;                   // 36
    platform::Font large_heading;             // 50
    platform::Font call;                      // bold 20: auction cells and table texts
    platform::Font italian_call;              // 18: auction cells in Italian
    platform::Font name;                      // bold 18
    platform::Font small_table;               // semi-bold 14
    platform::Font symbol_16, symbol_24, symbol_31;
    platform::Font card_index_symbol;         // 29
    platform::Font card_index_symbol_turned;
    platform::Font symbol_46, symbol_69;
};

// The fonts of the lesson pages, scaled from the line height and the user's font choice.
struct MainFonts {
    platform::Font button;
    platform::Font page_text;
    platform::Font page_text_underlined;
    platform::Font page_text_italic;
    platform::Font page_text_heavy;
    platform::Font page_heading;
    platform::Font page_title;
    platform::Font page_symbol;
};

extern TableFonts g_table_fonts;
extern MainFonts g_main_fonts;
void reset_fonts();

// 238 (central European) for Polish, 0 for every other language.
int font_charset_for_language(int language);
// Face name of a font choice: -1 (or anything unknown) Arial, 1 Times New Roman, 2 Verdana.
const char* font_face_for_choice(int choice);

// Rebuilds the table fonts (when the deal window is made and by the font command).
void create_table_fonts();
// Sets the line height and rebuilds the page fonts (start-up, font command, resize).
void make_main_fonts();
void delete_table_fonts();
void delete_all_fonts();
// Card size from the big-cards flag of the layout.
void set_card_size();

