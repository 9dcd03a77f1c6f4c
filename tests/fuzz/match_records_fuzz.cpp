// The match records (VG, PN, RS, MP, BN, PW) from arbitrary bytes read as LIN records, each handed
// to its parser as the movie's tag dispatch does; then the board scoring, the other room's auction,
// the result editor's reader and the LIN writer run over what they left.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/auction.h"
#include "engine/document_state.h"
#include "engine/play_state.h"
#include "fuzz_support.h"
#include "engine/lin_tags.h"
#include "engine/lin_scan.h"
#include "engine/movie_state.h"
#include "platform/app.h"
#include "base/app_state.h"
#include "team_matches/contest.h"
#include "team_matches/lin_writer.h"
#include "team_matches/match_records.h"
#include "team_matches/match_scoring.h"
#include "engine/match_state.h"
#include "team_matches/score_window.h"
#include "team_matches/match_editors.h"
#include "shell/program_hooks.h"

namespace {

// The fuzzer calls the entry point many times in one process, so the static flag lets the
// platform, the hooks and the buffers be set up on the first call only; later inputs reuse them.
void set_up_once() {
    static bool done = false;
    if (done) return;
    done = true;
    // The last argument 0 keeps a value already in the environment, so a run can still choose
    // another Qt platform. It has to be set before platform_init.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "match_records_fuzz";
    static char* argv[] = {name, nullptr};
    platform::platform_init(argc, argv);
    install_program_hooks();
    // An empty working folder: the team flags the input names are never there.
    static fuzz::WorkingFolder folder;
    // Allocated once and kept for the whole run: the entry point copies each input into the
    // document buffer without allocating.
    g_app.document_text.reset(new char[DOCUMENT_TEXT_SIZE]);
    g_app.commentary_text.reset(new char[COMMENTARY_TEXT_SIZE]);
    fill_lin_tag_table();
}

// Aborts in every build, where assert would vanish under NDEBUG; the abort is what makes the
// fuzzer keep the input.
void check(bool ok) {
    if (!ok) std::abort();
}

// Runs after each tag record as well as at the end, so a value out of range stops the run at the
// record that caused it.
void check_tables() {
    const MatchState& m = g_match;
    check(match_board_count() >= 0 && match_board_count() <= MATCH_BOARD_SLOTS);
    check(m.event.size() <= MATCH_EVENT_CHARS && m.segment.size() <= MATCH_SEGMENT_CHARS);
    check(m.team[0].size() <= MATCH_TEAM_CHARS && m.team[1].size() <= MATCH_TEAM_CHARS);
    check(m.result_text.size() <= MATCH_RESULT_TEXT_CHARS);
    for (int room = 0; room < 2; ++room) {
        for (int seat = 1; seat <= 4; ++seat) check(g_player_names.room_seat[room][seat].size() <= MATCH_ROOM_PLAYER_CHARS);
        for (int slot = 0; slot < MATCH_BOARD_SLOTS; ++slot) {
            const RoomResult& r = m.result[room][slot];
            // -1 is accepted beside the trick counts 0 to 13, here and for tricks_made; -2 or 14
            // aborts.
            check(r.tricks_needed == -1 || (r.tricks_needed >= 0 && r.tricks_needed <= 13));
            check(r.tricks_made >= -1 && r.tricks_made <= 13);
            check(r.strain >= 0 && r.strain <= 4 && r.declarer >= 0 && r.declarer <= 4);
            check(r.doubling == 0 || r.doubling == 2 || r.doubling == 4);
            for (int seat = 1; seat <= 4; ++seat)
                check(g_player_names.board_seat[room][slot][seat].size() <= MATCH_BOARD_PLAYER_CHARS);
        }
    }
    for (int slot = 0; slot < MATCH_BOARD_SLOTS; ++slot) {
        check(m.board_result[slot] >= -24 && m.board_result[slot] <= 24);
        check(m.ns_score[slot].size() <= MATCH_SCORE_TEXT_CHARS && m.ew_score[slot].size() <= MATCH_SCORE_TEXT_CHARS);
    }
}

// What the writer writes reads back as its own records only: no text of the input adds one.
void check_written(const std::string& out) {
    LinRecord rec;
    // No increment here: pos moves only through rec.next, and the check that it grew is what
    // guarantees the loop ends.
    for (std::size_t pos = 0; pos < out.size();) {
        const LinScanResult kind = lin_next_record(out.c_str(), pos, out.size(), rec);
        if (kind == LIN_SCAN_END) break;
        check(kind == LIN_SCAN_TAG);
        // A name holding text that reads back as, say, a VG or RS record would abort here.
        check(rec.tag == TAG_PN || rec.tag == TAG_MD || rec.tag == TAG_SV || rec.tag == TAG_MB || rec.tag == TAG_AN ||
              rec.tag == TAG_PC || rec.tag == TAG_PG || rec.tag == TAG_MC);
        check(rec.next > pos);
        pos = rec.next;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    set_up_once();
    // The parsers leave their results in globals, so these are reset first; otherwise a failure
    // could depend on earlier inputs.
    reset_match_state();
    g_document = DocumentState{};
    // Longer input is cut to leave one byte for the terminator.
    const std::size_t n = size < DOCUMENT_TEXT_SIZE - 1 ? size : DOCUMENT_TEXT_SIZE - 1;
    char* text = g_document_text();
    std::memcpy(text, data, n);
    text[n] = '\0';
    g_document.length = n;
    g_document.mode = DOC_LIN;

    LinRecord rec;
    for (std::size_t pos = 0; pos < n;) {
        const LinScanResult kind = lin_next_record(text, pos, n, rec);
        // A record that does not advance ends the loop quietly here, whereas check_written aborts
        // on one.
        if (kind == LIN_SCAN_END || rec.next <= pos) break;
        pos = rec.next;
        if (kind != LIN_SCAN_TAG) continue;
        // The parsers take no parameters; they read this global, so it must be filled before the
        // dispatch.
        g_tag_argument.assign(text + rec.arg_begin, rec.arg_length);
        switch (rec.tag) {
            case TAG_VG: parse_lin_vg(); break;
            case TAG_PN: parse_lin_pn(); break;
            case TAG_RS: parse_lin_rs(); break;
            case TAG_MP: parse_lin_mp(); break;
            case TAG_BN: parse_lin_bn(); break;
            case TAG_PW: parse_lin_pw(); break;
            case TAG_MC: {
                RoomResult r;
                if (parse_result_entry(g_tag_argument, r)) check(r.tricks_made >= 0 && r.tricks_made <= 13);
                // Runs even when parsing failed, so the formatter also meets whatever r then
                // holds.
                format_result_entry(r);
                contest_answer_display(g_tag_argument);
                break;
            }
            case TAG_QX:
                // A board marker shows its board, as in a match document.
                g_match.room = !g_tag_argument.empty() && (g_tag_argument[0] | 32) == 'o' ? ROOM_OPEN : ROOM_CLOSED;
                // "O12" gives the open room, since 'O' | 32 is 'o', and board 12; "o" alone gives
                // board 0, and "c-3" gives -3. No range is imposed before the calls below.
                g_match.board = g_tag_argument.size() > 1 ? std::atoi(g_tag_argument.c_str() + 1) : 0;
                g_trick_pause.end_state = -1;
                rescore_board_shown();
                g_trick_pause.end_state = 0;
                read_other_room_auction(g_match.room, g_match.board);
                break;
            default: break;
        }
        check_tables();
    }
    // Scores every slot, including those no record filled.
    for (int slot = 0; slot < MATCH_BOARD_SLOTS; ++slot) score_board_result(slot);
    compute_match_totals();
    check_tables();
    check_written(lin_deal_records());
    return 0;
}
