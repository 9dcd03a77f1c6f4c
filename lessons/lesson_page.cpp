#include "lessons/lesson_page.h"

// The lesson page's text flow, styles and page area come with their own work.
void paint_lesson_page(int, platform::Canvas&, platform::Canvas*, int) {}
