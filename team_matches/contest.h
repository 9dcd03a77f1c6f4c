#pragma once
#include <string>
#include <vector>

#include "base/command_ids.h"

// The monthly bidding-panel contest: eight bidding problems, the panel's answers with their awards,
// the reader's answers and comments, and a results file per month and user. The contest command has
// no sender and the contest file reader finds no file, so no contest ever runs.

inline constexpr int CONTEST_PROBLEMS = 8;
inline constexpr int CONTEST_PANEL_ANSWER_CHARS = 30;
inline constexpr int CONTEST_ANSWER_CHARS = 10;
inline constexpr int CONTEST_COMMENT_CHARS = 1000;

struct PanelAnswer {
    std::string text;  // at most 30 characters
    int award = 0;
};

struct ContestProblem {
    std::vector<PanelAnswer> panel;
    std::string user_answer;   // at most 10 characters
    std::string user_comment;  // at most 1000 characters
};

struct ContestParticipant {
    std::string answer[CONTEST_PROBLEMS];
    int total = 0;
};

struct ContestState {
    std::string file_name;   // the month's file ("JAN24.qpn"); empty while no contest runs
    std::string user_name;   // the contest's user name; empty: the program's user id is used
    ContestProblem problem[CONTEST_PROBLEMS];
    std::vector<ContestParticipant> others;  // the participants after the user
    int user_total = 0;
    int user_rank = 0;
    int ties = 0;
    int average = 0;
};

// One month's results as the results file holds them.
struct ContestResults {
    int total = 0;
    int rank = 0;
    int award[CONTEST_PROBLEMS] = {};
    std::string answer[CONTEST_PROBLEMS];
    std::string comment[CONTEST_PROBLEMS];
};

extern ContestState g_contest;
void reset_contest_state();

// "JAN24.qpn" for January 2024 (month 1..12; an invalid month gives an empty name).
std::string contest_file_name(int month, int year);
// "hands\qpn\<name>".
std::string contest_file_path(const std::string& file_name);
// "hands\qpn\results\<five letters of the file name>.<user>"; empty when the user name could name
// another folder.
std::string contest_results_path(const std::string& file_name, const std::string& user);
// The contest file reader: no contest file format exists, so every file counts as missing (0).
int read_contest_file(const std::string& file_name);

// Whether a participant's answer matches one panel answer of the problem.
bool contest_answer_matches(const ContestProblem& problem, const PanelAnswer& panel, const std::string& answer);
// The award of an answer: the first panel answer it matches, 0 when none.
int contest_award(const ContestProblem& problem, const std::string& answer);
// The user's and the other participants' totals, the average, the user's rank and ties.
void score_contest();
// An answer as the contest shows it ("1NT", "2@S", "@S10", "Ab").
std::string contest_answer_display(const std::string& answer);
// The four-digit edition year of a bidding system from its two digits (below 40: 20xx).
int contest_edition_year(int two_digits);

// The results file's bytes for the running contest.
std::string contest_results_bytes();
// Writes the running contest's results file; 1 written, 0 no contest or the file could not be made.
int write_contest_results();
// Reads a results file; 1 read, 0 missing or too short for what it claims.
int read_contest_results(const std::string& path, ContestResults& out);

// Entering the contest (command 1123) and leaving it.
void enter_contest();
void leave_contest();
