/*
 * Forwards each request through a hook that is installed elsewhere, and does nothing while that
 * hook is null.
 */
#include "team_matches/lesson_requests.h"

DealRecordHooks g_deal_record_hooks;

void goto_deal_record() {
    if (g_deal_record_hooks.goto_deal_record) g_deal_record_hooks.goto_deal_record();
}


BookModeHooks g_book_mode_hooks;

void leave_book_mode(bool write_position) {
    if (g_book_mode_hooks.leave_book_mode) g_book_mode_hooks.leave_book_mode(write_position);
}
