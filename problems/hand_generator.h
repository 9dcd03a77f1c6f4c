#pragma once
#include <string>
#include <vector>

#include "engine/question_state.h"
#include "platform/geometry.h"
#include "platform/window.h"

// Constraints on the hands a random deal may give: per seat up to six alternative boxes of suit
// lengths and a point range. The generator behind them is empty and nothing shows their dialogs.

inline constexpr int CONSTRAINT_BOXES = 6;

struct ConstraintBox {
    int min_length[5] = {0, 0, 0, 0, 0};      // by suit 1..4, spades to clubs
    int max_length[5] = {0, 13, 13, 13, 13};
    int min_points = 0;
    int max_points = 37;
};

struct HandGeneratorTable {
    ConstraintBox box[5][CONSTRAINT_BOXES];   // by seat 1..4
    int last_box[5] = {0, 0, 0, 0, 0};        // index of each seat's last box (0: one box)
    int generate[5] = {0, 1, 1, 1, 1};        // +1 the seat's hand is generated, -1 not
    int seat = SOUTH;                         // the seat and box being edited
    int box_index = 0;
    platform::Window* dialog = nullptr;       // "HandGen": its template is not among the resources
};

// The boxes of the hands of a hand question, edited by "Boxes".
struct QuestionConstraintTable {
    ConstraintBox box[QUESTION_SLOTS][CONSTRAINT_BOXES];
    int question = 0;                         // the current question slot
    int box_index = 0;                        // the box chosen in list 200
    platform::Window* dialog = nullptr;       // "Boxes": its template is not among the resources
};

extern HandGeneratorTable g_hand_generator;
extern QuestionConstraintTable g_question_constraints;
void reset_hand_generator_state();

// Resets one box of a seat (1..4, box 0..5) to lengths 0 to 13 and points 0 to 37; other indexes
// are ignored.
void reset_hand_constraints(int seat, int box);
// What the play asks of the boxes: the first box of each seat reset, after a problem's opening
// lead only for the seats whose hands are generated.
void reset_first_hand_boxes_in_problems(bool after_opening_lead);
void install_hand_constraint_hooks();
// The minimum (which 0) or maximum length of a suit in a seat's box; -1 outside the table.
int get_hand_constraint(int seat, int box, int suit, int which);

// Mode above 0 first gives every seat one reset box with its hand generated; mode 2 stops there;
// otherwise the dialog would be created. Its template is not among the program's resources, so no
// dialog appears. Returns 1 when the dialog exists afterwards, else 0.
int show_handgen_dialog(int mode);
// Where the dialog would stand: at the left screen edge, its bottom two caption heights above the
// screen's bottom.
platform::Point handgen_dialog_origin(int dialog_height);
// A command of "HandGen": checked is the state of the seat check box of 103..106. Returns 1 handled,
// 2 the dialog closes, 0 not a command of the dialog. A seventh box of a seat is refused with a beep.
int handgen_command(unsigned id, bool checked);
// The empty deal generator.
void generate_constrained_deal();

// Resets the question set and its boxes and would create "Boxes" (absent from the resources:
// nothing appears).
int show_boxes_dialog();
// The ten fields of "Boxes" for a box as the dialog writes them ("%i"): the minimum and maximum
// lengths of spades, hearts, diamonds, clubs (fields 209..216 in pairs), then the points (217, 218).
std::vector<std::string> constraint_fields(const ConstraintBox& box);
// Reads fields back as "%i" reads them (so "0x1A" and "012" are hexadecimal and octal); a field
// that holds no number leaves its value as it was.
void read_constraint_fields(const std::vector<std::string>& fields, ConstraintBox& box);
// List 200 chooses the box of the current question (0..5; others are ignored).
void choose_question_box(int index);
