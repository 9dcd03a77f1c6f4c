/*
 * Passes each request on through a function pointer in a global struct, doing nothing while that
 * pointer is null.
 */
#include "lessons/shell_requests.h"

StartDialogHooks g_start_dialog_hooks;

void show_start_dialog(int mode) {
    if (g_start_dialog_hooks.show_start_dialog) g_start_dialog_hooks.show_start_dialog(mode);
}

AuctionBoxHooks g_auction_box_hooks;

void rebuild_auction_box() {
    if (g_auction_box_hooks.rebuild_auction_box) g_auction_box_hooks.rebuild_auction_box();
}
