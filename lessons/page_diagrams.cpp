#include "lessons/page_diagrams.h"

#include "lessons/lesson_page_inputs.h"

// Diagrams are not drawn yet: the diagram's text is passed over up to its closing '@' and the text goes on
// where it was.
PageDiagramResult lay_out_page_diagram(const LessonPageInputs& in, const PageFonts&, const PageDiagramRequest& request,
                                       PageDrawList*) {
    PageDiagramResult r;
    int i = request.index < 0 ? 0 : request.index;
    while (i < in.text_length && in.text[i] != '@') ++i;
    r.index = i < in.text_length ? i + 1 : in.text_length;
    r.x = request.x;
    r.below_y = 0;
    r.top = request.y;
    return r;
}
