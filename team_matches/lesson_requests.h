#pragma once

// What the score window asks of the lessons: to follow a deal-record link as a click on the page
// would. The lessons install the answer at start-up.

struct DealRecordHooks {
    void (*goto_deal_record)() = nullptr;
    bool* deal_record_missing = nullptr;  // the lessons' flag: the link named no deal record of the movie
};
extern DealRecordHooks g_deal_record_hooks;

void goto_deal_record();

// Whether the last deal-record link named no record of the movie; cleared before a link is followed.
bool deal_record_missing();
void clear_deal_record_missing();

struct BookModeHooks {
    void (*leave_book_mode)(bool write_position) = nullptr;
};
extern BookModeHooks g_book_mode_hooks;

// Leaves book mode; with write_position the reading position goes to "lastfile".
void leave_book_mode(bool write_position);
