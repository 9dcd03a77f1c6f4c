/*
 * Settles unsaved work before a document closes: contest results are written first without asking,
 * then the reader is offered a save, but only for a changed LIN record while no book is open.
 */
#include "team_matches/close_document.h"

#include "engine/book_state.h"
#include "engine/document_state.h"
#include "platform/system.h"
#include "team_matches/contest.h"
#include "team_matches/lin_writer.h"

int confirm_close_document() {
    if (!g_contest.file_name.empty()) write_contest_results();
    int saved = 0;
    if (g_document.mode == DOC_LIN && g_document.changed && !g_book.open) {
        const int answer = platform::message_box(nullptr, "Save changes?", "Message",
                                                 platform::BOX_YES_NO | platform::BOX_ICON_QUESTION);
        if (answer == platform::RESULT_YES && !g_document.name.empty()) {
            saved = save_lin_deal_file(g_document.name);
            // The reader agreed to keep the changes: a save that failed must not pass in silence.
            if (!saved)
                platform::message_box(nullptr, "The changes could not be saved to \"" + g_document.name + "\".",
                                      "Error", platform::BOX_OK | platform::BOX_ICON_ERROR);
        }
    }
    // Cleared whatever the answer was, so a second call does not ask again; the return value tells
    // whether the record was written.
    g_document.changed = false;
    return saved;
}
