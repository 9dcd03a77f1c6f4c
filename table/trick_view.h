#pragma once
#include <string>

#include "platform/graphics.h"
#include "platform/window.h"
#include "table/table_facts.h"

struct TrickReviewState {
    platform::Rect quitted_trick_rect[13] = {};  // [trick - 1] the strip card as last drawn
    int reviewed_trick = -1;                     // trick under the mouse minus 1, -1 none
    // The cards of the reviewed trick shown (1..4) are g_deal_window_state.trick_review_counter, which
    // the review timer advances.
    platform::Rect review_box{};                 // the review's box as last drawn
};

extern TrickReviewState g_trick_review;
void reset_trick_review_state();

// Narration is on: the "Annotate cards" option, or forced by the movie.
bool narration_on();

// The y below which the strip's cards end 5 pixels up: the table's bottom.
int quitted_trick_bottom(const TableFacts& f);
// The strip of quitted tricks along the side panel.
void draw_quitted_tricks(platform::Canvas& c, const TableFacts& f);
// Mode 0 the current trick, mode 1 the review of a past trick under the mouse.
void draw_trick_display(platform::Canvas& c, int mode, platform::Window* w);

// The narration of the card at place 1..4 of a trick: up to three lines in the display language.
// Line 2 is split into its lead-in, the card (suit symbol and rank) and its closing.
struct CardSentence {
    std::string line1;
    std::string lead_in;
    int suit = 0;
    int rank = 0;
    std::string closing;
    std::string line3;  // empty when the card did not win the trick
};
// past: the review's past tense. won: the card won the trick (line 3).
CardSentence card_sentence(int language, int trick, int place, bool past, bool won);
// "Trick %i" and the tricks of each side in tricks 1..trick, as the review writes them.
std::string review_trick_line(int language, int trick);
std::string review_count_line(int language, int trick);
