#include "shell/saved_position.h"

#include "engine/document_opener.h"
#include "platform/system.h"
#include "platform/window.h"
#include "shell/app_main.h"
#include "table/deal_window.h"

void read_hand_series_list() {}

void restore_last_position() {
    if (open_document("BOOKS\\BOOK.LIN") != 1 || !platform::is_window(g_deal_window)) {
        // Without its start document the program has nothing to show: say so rather than linger unseen.
        platform::message_box(nullptr, "The start document \"BOOKS\\BOOK.LIN\" could not be opened.", "Error",
                              platform::BOX_OK | platform::BOX_ICON_ERROR);
        app_shutdown(nullptr);
        return;
    }
    show_deal_window_first_time();
}

void write_match_position() {}
