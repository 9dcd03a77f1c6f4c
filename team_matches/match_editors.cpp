// The score window's editors of the match fields, each asking through the text input dialog.
#include "team_matches/match_editors.h"

#include <cstdio>

#include "base/input_box.h"
#include "base/language.h"
#include "base/main_window.h"
#include "engine/deal_types.h"
#include "engine/match_state.h"
#include "engine/tag_arguments.h"
#include "platform/system.h"
#include "team_matches/match_records.h"
#include "team_matches/match_scoring.h"

namespace {

// Asks with the caption and the current text; false when the dialog was cancelled.
bool ask(const std::string& caption, const std::string& initial, std::string& answer) {
    // The dialog works through the shared g_input_box, so caption and text are set before it
    // opens, and the answer is copied out before another question reuses it. On cancel the
    // caller's string stays untouched.
    g_input_box.caption = caption;
    g_input_box.initial_text = initial;
    show_input_box();
    if (g_input_box.cancelled) return false;
    answer = g_input_box.answer;
    return true;
}

// Strips blanks only, not tabs; a text of nothing but blanks becomes empty.
std::string trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A minus counts only in front: "12" and "-3" pass, while "+3", "3-" and a lone "-" do not.
bool is_number(const std::string& s) {
    if (s.empty()) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!(s[i] >= '0' && s[i] <= '9') && !(i == 0 && s[i] == '-')) return false;
    return s != "-";
}

void retitle_deal_window() {
    if (platform::is_window(g_deal_window))
        platform::set_window_text(g_deal_window, g_match.event + " - " + g_match.segment);
}

void rescore_all() {
    // Boards are scored first and the window is redrawn last, so it shows the new figures.
    for (int slot = 0; slot < match_board_count(); ++slot) score_board_result(slot);
    compute_match_totals();
    refresh_deal_window(0);
}

const char* kPairSeparators = ",&";

}  // namespace

int edit_team_name(int team) {
    if (team < 0 || team > 1) return 0;
    std::string name;
    if (!ask("Country or captain", g_match.team[team], name)) return 0;
    // Trimming comes before the cut, so leading blanks do not use up the permitted length.
    name = trimmed(name).substr(0, MATCH_TEAM_CHARS);
    if (name.empty() || name == g_match.team[team]) return 0;
    g_match.team[team] = name;
    // The flag picture is looked up by team name, so a new name needs a new picture.
    load_team_flags();
    refresh_deal_window(0);
    return 1;
}

// Team 1 sits North-South in the open room and East-West in the closed room; team 2 the other way.
int edit_room_pair(int team, int room) {
    if (team < 0 || team > 1 || room < 0 || room > 1) return 0;
    // Equal tests mean North-South: for team index 1 in the closed room both are false, so it gets
    // seats 1 and 3, South and North.
    const bool north_south = (team == 0) == (room == ROOM_OPEN);
    const int first = north_south ? 1 : 2, second = north_south ? 3 : 4;
    std::string* names = g_player_names.room_seat[room];
    char caption[96];
    std::snprintf(caption, sizeof caption, room == ROOM_OPEN ? "%s in open room" : "%s in closed room",
                  g_match.team[team].c_str());
    std::string answer;
    if (!ask(caption, names[first] + ", " + names[second], answer)) return 0;
    // The first comma or ampersand parts the names: "Ann & Bob" gives both. Without one, the whole
    // answer is the first name and the second player stays.
    const std::size_t cut = answer.find_first_of(kPairSeparators);
    const std::string a = trimmed(answer.substr(0, cut)).substr(0, MATCH_ROOM_PLAYER_CHARS);
    const std::string b =
        cut == std::string::npos ? std::string() : trimmed(answer.substr(cut + 1)).substr(0, MATCH_ROOM_PLAYER_CHARS);
    bool changed = false;
    // An empty half keeps the old name, so "& Bob" changes only the second player.
    if (!a.empty() && a != names[first]) names[first] = a, changed = true;
    if (!b.empty() && b != names[second]) names[second] = b, changed = true;
    if (changed) refresh_deal_window(0);
    return changed ? 1 : 0;
}

int edit_player_name(int room, int seat) {
    if (room < 0 || room > 1 || !is_seat(seat)) return 0;
    char caption[96];
    std::snprintf(caption, sizeof caption, "%s's name", seat_name(seat).c_str());
    std::string name;
    if (!ask(caption, g_player_names.room_seat[room][seat], name)) return 0;
    name = trimmed(name).substr(0, MATCH_ROOM_PLAYER_CHARS);
    if (name.empty() || name == g_player_names.room_seat[room][seat]) return 0;
    g_player_names.room_seat[room][seat] = name;
    refresh_deal_window(0);
    return 1;
}

int edit_event_name() {
    std::string name;
    if (!ask("Event name", g_match.event, name)) return 0;
    name = trimmed(name).substr(0, MATCH_EVENT_CHARS);
    if (name.empty() || name == g_match.event) return 0;
    g_match.event = name;
    retitle_deal_window();
    return 1;
}

int edit_segment_name() {
    std::string name;
    if (!ask("Segment name", g_match.segment, name)) return 0;
    name = trimmed(name).substr(0, MATCH_SEGMENT_CHARS);
    if (name.empty() || name == g_match.segment) return 0;
    g_match.segment = name;
    retitle_deal_window();
    return 1;
}

int edit_board_range() {
    std::string first_text, last_text;
    // Both questions are answered before anything is stored, so cancelling the second leaves the
    // old range intact.
    if (!ask("First board", std::to_string(g_match.first_board), first_text)) return 0;
    if (!ask("Last board", std::to_string(g_match.last_board), last_text)) return 0;
    first_text = trimmed(first_text);
    last_text = trimmed(last_text);
    if (!is_number(first_text) || !is_number(last_text)) return 0;
    const long long first = tag_number(first_text), last = tag_number(last_text);
    // The range needs at least two boards and must fit the slots: 17 to 32 is 16 boards, while 5
    // to 5 is refused. Negative numbers pass is_number and are stopped here.
    if (first <= 0 || last <= first || last - first + 1 > MATCH_BOARD_SLOTS) return 0;
    if (first == g_match.first_board && last == g_match.last_board) return 0;
    g_match.first_board = static_cast<int>(first);
    g_match.last_board = static_cast<int>(last);
    rescore_all();
    return 1;
}

int edit_scoring_type() {
    static const char* kNames[3] = {"IMPs", "BAM", "MPs"};
    std::string answer;
    // The names are indexed by scoring type; a value outside 0 to 2 is offered as IMPs.
    const int current = g_match.scoring_type >= 0 && g_match.scoring_type <= 2 ? g_match.scoring_type : 0;
    if (!ask("IMPs, BAM or MPs", kNames[current], answer)) return 0;
    answer = trimmed(answer);
    if (answer.empty()) return 0;
    int type = -1;
    // Only the first letter decides, in either case, so "mp" selects matchpoints. Any other letter
    // leaves the match unchanged.
    switch (upper_ascii(answer[0])) {
        case 'I': type = SCORING_IMPS; break;
        case 'B': type = SCORING_BOARD_A_MATCH; break;
        case 'M': type = SCORING_MATCHPOINTS; break;
        default: return 0;
    }
    g_match.scoring_type = type;
    if (type == SCORING_MATCHPOINTS) g_match.pairs_event = true;
    if (type == SCORING_IMPS) {
        for (int team = 0; team < 2; ++team) {
            char caption[64];
            std::snprintf(caption, sizeof caption, "Carryover %s", g_match.team[team].c_str());
            std::string carry;
            // Cancelling or typing no number skips this team only; the other team is still asked,
            // and the new scoring type stands.
            if (!ask(caption, std::to_string(g_match.carry_over[team]), carry)) continue;
            carry = trimmed(carry);
            if (!is_number(carry)) continue;
            const int value = clamp_to_int(tag_number(carry));
            // A negative carry-over such as "-5" passes is_number but is dropped here.
            if (value >= 0) g_match.carry_over[team] = value;
        }
    }
    // Waits for the carry-over questions, so one pass serves all the changes.
    rescore_all();
    return 1;
}

int edit_board_matchpoints(int slot) {
    if (slot < 0 || slot >= match_board_count()) return 0;
    std::string ns, ew;
    int changed = 0;
    // The two questions are independent: cancelling one keeps its score while the other can still
    // change. Unlike the name editors, an empty answer is accepted and clears the score.
    if (ask("NS Matchpoints", g_match.ns_score[slot], ns)) {
        g_match.ns_score[slot] = trimmed(ns).substr(0, MATCH_SCORE_TEXT_CHARS);
        changed = 1;
    }
    if (ask("EW Matchpoints", g_match.ew_score[slot], ew)) {
        g_match.ew_score[slot] = trimmed(ew).substr(0, MATCH_SCORE_TEXT_CHARS);
        changed = 1;
    }
    if (changed) refresh_deal_window(0);
    return changed;
}

// Reads from left to right and sets out only on success. For "3NTSX-1" in English: level 3 needs 9
// tricks, N is the strain, T is skipped, S is the declarer, X sets doubling to 2, and -1 gives 8
// tricks made.
int parse_result_entry(const std::string& entry, RoomResult& out) {
    std::string t;
    for (char c : entry)
        if (c != ' ') t += upper_ascii(c);
    if (t == "P") {
        // Passed out: tricks_needed 0 is what format_result_entry shows as "P".
        out = RoomResult{0, 0, 0, 0, 0};
        return 1;
    }
    if (t.size() < 3 || t[0] < '1' || t[0] > '7') return 0;
    RoomResult r;
    r.tricks_needed = t[0] - '0' + 6;
    std::size_t i = 1;
    static const std::string kStrains = "NSHDC";
    const std::size_t strain = kStrains.find(t[i]);
    if (strain == std::string::npos) return 0;
    r.strain = static_cast<int>(strain);
    ++i;
    if (strain == NOTRUMP && i < t.size() && t[i] == 'T') ++i;  // "NT"
    if (i >= t.size()) return 0;
    // Initials come from seat_name in the current language; should two seats share one, the first
    // in the order South, West, North, East wins.
    for (int seat = SOUTH; seat <= EAST && r.declarer == 0; ++seat) {
        const std::string name = seat_name(seat);
        if (!name.empty() && upper_ascii(name[0]) == t[i]) r.declarer = seat;
    }
    if (r.declarer == 0) return 0;
    ++i;
    if (i < t.size() && t[i] == 'X') {
        r.doubling = 2;
        if (++i < t.size() && t[i] == 'X') {
            r.doubling = 4;
            ++i;
        }
    }
    // Without a suffix, or with "=", the contract counts as just made.
    r.tricks_made = r.tricks_needed;
    if (i < t.size() && t[i] == '=') ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        const std::string n = t.substr(i + 1);
        // is_number lets a leading minus through, so "+-1" has to be refused separately.
        if (!is_number(n) || n[0] == '-') return 0;
        const long long made = r.tricks_needed + (t[i] == '+' ? 1 : -1) * tag_number(n);
        // An impossible count is refused, not clamped: "7NS+1" would be 14 tricks, and "1NS-8"
        // would be -1.
        if (made < 0 || made > 13) return 0;
        r.tricks_made = static_cast<int>(made);
        i = t.size();
    }
    // Leftover characters refuse the whole entry, such as the third X of "4SNXXX".
    if (i != t.size()) return 0;
    out = r;
    return 1;
}

std::string format_result_entry(const RoomResult& r) {
    if (r.tricks_needed == 0) return "P";
    // A slot without a usable contract or declarer gives an empty text, so the editor opens blank.
    if (r.tricks_needed < 7 || r.tricks_needed > 13 || !is_seat(r.declarer)) return std::string();
    std::string out;
    out += static_cast<char>('0' + r.tricks_needed - 6);
    out += "NSHDC"[r.strain >= 0 && r.strain <= 4 ? r.strain : 0];
    const std::string name = seat_name(r.declarer);
    if (!name.empty()) out += upper_ascii(name[0]);
    if (r.doubling == 2) out += "X";
    if (r.doubling == 4) out += "XX";
    // A negative trick count has no result to show, so the suffix is left off.
    if (r.tricks_made < 0) return out;
    // With 9 tricks needed, 11 made gives "+2" and 8 made gives "-1".
    const int over = r.tricks_made - r.tricks_needed;
    out += over == 0 ? std::string("=") : (over > 0 ? "+" : "-") + std::to_string(over > 0 ? over : -over);
    return out;
}

int edit_board_result(int room, int slot) {
    if (room < 0 || room > 1 || slot < 0 || slot >= match_board_count()) return 0;
    std::string answer;
    if (!ask("Result", format_result_entry(g_match.result[room][slot]), answer)) return 0;
    RoomResult r;
    // An unreadable entry beeps and keeps the stored result, whereas cancelling is silent.
    if (!parse_result_entry(answer, r)) {
        platform::beep();
        return 0;
    }
    g_match.result[room][slot] = r;
    score_board_result(slot);
    refresh_deal_window(0);
    return 1;
}

void start_new_match() {
    // This must come first, since new_match sets match_mode back to 0. It leaves the scoring type
    // alone, which is why that is set here. The questions come last, so cancelling them keeps
    // these defaults.
    new_match();
    load_team_flags();
    g_match.match_mode = 1;
    g_match.scoring_type = SCORING_IMPS;
    edit_board_range();
    edit_scoring_type();
}
