#pragma once
#include "platform/geometry.h"

struct LessonPageInputs;
struct PageFonts;
struct PageDrawList;

// The page area filled with the table background and outlined.
void lay_out_page_background(const LessonPageInputs& in, const platform::Rect& page, PageDrawList& out);
// The movie's background picture, the book's corner picture and the title header of a full-height page.
void lay_out_page_pictures(const LessonPageInputs& in, const PageFonts& fonts, const platform::Rect& page,
                           PageDrawList& out);
// The bevel of title boxes and framed boxes: a top and a right face of the given depth.
void lay_out_bevel(const platform::Rect& r, int depth, PageDrawList& out);
