#pragma once
#include <string>

// Operations without a caller: a double-dummy analysis whose solver is a stub, and the check for a
// help topic on the auction so far.

// The help topic of the auction from row 1, column 1 up to the cursor cell: one letter per call from
// "${}ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" (pass, double, redouble, then 1C "A" up to 7NT "8"), at
// most 9 letters; "$" when the cursor cell holds a pass. Empty when the cursor is off the grid.
std::string auction_help_topic();
// 1 when the topic's file "HELP\%s" exists; otherwise a beep and 0.
int auction_help_exists();
