/*
 * Keeps the contents page's shared layout and pointer state, and resets both together.
 */
#include "lessons/contents_layout.h"

ContentsPageLayout g_contents_layout;
ContentsPointer g_contents_pointer;

void reset_contents_screen() {
    g_contents_layout = ContentsPageLayout{};
    g_contents_pointer = ContentsPointer{};
}
