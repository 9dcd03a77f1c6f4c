#pragma once
#include "engine/play_hooks.h"
#include "platform/graphics.h"
#include "platform/window.h"

// Cards moving across the table: a played card to the trick and back, a finished trick to the strip
// of quitted tricks and back. The flights run in place on the one thread.

// The card in motion (also the card the mouse handlers drag): 0 and 0 when none. While it is set the
// hands leave it out.
struct CardInMotion {
    int suit = 0;
    int rank = 0;
};

// Kinds of flight.
enum CardMoveType {
    MOVE_NONE = -1,
    MOVE_PLAYED_CARD = 2,     // from the hand to its place in the trick
    MOVE_TRICK_UPRIGHT = 3,   // a trick won by the bottom and top seats, to the strip
    MOVE_TRICK_SIDEWAYS = 4,  // a trick won by the left and right seats, to the strip
    MOVE_CARD_BACK = 5,       // a card taken back, from the trick to its hand
    MOVE_RETURN_UPRIGHT = 6,  // a trick taken back, from the strip to the trick area
    MOVE_RETURN_SIDEWAYS = 8,
};

struct CardFlightState {
    int card_move_type = MOVE_NONE;  // the flight in progress
    int flying = 0;                  // 1 while a flight runs
    double x = 0, y = 0;             // where the card is drawn now
    double target_x = 0, target_y = 0;
    double step_x = 0, step_y = 0;   // movement per step
    int home_x = 0, home_y = 0;      // the card's place in its hand
    int steps = 0;                   // steps of the flight in progress or the last one
    bool stopped_by_input = false;   // the last flight was cut short by a key or a click
};

extern CardInMotion g_card_in_motion;
extern CardFlightState g_card_flight;
void reset_card_animation_state();

bool card_in_motion_set();
void clear_card_in_motion();
// A trick being gathered into the strip or returned from it.
bool trick_flight_running();

// The pause at the end of a declarer-play problem, with its win or lose sound.
void start_end_of_hand_feedback();
// 1 when the trick's winner is neither the seat shown at the bottom nor the one at the top.
int is_trick_won_by_defenders(int trick);
struct TableFacts;
int is_trick_won_by_defenders(const TableFacts& f, int trick);
// The flight engine.
void animate_card_move(int type);

// Puts the flying card at start and sets its movement per step of s pixels towards target.
void aim_card_flight(platform::Point start, platform::Point target, int s);

// The drawing of one flight, step by step. Made once the flight's position, target and movement per step
// are set in g_card_flight; `picture` is the deal window's off-screen picture with the table painted
// without the flying card.
class CardFlightSteps {
public:
    CardFlightSteps(platform::Window* w, const platform::Bitmap& picture, int type, int card_width,
                    int card_height, int bottom);
    // Copies a rectangle of the picture to the window.
    void show(const platform::Rect& r);
    // One step: puts back the table where the card was, moves the card, saves the table under its new
    // place, draws it there and copies the area around it to the window. True on the step that lands it.
    bool step();

private:
    platform::Bitmap picture_;
    platform::Canvas screen_;
    platform::Canvas on_picture_;
    platform::Bitmap saved_;  // the table under the card
    platform::Canvas on_saved_;
    int type_;
    int card_width_, card_height_;
    int step_;         // pixels a step
    int bottom_;       // the lowest row shown
    int most_steps_ = 0;
    bool first_ = true;
    int prev_x_ = 0, prev_y_ = 0;
};
// The integer square root (rounded down); 0 for numbers below 1.
int int_sqrt(long long n);
// Marks one hand's area for repainting.
void invalidate_hand(int seat);

// Gives the folders below their answers to the requests of engine/play_hooks.h.
void install_card_animation_hooks();
// The answers it installs.
void animate_played_card_in_table(int play);
void animate_trick_gather_in_table(int kind);
