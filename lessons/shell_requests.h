#pragma once

// What a book asks of the application: the start dialog its first page may call for. The shell
// installs the answer at start-up.

struct StartDialogHooks {
    void (*show_start_dialog)(int mode) = nullptr;
};
extern StartDialogHooks g_start_dialog_hooks;

// Shows the dialog modally (0 or 1 the about box or splash) and returns when it closes.
void show_start_dialog(int mode);

// The auction box of the contest, made again for a new number of auction rounds (the SA record).
struct AuctionBoxHooks {
    void (*rebuild_auction_box)() = nullptr;
};
extern AuctionBoxHooks g_auction_box_hooks;
void rebuild_auction_box();
