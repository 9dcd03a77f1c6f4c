/*
 * Scores a bidding contest and keeps its results in a small binary file per edition and user.
 * Answers in g_contest are compared with the panel's, the awards are added up into total and rank,
 * and contest_results_bytes lays these out in the order that read_contest_results expects. An
 * empty file_name means that no contest is loaded, and then nothing is written.
 */
#include "team_matches/contest.h"

#include <algorithm>
#include <cstdio>

#include "base/app_state.h"
#include "base/command_ids.h"
#include "base/main_window.h"
#include "base/path_resolver.h"
#include "base/safe_files.h"
#include "engine/deal_types.h"
#include "engine/toolbar_requests.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "team_matches/match_records.h"

ContestState g_contest;
void reset_contest_state() { g_contest = ContestState{}; }

namespace {

constexpr const char* kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Problem entries of a results file; the ninth has no problem behind it and is written empty.
constexpr int RESULTS_ENTRIES_WRITTEN = CONTEST_PROBLEMS + 1;

unsigned char byte_of(int v) { return static_cast<unsigned char>(std::clamp(v, 0, 255)); }

// A NUL-ended text of at most max characters from bytes[pos]; false when the file ends first.
bool read_text(const std::string& bytes, std::size_t& pos, std::size_t max, std::string& out) {
    const std::size_t nul = bytes.find('\0', pos);
    if (nul == std::string::npos) return false;
    // A text over the limit is cut, but pos still moves past its NUL, so the fields after it are
    // read from the right place.
    out = bytes.substr(pos, std::min(nul - pos, max));
    pos = nul + 1;
    return true;
}

}  // namespace

// March 2007 gives "MAR07.qpn", and a month outside 1 to 12 an empty name. The double remainder
// keeps a negative year within 0 to 99.
std::string contest_file_name(int month, int year) {
    if (month < 1 || month > 12) return std::string();
    const int yy = ((year % 100) + 100) % 100;
    char name[16];
    std::snprintf(name, sizeof name, "%s%c%c.qpn", kMonths[month - 1], '0' + yy / 10, '0' + yy % 10);
    return name;
}

std::string contest_file_path(const std::string& file_name) { return "hands\\qpn\\" + file_name; }

// The first five characters are month and year, so "MAR07.qpn" and user1 give "MAR07.user1" in the
// results folder. Both names become part of a path and must be plain; otherwise the result is
// empty.
std::string contest_results_path(const std::string& file_name, const std::string& user) {
    if (!is_plain_file_name(user) || !is_plain_file_name(file_name)) return std::string();
    return "hands\\qpn\\results\\" + file_name.substr(0, 5) + "." + user;
}

int read_contest_file(const std::string&) { return 0; }

// An exact match is tried first. The pattern works for each suit: "@Hx" takes "@H4" unless the
// panel also lists "@H4".
bool contest_answer_matches(const ContestProblem& problem, const PanelAnswer& panel, const std::string& answer) {
    if (panel.text == answer) return true;
    // "@Sx": any small spade, unless the panel names that very card on its own.
    const std::string& p = panel.text;
    if (p.size() == 3 && p[0] == '@' && (p[2] == 'x' || p[2] == 'X') && answer.size() == 3 && answer[0] == '@' &&
        answer[1] == p[1]) {
        for (const PanelAnswer& other : problem.panel)
            if (other.text == answer) return false;
        return true;
    }
    return false;
}

// The first matching panel entry decides, and no match gives 0. With "@Sx" at 60 listed before
// "@S4" at 100, the answer "@S4" still gets 100, because the pattern gives way to the exact entry.
int contest_award(const ContestProblem& problem, const std::string& answer) {
    for (const PanelAnswer& panel : problem.panel)
        if (contest_answer_matches(problem, panel, answer)) return panel.award;
    return 0;
}

// The rank is one more than the number of participants with a higher total, so equal totals share
// it. A user at 500 against 600, 500 and 400 has rank 2 and one tie.
void score_contest() {
    ContestState& c = g_contest;
    c.user_total = 0;
    for (const ContestProblem& p : c.problem) c.user_total += contest_award(p, p.user_answer);
    long long sum = c.user_name.empty() ? c.user_total : 0;
    c.user_rank = 1;
    c.ties = 0;
    for (ContestParticipant& other : c.others) {
        other.total = 0;
        for (int k = 0; k < CONTEST_PROBLEMS; ++k) other.total += contest_award(c.problem[k], other.answer[k]);
        sum += other.total;
        if (other.total > c.user_total) ++c.user_rank;
        if (other.total == c.user_total) ++c.ties;
    }
    const long long participants = 1 + static_cast<long long>(c.others.size());
    c.average = static_cast<int>(sum / participants);
}

// Turns the stored form into the shown one: "3N" becomes "3NT", "4S" becomes "4@S" and "@ST"
// becomes "@S10". Other texts, the empty one included, come back unchanged.
std::string contest_answer_display(const std::string& answer) {
    if (answer == "AB") return "Ab";
    const auto third = [&](std::size_t i) { return answer[i] == 'X' ? std::string("x") : answer.substr(i, 1); };
    std::string out;
    if (answer.size() >= 2 && answer[0] >= '1' && answer[0] <= '7') {
        out += answer[0];
        out += answer[1] == 'N' ? std::string("NT") : std::string("@") + answer[1];
    } else if (answer.size() >= 3 && answer[0] == '@') {
        out = std::string("@") + answer[1] + (answer[2] == 'T' ? std::string("10") : third(2));
        return out + answer.substr(3);
    } else {
        return answer;
    }
    if (answer.size() >= 3) out += third(2) + answer.substr(3);
    return out;
}

int contest_edition_year(int two_digits) {
    const int yy = ((two_digits % 100) + 100) % 100;
    // 39 becomes 2039 and 40 becomes 1940.
    return yy < 40 ? 2000 + yy : 1900 + yy;
}

std::string contest_results_bytes() {
    const ContestState& c = g_contest;
    std::string out;
    // The total is split into hundreds and rest to fit two bytes: 1234 is stored as 12 and 34. The
    // clamp to 9999 keeps both at 99 or less.
    const int total = std::clamp(c.user_total, 0, 9999);
    out += static_cast<char>(total / 100);
    out += static_cast<char>(total % 100);
    out += static_cast<char>(byte_of(c.user_rank));
    for (int k = 0; k < RESULTS_ENTRIES_WRITTEN; ++k) {
        if (k < CONTEST_PROBLEMS) {
            const ContestProblem& p = c.problem[k];
            // The bias is added before the award is cut to a byte, and the reader subtracts it
            // again.
            out += static_cast<char>(byte_of(contest_award(p, p.user_answer) + FILE_BYTE_BIAS));
            out += p.user_answer.substr(0, CONTEST_ANSWER_CHARS);
            out += '\0';
            out += p.user_comment.substr(0, CONTEST_COMMENT_CHARS);
            out += '\0';
        } else {
            out += static_cast<char>(30);
            out += '\0';
            out += '\0';
        }
    }
    return out;
}

int write_contest_results() {
    if (g_contest.file_name.empty()) return 0;
    const std::string user = g_contest.user_name.empty() ? g_app.user_id : g_contest.user_name;
    const std::string name = contest_results_path(g_contest.file_name, user);
    if (name.empty()) return 0;
    if (!resolve_for_writing(name)) return 0;
    // Must come before contest_results_bytes, which takes total and rank from g_contest.
    score_contest();
    return write_file_safely(name, contest_results_bytes()) ? 1 : 0;
}

int read_contest_results(const std::string& path, ContestResults& out) {
    std::string bytes;
    if (!read_whole_file(path, bytes, 64 * 1024)) return 0;
    if (bytes.size() < 3) return 0;
    ContestResults r;
    r.total = static_cast<unsigned char>(bytes[0]) * 100 + static_cast<unsigned char>(bytes[1]);
    r.rank = static_cast<unsigned char>(bytes[2]);
    std::size_t pos = 3;
    for (int k = 0; k < CONTEST_PROBLEMS; ++k) {
        if (pos >= bytes.size()) return 0;
        r.award[k] = static_cast<unsigned char>(bytes[pos++]) - FILE_BYTE_BIAS;
        if (!read_text(bytes, pos, CONTEST_ANSWER_CHARS, r.answer[k])) return 0;
        if (!read_text(bytes, pos, CONTEST_COMMENT_CHARS, r.comment[k])) return 0;
    }
    // Copied only after all problems have been read, so a file that ends early leaves the caller's
    // results untouched.
    out = r;
    return 1;
}

void enter_contest() {
    write_contest_results();
    if (platform::is_window(g_deal_window))
        platform::send_message(g_deal_window, platform::MSG_COMMAND, CMD_CLOSE_DOCUMENT, 0);
    // The contest's own dialog is not among the program's resources: the contest ends at once.
    leave_contest();
}

void leave_contest() { reset_command_states(); }
