/*
 * Fills the global match state from the comma-separated arguments of LIN records and loads the
 * flag pictures that belong to it. parse_lin_vg starts a match through new_match and sets the
 * board range; match_board_count then tells the board-by-board records how many slots to fill. The
 * field closed_room_load ties two documents together: while it is 2, the open room's seat names
 * and results are kept, so the second document supplies the closed room.
 */
#include "team_matches/match_records.h"

#include <algorithm>

#include "base/language.h"
#include "base/logging.h"
#include "base/main_window.h"
#include "engine/auction.h"
#include "engine/book_state.h"
#include "engine/document_state.h"
#include "engine/file_pack.h"
#include "engine/match_state.h"
#include "engine/movie_state.h"
#include "engine/play_state.h"
#include "engine/scoring.h"
#include "engine/tag_arguments.h"
#include "platform/system.h"
#include "team_matches/lesson_requests.h"
#include "team_matches/match_scoring.h"

// Such names become part of a path, so separators, a drive colon and ".." are refused: "usa"
// passes, "a/b" does not.
bool is_plain_file_name(const std::string& name) {
    if (name.empty()) return false;
    return name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}



// The limit shortens the returned text, but the position still moves past the whole field. With a
// limit of 2, "abc,de" gives "ab", then "de", then empty strings.
std::string RecordFields::next(std::size_t max_chars) {
    std::size_t start = std::min(pos_, text_.size());
    std::size_t comma = text_.find(',', start);
    std::size_t end = comma == std::string::npos ? text_.size() : comma;
    pos_ = comma == std::string::npos ? text_.size() : comma + 1;
    return text_.substr(start, std::min(end - start, max_chars));
}

// The limit applies before the conversion: with 2, "123" reads as 12.
int RecordFields::next_number(std::size_t max_chars) { return clamp_to_int(tag_number(next(max_chars))); }

namespace {

constexpr const char* CUT_SHORT = "cut short";

// A record of the match that cannot be read whole: one line in the log, naming the document.
void refuse_record(const char* field, const char* reason, const char* source = __builtin_FILE(),
                   int line = __builtin_LINE()) {
    // The defaulted source and line are taken at the call, so the log points to the check that
    // refused the record.
    log_file_refusal(g_document.name, file_refusal(field, reason, source, line));
}

void players_to_seat_names(int room) {
    for (int seat = SOUTH; seat <= EAST; ++seat) g_player_names.room_seat[room][seat] = seat_name(seat);
}

// Loads "flags\<name>.bmp" into a picture slot; a name that is no plain file name leaves it empty.
void load_flag(int selector, const std::string& name) {
    platform::Bitmap* slot = bitmap_slot(selector);
    if (!is_plain_file_name(name)) {
        // Clearing the slot keeps the previous name's flag from staying on show.
        if (slot) *slot = platform::Bitmap();
        return;
    }
    const std::string file = name + ".bmp";
    load_bitmap_slot(g_deal_window, selector, "flags\\" + file, file, 16);
}

}  // namespace

// Resets field by field because some values must outlive it: parse_lin_vg falls back on the old
// scoring_type for an unknown letter, and closed_room_load tells whether a second document is
// being read.
void new_match() {
    if (g_book.open) leave_book_mode(false);
    const bool keep_open_room = g_match.closed_room_load == 2;
    MatchState& m = g_match;
    const MatchHeader defaults;
    m.event = defaults.event;
    m.segment = defaults.segment;
    m.pairs_event = false;
    m.first_board = defaults.first_board;
    m.last_board = defaults.last_board;
    m.team[0] = defaults.team[0];
    m.team[1] = defaults.team[1];
    m.carry_over[0] = m.carry_over[1] = 0;
    m.match_document = false;
    m.match_mode = 0;
    m.board = 1;
    m.total[0] = m.total[1] = 0;
    m.pushes_played = 0;
    g_played_cards = PlayedCardList{};
    g_call_list = CallList{};
    g_play.tricks_claimed = -1;
    g_play.selected_rank = NO_RANK;

    if (!keep_open_room) players_to_seat_names(ROOM_OPEN);
    players_to_seat_names(ROOM_CLOSED);
    // Goes through every slot, not just the current range, since the next range may be longer.
    for (int slot = 0; slot < MATCH_BOARD_SLOTS; ++slot) {
        if (!keep_open_room) m.result[ROOM_OPEN][slot] = RoomResult{};
        m.result[ROOM_CLOSED][slot] = RoomResult{};
        m.real_board[slot] = 0;
        for (int room = 0; room < 2; ++room)
            for (int seat = SOUTH; seat <= EAST; ++seat) g_player_names.board_seat[room][slot][seat].clear();
        m.board_result[slot] = 0;
        m.ns_score[slot].clear();
        m.ew_score[slot].clear();
    }
}

// For "Cup,Final,I,1,16,Reds,0,Blues,5" the match is scored in IMPs over boards 1 to 16, and the
// Blues carry over 5. A record cut short keeps the fields already read, but match_document stays
// false and no flags are loaded.
void parse_lin_vg() {
    new_match();
    MatchState& m = g_match;
    // open_match_file sets 2 around the second document; any other value is left from an earlier
    // match.
    if (m.closed_room_load != 2) m.closed_room_load = 0;
    RecordFields f(g_tag_argument);

    m.event = f.next(MATCH_EVENT_CHARS);
    // The 1 tells open_match_file to fetch the closed room afterwards. While the value is 2 it is
    // left alone, so the second document does not ask for another.
    if (!m.event.empty() && m.event[0] == '!' && m.closed_room_load == 0) m.closed_room_load = 1;
    if (f.at_end()) return refuse_record("segment", CUT_SHORT);
    m.segment = f.next(MATCH_SEGMENT_CHARS);
    if (f.at_end()) return refuse_record("scoring letter", CUT_SHORT);
    // Only one character is taken, so "IMPs" reads as I.
    std::string letter = f.next(1);
    switch (letter.empty() ? 0 : upper_ascii(letter[0])) {
        case 'I': m.scoring_type = SCORING_IMPS; break;
        case 'B': m.scoring_type = SCORING_BOARD_A_MATCH; break;
        case 'P':
            m.scoring_type = SCORING_IMPS;
            m.pairs_event = true;
            break;
        default: break;  // the scoring type stays as it was
    }
    if (f.at_end()) return refuse_record("first board", CUT_SHORT);
    m.first_board = f.next_number(10);
    // Until its first board record the match shows the board it starts with, with that board's
    // dealer and vulnerability.
    if (m.first_board > 0) {
        m.board = m.first_board;
        set_board_vul_dealer();
    }
    if (f.at_end()) return refuse_record("last board", CUT_SHORT);
    m.last_board = f.next_number(10);
    for (int team = 0; team < 2; ++team) {
        if (f.at_end()) return refuse_record(team == 0 ? "team 1" : "team 2", CUT_SHORT);
        std::string name = f.next(MATCH_TEAM_CHARS);
        // An empty field keeps the default name that new_match has set.
        if (!name.empty()) m.team[team] = name;
        if (f.at_end()) return refuse_record(team == 0 ? "carry-over 1" : "carry-over 2", CUT_SHORT);
        m.carry_over[team] = f.next_number(30);
    }
    // Must follow the scoring letter and the team names, since pairs_event and the names decide
    // which flags are loaded.
    load_team_flags();
    g_movie_requests.background_picture.clear();
    m.match_document = true;
    compute_match_totals();
}

void parse_lin_pn() {
    const std::string& arg = g_tag_argument;
    if (arg.empty()) {
        g_player_names.names_given = false;
        return;
    }
    g_player_names.names_given = true;
    // Outside a match the old names go first, so a short list does not mix with the previous
    // deal's players. In a match, seats not named keep theirs.
    if (g_match.match_mode == 0 && !g_match.match_document && g_match.closed_room_load == 0)
        for (int room = 0; room < 2; ++room)
            for (int seat = SOUTH; seat <= EAST; ++seat) g_player_names.room_seat[room][seat].clear();
    RecordFields f(arg);
    for (int k = 0; k < 8 && !f.at_end(); ++k) {
        std::string name = f.next(MATCH_ROOM_PLAYER_CHARS);
        // Fields 0 to 3 are the open room and 4 to 7 the closed one: k = 6 gives room 1, seat 3,
        // North.
        const int room = k / 4, seat = k % 4 + 1;
        // The field has been consumed by now, so skipping it keeps the closed room's names in
        // step.
        if (room == ROOM_OPEN && g_match.closed_room_load == 2) continue;
        if (!name.empty()) g_player_names.room_seat[room][seat] = name;
    }
}

void parse_lin_mp() {
    RecordFields f(g_tag_argument);
    for (int slot = 0; slot < match_board_count(); ++slot) {
        std::string ns = f.next(MATCH_SCORE_TEXT_CHARS);
        std::string ew = f.next(MATCH_SCORE_TEXT_CHARS);
        // An empty field keeps the score already stored.
        if (!ns.empty()) g_match.ns_score[slot] = ns;
        if (!ew.empty()) g_match.ew_score[slot] = ew;
    }
}

void parse_lin_bn() {
    RecordFields f(g_tag_argument);
    for (int slot = 0; slot < match_board_count(); ++slot) g_match.real_board[slot] = f.next_number(9);
}

void parse_lin_pw() {
    const std::string& arg = g_tag_argument;
    // A leading "~" selects the closed room and is not part of the first name.
    const bool closed = !arg.empty() && arg[0] == '~';
    const std::string rest = closed ? arg.substr(1) : arg;
    const int room = closed ? ROOM_CLOSED : ROOM_OPEN;
    RecordFields f(rest);
    for (int slot = 0; slot < match_board_count(); ++slot) {
        for (int seat = SOUTH; seat <= EAST; ++seat) {
            std::string name = f.next(MATCH_BOARD_PLAYER_CHARS);
            // An empty name repeats the same seat of the board before: "A,B,C,D,,,E," seats A, B,
            // E, D on the second board. On the first board it clears the seat.
            if (name.empty() && slot > 0) name = g_player_names.board_seat[room][slot - 1][seat];
            g_player_names.board_seat[room][slot][seat] = name;
        }
    }
}

namespace {

// One room's result of an RS record from text[pos]; pos ends past the ',' that closes it. Returns
// false when the result is empty or not readable: the room stays as it was.
bool read_room_result(const std::string& text, std::size_t& pos, RoomResult& out) {
    auto skip_past_comma = [&] {
        std::size_t comma = text.find(',', pos);
        pos = comma == std::string::npos ? text.size() : comma + 1;
    };
    // The caller guarantees that pos lies inside the text.
    const char c = text[pos];
    if (c == ',') {
        ++pos;
        return false;
    }
    if (c == 'P') {
        out.tricks_needed = 0;
        out.tricks_made = 0;
        skip_past_comma();
        return true;
    }
    static const std::string kStrains = "NSHDC", kSeats = "SWNE";
    // The length tests come first, so a result that ends early counts as a missing strain or
    // declarer.
    const std::size_t strain = pos + 1 < text.size() ? kStrains.find(text[pos + 1]) : std::string::npos;
    const std::size_t seat = pos + 2 < text.size() ? kSeats.find(text[pos + 2]) : std::string::npos;
    if (c < '1' || c > '7' || strain == std::string::npos || seat == std::string::npos) {
        // The log names the first part that fails; the digits 0, 8 and 9 are reported as a level
        // out of range, other characters as no result at all.
        if (c >= '0' && c <= '9' && (c < '1' || c > '7')) refuse_record("result level", "out of range (1 to 7)");
        else if (c < '1' || c > '7') refuse_record("result", "neither P nor a level");
        else if (strain == std::string::npos) refuse_record("result strain", "not one of N, S, H, D, C");
        else refuse_record("result declarer", "not one of S, W, N, E");
        skip_past_comma();
        return false;
    }
    // Starts from the stored result, so a contract without a suffix keeps the earlier tricks_made.
    RoomResult r = out;
    r.tricks_needed = c - '0' + 6;
    r.strain = static_cast<int>(strain);
    r.declarer = static_cast<int>(seat) + 1;
    r.doubling = 0;
    pos += 3;
    if (pos < text.size() && upper_ascii(text[pos]) == 'X') {
        r.doubling = 2;
        ++pos;
        if (pos < text.size() && upper_ascii(text[pos]) == 'X') {
            r.doubling = 4;
            ++pos;
        }
    }
    if (pos < text.size() && text[pos] != ',') {
        const char sign = text[pos];
        if (sign == '+' || sign == '-') {
            const std::size_t comma = text.find(',', pos);
            const std::size_t end = comma == std::string::npos ? text.size() : comma;
            const int n = clamp_to_int(tag_number(text.substr(pos + 1, end - pos - 1)));
            // Computed in long long, because a huge count added to the tricks needed could
            // overflow an int. "4SN-1" gives 10 - 1 = 9; unlike in parse_result_entry, a count
            // beyond 0 to 13 is clamped, not refused.
            const long long made = static_cast<long long>(r.tricks_needed) + (sign == '+' ? n : -static_cast<long long>(n));
            r.tricks_made = static_cast<int>(std::clamp<long long>(made, 0, 13));
        } else {
            // Another character, such as "=", means the contract was just made.
            r.tricks_made = r.tricks_needed;
        }
    }
    skip_past_comma();
    out = r;
    return true;
}

}  // namespace

// Results alternate open and closed room, board by board: "4SN=,4SN-1" gives the first board 10
// tricks in the open room and 9 in the closed.
void parse_lin_rs() {
    const std::string& text = g_tag_argument;
    std::size_t pos = 0;
    const int count = match_board_count();
    for (int slot = 0; slot < count; ++slot) {
        for (int room = 0; room < 2; ++room) {
            if (pos >= text.size()) return;
            RoomResult r = g_match.result[room][slot];
            // The read must stand first in the condition: it moves pos on even when the open
            // room's result is then discarded.
            if (read_room_result(text, pos, r) && !(room == ROOM_OPEN && g_match.closed_room_load == 2))
                g_match.result[room][slot] = r;
        }
        score_board_result(slot);
    }
    compute_match_totals();
}

void load_team_flags() {
    load_flag(SLOT_FIRST_TEAM_FLAG, g_match.team[0]);
    load_flag(SLOT_SECOND_TEAM_FLAG, g_match.team[1]);
    if (g_match.pairs_event) load_player_flags();
}

void load_player_flags() {
    MatchPlayers& p = g_player_names;
    // Pictures and names are cleared together, so that a slot's name and flag keep matching.
    for (int k = 0; k < BOARD_FLAG_SLOTS; ++k) {
        g_bitmap_slots.board_flags[k] = platform::Bitmap();
        p.player_flag_name[k].clear();
    }
    p.player_flag_count = 0;
    // Gives each distinct name one slot, however many players share it; once the slots are full, a
    // new name only beeps.
    auto add = [&](const std::string& name) {
        for (int k = 0; k < p.player_flag_count; ++k)
            if (p.player_flag_name[k] == name) return;
        if (p.player_flag_count >= BOARD_FLAG_SLOTS) {
            platform::beep();
            return;
        }
        load_flag(SLOT_BOARD_FLAGS + p.player_flag_count, name);
        // The name is recorded whether or not a picture was loaded, so a repeated name does not
        // try the file again.
        p.player_flag_name[p.player_flag_count++] = name;
    };
    // Added before the players' names, so "usa" holds slot 0.
    add("usa");
    for (int slot = 0; slot < match_board_count(); ++slot)
        for (int seat = SOUTH; seat <= EAST; ++seat)
            if (!p.pair_player[slot][seat].empty()) add(p.pair_player[slot][seat]);
}
