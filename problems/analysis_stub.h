#pragma once
#include <string>
#include <vector>

// Operations without a caller: a double-dummy analysis whose solver is a stub, and the check for a
// help topic on the auction so far.

// The help topic of the auction from row 1, column 1 up to the cursor cell: one letter per call from
// "${}ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" (pass, double, redouble, then 1C "A" up to 7NT "8"), at
// most 9 letters; "$" when the cursor cell holds a pass. Empty when the cursor is off the grid.
std::string auction_help_topic();
// 1 when the topic's file "HELP\%s" exists; otherwise a beep and 0.
int auction_help_exists();

// The double-dummy analysis: what its runs leave.
struct DdAnalysisState {
    int histogram[14] = {};        // results 0..13, counted by every run
    std::string output;            // the bytes the silent run writes, one per run
    long nodes = 0;                // the solver's node count of the last run
    long trick_nodes[14][5] = {};  // per trick 1..13 and position 1..4
    double seconds = 0;            // how long the last run took
    int leader = 0;                // the seat guess_trick_winner starts from; nothing sets it
};
extern DdAnalysisState g_dd_analysis;
void reset_dd_analysis_state();

// The solver: always 0 tricks.
int dd_solve(int trick, int position, int target);
// Mode 0, silent: 3 tricks needed, the result written out as one byte. Mode 1 reports: 13 tricks
// needed; nothing happens without a deal window or a contract or once the play is over; the result
// is shown in a box ("Result: %i  Nodes: %li  Time: %f") and the "Parse" dialog (whose template is
// not among the resources) would list the node counts. Both count the result in the histogram.
// Returns the result, -1 when mode 1 stopped at once.
int dd_analyse(int mode);
// The lines of the "Parse" dialog's list: "Trick: %i  Nodes: %li" for each trick and position.
std::vector<std::string> parse_dialog_lines();
// The highest unplayed rank a seat holds in a suit (from the solver's rank lists); void in a suit
// other than trumps while holding trumps, 14 plus its highest trump; otherwise 0.
int top_card_value(int seat, int suit);
// Who would win the trick led by g_dd_analysis.leader: 1 North-South, 0 East-West (and 0 always,
// since no leader is ever set).
int guess_trick_winner();
// The analysis's two uncalled spare routines, kept so that its shape stays whole.
void dd_empty_routine();  // an empty body
int dd_zero_routine();    // answers 0
