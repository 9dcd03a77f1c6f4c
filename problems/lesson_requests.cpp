/*
 * Forwards contents-page requests through installed function pointers; while a pointer is null,
 * its request does nothing.
 */
#include "problems/lesson_requests.h"

ContentsPageHooks g_contents_page_hooks;

void enter_contents_page() {
    if (g_contents_page_hooks.enter_contents_page) g_contents_page_hooks.enter_contents_page();
}

void reset_contents_page() {
    if (g_contents_page_hooks.reset_contents_page) g_contents_page_hooks.reset_contents_page();
}
