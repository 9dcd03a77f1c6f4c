/*
 * Forwards requests from the lessons through two global tables of function pointers, so callers
 * need no null check of their own. While a pointer is unset, opening and drawing do nothing and
 * the mouse calls return 0.
 */
#include "lessons/table_requests.h"

BiddingBoxHooks g_bidding_box_hooks;

void open_bidding_box() {
    if (g_bidding_box_hooks.open_bidding_box) g_bidding_box_hooks.open_bidding_box();
}

void draw_bidding_box(platform::Canvas& canvas, const platform::Rect& area, int placement) {
    if (g_bidding_box_hooks.draw_bidding_box) g_bidding_box_hooks.draw_bidding_box(canvas, area, placement);
}

int bidding_box_track_mouse(platform::Window* w, int x, int y) {
    return g_bidding_box_hooks.bidding_box_track_mouse ? g_bidding_box_hooks.bidding_box_track_mouse(w, x, y) : int{};
}

int bidding_box_release(int x, int y) {
    return g_bidding_box_hooks.bidding_box_release ? g_bidding_box_hooks.bidding_box_release(x, y) : int{};
}

DealWindowPageHooks g_deal_window_page_hooks;

const platform::Bitmap& toolbar_strip_picture() {
    // Being static, this empty bitmap outlives the call, so the returned reference stays valid
    // when no strip is supplied.
    static const platform::Bitmap none;
    const platform::Bitmap* strip = g_deal_window_page_hooks.toolbar_strip_picture ? g_deal_window_page_hooks.toolbar_strip_picture() : nullptr;
    return strip ? *strip : none;
}
