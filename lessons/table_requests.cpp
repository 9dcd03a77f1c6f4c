/*
 * Passes requests on through three global tables of function pointers, so the callers here depend
 * on no particular answerer. The wrappers look up their pointer at each call, which lets a table
 * be filled in part or replaced while the program runs. An unset entry turns a request into no
 * action, or into a zero, false or empty answer.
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
    // With no hook the move reports 0, so the caller sees nothing settled.
    return g_bidding_box_hooks.bidding_box_track_mouse ? g_bidding_box_hooks.bidding_box_track_mouse(w, x, y) : int{};
}

int bidding_box_release(int x, int y) {
    return g_bidding_box_hooks.bidding_box_release ? g_bidding_box_hooks.bidding_box_release(x, y) : int{};
}

ToolbarButtonHooks g_toolbar_button_hooks;

bool toolbar_button_enabled(unsigned command) {
    return g_toolbar_button_hooks.toolbar_button_enabled ? g_toolbar_button_hooks.toolbar_button_enabled(command) : bool{};
}

bool toolbar_button_hidden(unsigned command) {
    return g_toolbar_button_hooks.toolbar_button_hidden ? g_toolbar_button_hooks.toolbar_button_hidden(command) : bool{};
}

void set_toolbar_button_state(unsigned command, bool enabled) {
    if (g_toolbar_button_hooks.set_toolbar_button_state) g_toolbar_button_hooks.set_toolbar_button_state(command, enabled);
}

int toolbar_picture_x(int command) {
    return g_toolbar_button_hooks.toolbar_picture_x ? g_toolbar_button_hooks.toolbar_picture_x(command) : int{};
}

DealWindowPageHooks g_deal_window_page_hooks;

void request_contents_repagination() {
    if (g_deal_window_page_hooks.repaginate_contents) g_deal_window_page_hooks.repaginate_contents();
}

const platform::Bitmap& toolbar_strip_picture() {
    // The function returns a reference, so a missing hook or a null answer still needs an object
    // to refer to; being static, this empty bitmap outlives the call.
    static const platform::Bitmap none;
    const platform::Bitmap* strip = g_deal_window_page_hooks.toolbar_strip ? g_deal_window_page_hooks.toolbar_strip() : nullptr;
    return strip ? *strip : none;
}
