#pragma once
#include <string>
#include <vector>

#include "lessons/page_fonts.h"
#include "platform/graphics.h"

// What the lesson-page layout asks to be drawn, in order; kept apart from the drawing so that the layout
// can be compared against fixed metrics.
enum class PageOpKind {
    Fill,        // rect filled with color, no outline
    Rectangle,   // rect filled with color (unless no_fill) and outlined with the black pen
    RoundRect,   // the same with rounded corners of size corner
    Polygon,     // points filled with color and outlined with the black pen
    Frame,       // a one-pixel border inside rect in color
    Text,        // text in font at (x, y) in color, clipped to clip when clipped
    Picture,     // source area of picture copied to rect (stretched when the sizes differ)
    Card,        // a card cut from the deck in use at rect's top-left, in rect's size
    BiddingBox,  // the bidding box laid out in rect for an inline question
    Stretch,     // what is drawn in source so far, stretched in place to rect
};

// How a card is drawn: its face, or the deck's selected (highlighted) or hover (dimmed) variant.
enum CardLook { CARD_NORMAL = 0, CARD_SELECTED = 1, CARD_HOVER = 2 };

struct PageOp {
    PageOpKind kind = PageOpKind::Fill;
    platform::Rect rect{};
    platform::Color color{};
    bool no_fill = false;
    int corner = 0;
    int pen_width = 1;  // outline of rectangles, rounded rectangles and polygons
    std::vector<platform::Point> points;
    int font = FONT_PAGE_TEXT;
    int x = 0;
    int y = 0;
    int advance = -1;  // the width the layout gave the text, -1 not known
    std::string text;
    bool clipped = false;
    platform::Rect clip{};
    platform::Bitmap picture;
    platform::Rect source{};
    int card_suit = 0;  // Card: suit 1..4 (0 the backs row) and rank, look and deck 0 or 1
    int card_rank = 0;
    int card_look = CARD_NORMAL;
    int card_deck = 1;
};

struct PageDrawList {
    std::vector<PageOp> ops;

    void fill(const platform::Rect& r, platform::Color c);
    void rectangle(const platform::Rect& r, platform::Color fill, bool filled = true);
    void round_rect(const platform::Rect& r, platform::Color fill, int corner, int pen_width = 1);
    void polygon(std::vector<platform::Point> points, platform::Color fill);
    void frame(const platform::Rect& r, platform::Color c);
    void text(int x, int y, int font, platform::Color c, const char* bytes, int length, int advance = -1);
    void text_clipped(int x, int y, int font, platform::Color c, const std::string& bytes, const platform::Rect& clip);
    void picture(const platform::Bitmap& pic, const platform::Rect& dest, const platform::Rect& source);
    void card(int x, int y, int width, int height, int suit, int rank, int look, int deck);
    void bidding_box(const platform::Rect& area);
    void stretch(const platform::Rect& source, const platform::Rect& dest);
};

// Draws the list on the canvas with the real fonts (text in a font without a real face is left out). Words
// that the layout set side by side in one font and colour are drawn as one run.
void draw_page_ops(platform::Canvas& c, const PageDrawList& list, const PageFonts& fonts);
