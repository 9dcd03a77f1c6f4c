#pragma once

// The computer defenders of a declarer-play problem.

// Chooses the card of the computer defender on play and leaves it in the current play-record entry
// and the card cursor. Returns its card code, 0 when no card was chosen.
int choose_defender_card();
// The play tree follows the user's card (called before the card is committed).
void follow_play_tree(int seat, int rank, int suit);
// Takes the play tree back to the node before the cards just taken back.
void play_tree_take_back();
