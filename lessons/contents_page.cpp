#include "lessons/contents_page.h"
void reset_contents_page() {}
