/*
 * Words the line that closes a deal, in the display language, and puts it on the table.
 * announce_play_result picks the count, from a claim, the match tables or the tricks played, and
 * end_of_play_text turns it into text. A language change runs the announcement again, with
 * g_trick_pause.end_state telling whether a line is up.
 */
#include "engine/end_of_play.h"

#include <cstdio>

#include "base/language.h"
#include "base/main_window.h"
#include "base/text_encoding.h"
#include "engine/auction.h"
#include "engine/document_state.h"
#include "engine/match_state.h"
#include "engine/play_state.h"
#include "platform/event_loop.h"
#include "platform/window.h"

namespace {

// Texts are written in UTF-8 and used in the language's code page.
std::string format_count(int language, const char* format, int count) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, count);
    return to_code_page(buffer, code_page_of_language(language));
}

}  // namespace

// The range checks guard the table index; -1 stands apart from 0, which is a real result.
int match_board_tricks_made() {
    const int slot = match_shown_slot();
    const int room = g_match.room;
    if (slot < 0 || slot >= MATCH_BOARD_SLOTS || room < 0 || room > 1) return -1;
    return g_match.result[room][slot].tricks_made;
}

std::string end_of_play_text(int language, bool passed_out, bool play_over, int count) {
    if (passed_out) return language == LANG_ITALIAN ? "Tutti Passano" : "Passed out";
    if (play_over) {
        switch (language) {
            case LANG_ITALIAN: return format_count(language, "%i prese realizzate", count);
            case LANG_DUTCH: return format_count(language, "%i slagen gewonnen", count);
            case LANG_DANISH: return format_count(language, "%i stik i alt", count);
            case LANG_SWEDISH: return format_count(language, "Spelföraren tog %i stick", count);
            default: return count == 1 ? "1 Trick taken" : format_count(language, "%i Tricks taken", count);
        }
    }
    switch (language) {
        case LANG_DUTCH: return format_count(language, "Zuid claimt %i slagen", count);
        case LANG_ITALIAN: return format_count(language, "%i prese reclamate", count);
        case LANG_SWEDISH: return format_count(language, "Anspråk: %i stick", count);
        case LANG_DANISH: return format_count(language, "Gør krav på %i stik ", count);
        case LANG_GERMAN: return format_count(language, "%i Stiche beansprucht", count);
        default: return count == 1 ? "1 Trick claimed" : format_count(language, "%i Tricks claimed", count);
    }
}

void announce_play_result() {
    int count = g_play.tricks_claimed;
    if (g_document.mode == DOC_LIN && g_document.lin_document && !g_document.bid_along) {
        int made = match_board_tricks_made();
        if (made >= 0) count = made;
    }
    // The value -1 marks the line as showing, which rewrite_play_texts_in_engine tests. The path
    // without a window sets it back to 0, so that line is not rewritten.
    g_trick_pause.end_state = -1;
    // The lowest contract needs 6 + 1 = 7 tricks, so a smaller number means there is no contract.
    const bool passed_out = g_contract.tricks_needed < 7;
    // Play is over once trick 14 would begin, or while the thirteenth trick is complete (position
    // 5) but not yet gathered.
    const bool play_over = g_play.trick_number >= 14 || (g_play.trick_number == 13 && g_play.trick_position == 5);
    if (!passed_out && play_over) {
        const int declarer = g_contract.declarer;
        // Tricks really played override a claim or a table result: with East declarer and
        // ew_tricks 9, the count is 9.
        count = is_north_south(declarer) ? g_play.ns_tricks : g_play.ew_tricks;
    }
    const std::string line = end_of_play_text(g_language, passed_out, play_over, count);
    if (platform::is_window(g_deal_window)) {
        // The table's message panel shows it under the trick line, which stays as it was.
        g_play.end_of_play_line = line;
        g_trick_pause.counter = 1;
        platform::set_timer(g_deal_window, TIMER_TRICK_PAUSE, 400);
        platform::invalidate(g_deal_window, nullptr, false);
        return;
    }
    // The program has no dialog for the line without its window: the line stays in the status text.
    g_play.status_text = line;
    g_trick_pause.end_state = 0;
}

void rewrite_play_texts_in_engine() {
    // Position 5 means a complete trick lies on the table, so its winner line is showing and needs
    // the new language.
    if (g_play.trick_position == 5) format_trick_winner();
    if (g_trick_pause.end_state == -1) announce_play_result();
    // The verdict is written once the trick that decided it has been gathered.
    if (g_play.trick_position != 5) {
        // Defeat is tested first and in any kind of document; the success verdict belongs to
        // problems alone.
        if (g_play.contract_defeated)
            set_outcome_incorrect();
        else if (g_play.contract_made && g_document.mode == DOC_PROBLEM)
            set_outcome_correct();
    }
}
