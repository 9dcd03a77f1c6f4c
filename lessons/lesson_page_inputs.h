#pragma once
#include <string>

#include "lessons/diagram_inputs.h"
#include "lessons/lesson_page_state.h"
#include "lessons/question_box_inputs.h"
#include "platform/graphics.h"

// Everything one paint of the lesson page reads, gathered once at its start so that the layout itself
// depends on nothing global.
struct LessonPageInputs {
    // The commentary: bytes [0, text_length) of text, and the grey limit (text before it was shown at an
    // earlier stop).
    const char* text = nullptr;
    int text_length = 0;
    int grey_limit = 0;

    int full_height_text = 0;  // the commentary takes the whole window
    int lesson_view = 0;
    int question_active = 0;
    int stop_count = 0;
    int book_mode = 0;
    int lin_document = 0;      // a single-deal record is open
    int problem_document = 0;  // a declarer-play problem is open
    int dark_auction_style = 0;
    std::string chapter_title;  // the book's current chapter

    platform::Bitmap background_picture;
    platform::Bitmap chapter_header_picture;
    platform::Bitmap corner_picture;
    platform::Bitmap inline_picture[10];
    platform::Bitmap toolbar_strip;
    int (*toolbar_picture_x)(int command) = nullptr;  // x in the strip, -1 none

    // Window and layout.
    int client_width = 800;
    int client_height = 553;   // the whole client area, toolbar included
    int toolbar_height = 28;
    int outer_height = 576;    // the deal window's outer height
    int line_height = 20;      // the shared line height as lowered for the paint
    int lower_area_top = 412;
    int large_layout = 0;
    int big_cards = 0;
    int font_choice = -1;      // -1 Arial, 1 Times New Roman, 2 Verdana
    unsigned char suit_symbols[5] = {0, 0xAA, 0xA9, 0xA8, 0xA7};  // glyphs of the symbol font by suit 1..4

    // The page settings of the movie.
    TextStyleSlots styles;
    ColourSlots colours;
    PageLayoutRows rows;
    PageFrameFlags frame;
    PageTitle title;
    ChapterTitleStyle chapter_style;

    // What the diagrams in the text and the inline question box read.
    DiagramInputs diagram;
    QuestionBoxInputs question;
};

// The page area: the client area less the toolbar, from the lower area's top, or from 0 when the commentary
// takes the whole window.
inline platform::Rect lesson_page_area(const LessonPageInputs& in) {
    platform::Rect P{0, 0, in.client_width, in.client_height - in.toolbar_height};
    if (!in.full_height_text) P.top = in.lower_area_top;
    return P;
}

// Reads the program's state into the inputs; the shared line height is read as it stands.
LessonPageInputs gather_lesson_page_inputs();

// The end of the commentary text in a buffer: the first NUL that is not the code byte of a "`^" escape,
// never beyond size - 1.
int commentary_text_end(const char* buffer, int size);

// A picture slot's picture (0 the background picture, 2000..2009 the inline pictures, 10000..10003 the book's
// pictures); invalid when the slot is empty.
const platform::Bitmap& picture_slot(int selector);
void set_picture_slot(int selector, const platform::Bitmap& picture);
