#pragma once
#include <string>

#include "engine/play_hooks.h"

// The user's own entry of a deal's calls: bid-along entry asks the seat on turn for its call.

// "Enter bid for %s:" filled with the seat's name.
std::string entry_bid_prompt(int seat);
// Bid-along entry starts: the movie's stop count and resume point go, the seat on turn plays, and
// while the auction runs its call is asked for.
void start_bid_along();
// Asks the seat on turn for its call: a call question that opens the bidding box.
void pose_entry_bid_question();

// Gives the folders below their answers to the requests of engine/play_hooks.h.
void install_entry_question_hooks();
// The answers it installs.
void update_entry_bid_prompt_in_lessons();
