#include "problems/problem_files.h"

TextStopTable g_text_stop_table;
void reset_text_stop_table() { g_text_stop_table = TextStopTable{}; }

void free_problem_data() { g_text_stop_table = TextStopTable{}; }

int read_problem_file(const unsigned char*, std::size_t, ProblemContract&) { return 0; }
void read_deal_file(const unsigned char*, std::size_t) {}

int add_text_stop(int) {
    constexpr int MAX_TEXT_STOPS = 700;
    if (g_text_stop_table.last + 1 >= MAX_TEXT_STOPS) return -1;
    return ++g_text_stop_table.last;
}
