#pragma once
#include <string>

#include "engine/auction.h"
#include "platform/geometry.h"

struct LessonPageInputs;
struct PageFonts;
struct PageDrawList;

// What hand and auction diagrams read from the table, the movie's marks and the settings, gathered with the
// page's other inputs.
struct DiagramInputs {
    int language = 3;
    char rank_letters[16] = " 123456789TJQKA";
    std::string seat_names[5] = {"", "South", "West", "North", "East"};
    unsigned char suit_symbols[5] = {0, 0xAA, 0xA9, 0xA8, 0xA7};
    // The movie's marks: [suit][rank], and [seat][suit].
    int card_mark[5][15] = {};
    int suit_mark[5][5] = {};
    int suit_colour[5][5] = {};
    int ns_vulnerable = 0;
    int ew_vulnerable = 0;
    int dealer_line = 1;       // the SD record did not take the dealer line away
    int dealer_seat = SOUTH;
    int no_vulnerability = 0;  // an SV record without argument: no vulnerability line
    // The live auction.
    AuctionCell grid[11][5] = {};
    bool call_note[11][5] = {};
    int auction_row = 1;
    int auction_column = 4;
    int dealer_column = COLUMN_SOUTH;
    int pass_count = -1;
    int auction_rows = 0;
    int turn_seat = 0;
    int selected_seat = 0;
    int vulnerable_boxes = 0;  // FA
    int dark_auction = 0;      // NL
    int pictures_of_cards = 1;
    int deck = 1;              // 0 plain, 1 fancy
    int card_width = 71;
    int card_height = 96;
};
// Reads them from the program's state.
void gather_diagram_inputs(DiagramInputs& d);

// A hand ("^@") or auction ("^!") diagram met by the text flow.
struct PageDiagramRequest {
    char kind = '@';        // '@' hand, '!' auction
    int index = 0;          // commentary index of the byte after the two-byte code
    int x = 0;
    int y = 0;
    int line_spacing = 0;
    bool measuring = false;    // a framed box or centred line is being measured: nothing is drawn
    bool box_drawing = false;  // inside a framed box's drawing pass
    int box_top = 0;           // that box's top
    bool in_box = false;       // inside a framed box (either pass)
    platform::Color text_colour{0, 0, 0};
    platform::Color back_colour{255, 255, 255};
};

struct PageDiagramResult {
    int index = 0;    // where reading resumes, behind the closing '@'
    int x = 0;        // where the text continues
    int below_y = 0;  // the next line starts there, 0 none
    int top = 0;      // the diagram's top
};

// Lays a diagram out at the flow's position (drawing it into out unless measuring).
PageDiagramResult lay_out_page_diagram(const LessonPageInputs& in, const PageFonts& fonts,
                                       const PageDiagramRequest& request, PageDrawList* out);

// Words of the diagrams in a language (code-page bytes).
std::string diagram_pass_word(int language);
std::string diagram_double_word(int language);
std::string diagram_redouble_word(int language);
std::string diagram_notrump_word(int language);
std::string diagram_dealer_line(int language, char seat_letter);
std::string diagram_vulnerability_line(int language, int ns, int ew);
