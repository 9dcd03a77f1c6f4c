#pragma once
#include <string>

#include "platform/graphics.h"

// Settings of the lesson page that the movie's commentary records leave and the page painter reads.
// They last until a record changes them or the movie resets them.

inline constexpr int TEXT_STYLE_COUNT = 5;
inline constexpr int COLOUR_SLOT_COUNT = 10;

// One text style of the movie: a face, a size step, a weight step and italic and underline settings;
// its font exists only once it has been made.
struct TextStyle {
    char face[20] = {};    // empty: the style has no font
    int size = 5;          // size step 0..9
    int weight = 5;        // weight step; the font weight is step x 100
    int italic = 0;
    int underline = 0;
    platform::Font font;   // made by make_style_font
    int line_height = 0;   // the character height of the font, the line spacing while the style is in use
};

struct TextStyleSlots {
    TextStyle style[TEXT_STYLE_COUNT];
    int current_style = -1;  // the style the page text starts in, -1 none
};

// Ten colours 0..9 for the text and its background; the current slot gives the page's starting text colour.
struct ColourSlots {
    int red[COLOUR_SLOT_COUNT] = {};
    int green[COLOUR_SLOT_COUNT] = {};
    int blue[COLOUR_SLOT_COUNT] = {};
    int current_slot = -1;
    platform::Brush table_background = platform::Brush::solid(platform::Color{255, 255, 255});
};

// Rows and columns in 26ths of the page.
struct PageLayoutRows {
    int hf = 25;  // top of the inline question box on full-height pages
    int hb = 0;   // row of the background picture's top
    int wb = 0;   // column of the background picture's left edge
    int hq = 26;  // row of the answer button
};

struct PageFrameFlags {
    int tu = 0;        // title header: 1 forced on, -1 forced off, 0 automatic
    int depth_3d = 0;  // bevel depth of title box and framed boxes, 0 none
    int cq = 0;        // colour slot 1..4 filling the inline question box, 0 none
    int tb = 0;        // draw the book's corner picture
};

struct PageTitle {
    std::string text;                      // the last page title, at most 99 characters
    int title_shown = 0;                   // the title is fresh: the header of a full-height page shows it
    platform::Brush title_colour_brush;    // fill of the title box
};

// How the chapter title is written on the book's chapter-header picture.
struct ChapterTitleStyle {
    platform::Color colour{};
    platform::Font font1;
    platform::Font font2;
    int font1_chars = 0;  // leading characters drawn in font 1, 0 all
    int x = 0;
    int y = 0;
    int y2 = 0;           // y of the remainder in font 2
};

extern TextStyleSlots g_text_styles;
extern ColourSlots g_colour_slots;
extern PageLayoutRows g_page_rows;
extern PageFrameFlags g_page_frame;
extern PageTitle g_page_title;
extern ChapterTitleStyle g_chapter_title_style;



// The steps a style's size and weight take (one digit each in the records).
inline constexpr int STYLE_STEP_MAX = 9;
// The largest font a movie's title record may ask for, in pixels: about a third of the page.
inline constexpr int PAGE_FONT_HEIGHT_MAX = 200;
inline constexpr int FONT_WEIGHT_MAX = 1000;
