#pragma once
#include <cstddef>
#include <string>

#include "platform/graphics.h"

// The commentary of the lesson page and the page settings that the movie's text records make; the
// lesson-page painters read them.

// The commentary buffer is the program's (g_commentary_text(), 100,000 bytes); these are its lengths.
struct CommentaryText {
    std::size_t length = 0;
    std::size_t page_start_length = 0;  // the length where the page (or the stop segment) began
    std::size_t grey_limit = 0;         // text before it is drawn grey (set by AT)
};

inline constexpr std::size_t COMMENTARY_LIMIT = 100000;
inline constexpr std::size_t COMMENTARY_ESCAPE_LIMIT = 99995;  // escapes are appended only below it

inline constexpr int TEXT_STYLE_COUNT = 5;
struct TextStyle {
    std::string face;   // at most 19 characters; empty: the style has no font
    int size = 5;
    int weight = 5;     // times 100 when the font is made
    int italic = 0;
    int underline = 0;
    platform::Font font;
    int line_height = 0;
};
struct TextStyleSlots {
    TextStyle slot[TEXT_STYLE_COUNT];
    int current_style = -1;  // the style the page text starts in, -1 none
};

inline constexpr int COLOUR_SLOT_COUNT = 10;
struct ColourSlots {
    int red[COLOUR_SLOT_COUNT] = {};
    int green[COLOUR_SLOT_COUNT] = {};
    int blue[COLOUR_SLOT_COUNT] = {};
    int current = -1;  // the page's starting text colour slot, -1 none
};

// Rows in 26ths of the page height (columns for WB).
struct PageLayoutRows {
    int question_top = 25;   // HF: top of the inline question box on full-height pages
    int picture_top = 0;     // HB: row of the background picture's top
    int picture_left = 0;    // WB: column of the background picture's left edge
    int answer_button = 26;  // HQ: row of the answer button
};

struct PageTitle {
    std::string text = "0";  // the last MN's title, at most 99 characters
    int shown = 0;           // the header shows it while set
};

struct PageFrameFlags {
    int header = 0;          // TU: 1 forced on, -1 forced off, 0 automatic
    int bevel = 0;           // 3D: bevel depth in pixels
    int question_fill = 0;   // CQ: colour slot 1 to 4 filling the question box, 0 none
    int corner_picture = 0;  // TB: draw the book's corner picture
    platform::Brush title_colour_brush;  // the title box colour, chosen at each movie reset
};

// The P1 chapter-title style, drawn on the book's chapter-header picture.
struct ChapterTitleStyle {
    int red = 0, green = 0, blue = 0;
    platform::Font font1, font2;
    int font1_characters = 0;  // leading title characters in font 1, 0 all
    int x = 0, y = 0, remainder_y = 0;
};

extern CommentaryText g_commentary;
extern TextStyleSlots g_text_styles;
extern ColourSlots g_colour_slots;
extern PageLayoutRows g_page_rows;
extern PageTitle g_page_title;
extern PageFrameFlags g_page_frame;
extern ChapterTitleStyle g_chapter_title_style;

void reset_page_state();

// The commentary's text (the program's buffer), NUL-terminated at its length; null before start-up.
const char* commentary_bytes();
// Empties the commentary (length, page start and grey limit 0).
void clear_commentary();
// Appends text; a full commentary keeps its last byte as the terminator, beeps and takes no more.
void append_commentary(const char* text, std::size_t length);
// Appends the escape of the grave accent, a marker and a code byte (only below 99,995 characters).
void append_commentary_escape(char marker, char code);

// Builds the font of style slot 0..4 from its settings (nothing when it has no face); returns it.
platform::Font make_style_font(int slot);
// The five styles back to their defaults, their fonts deleted.
void reset_text_styles();

// Runs a tag of the commentary and page records; 1 when the tag is one of them.
int exec_page_tag(int tag, bool on_target_page, int text_shown);
