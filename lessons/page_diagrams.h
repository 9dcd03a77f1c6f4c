#pragma once
#include <string>

#include "engine/auction.h"
#include "lessons/diagram_inputs.h"
#include "platform/geometry.h"

struct LessonPageInputs;
struct PageFonts;
struct PageDrawList;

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
