#pragma once
#include <cstddef>

// Frees the author's play tree and every text-stop record.
void free_problem_data();

// The contract a problem file states, for the problem's introduction.
struct ProblemContract {
    int tricks_needed = 0;  // level + 6
    int strain = 0;         // 0 notrump, 1 to 4 the suits, 5 also notrump
    int doubled = 0;        // 0, 2 doubled, 4 redoubled
};
// Reads a declarer-play problem held in memory (the whole file, its four series bytes first) into the
// deal, play-tree, rules, solution-text and auction records. 1 loaded, 0 not loaded (the file is
// damaged, or the reader is not there yet).
int read_problem_file(const unsigned char* data, std::size_t size, ProblemContract& contract);
// Reads a single-deal file held in memory, after its first byte.
void read_deal_file(const unsigned char* data, std::size_t size);

// The text stops of a solution text or a plain text document.
struct TextStopTable {
    int last = -1;     // index of the last stop, -1 none
    int current = -1;  // the stop shown, -1 none
};
extern TextStopTable g_text_stop_table;
void reset_text_stop_table();
// Creates a text stop at a text offset, initialised from the current deal. Its index, or -1 when it
// cannot be made.
int add_text_stop(int text_offset);
