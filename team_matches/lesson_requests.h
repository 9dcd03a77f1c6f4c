#pragma once

// What the score window asks of the lessons: to follow a deal-record link as a click on the page
// would. The lessons install the answer at start-up.

struct DealRecordHooks {
    void (*goto_deal_record)() = nullptr;
};
extern DealRecordHooks g_deal_record_hooks;

void goto_deal_record();


struct BookModeHooks {
    void (*leave_book_mode)(bool write_position) = nullptr;
};
extern BookModeHooks g_book_mode_hooks;

// Leaves book mode; with write_position the reading position goes to "lastfile".
void leave_book_mode(bool write_position);
