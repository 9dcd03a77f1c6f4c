/*
 * Keeps the constraint boxes for random deals and for hand questions in two global tables, and
 * edits them in answer to dialog commands. handgen_command works on the seat and box chosen by
 * earlier commands, so a seat or box selection has to come before the add, copy or delete meant
 * for it. For each seat, last_box marks the end of the boxes in use, and slots above it hold
 * nothing that counts. constraint_fields and read_constraint_fields carry one box to text and back
 * in the same field order.
 */
#include "problems/hand_generator.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "base/main_window.h"
#include "engine/play_hooks.h"
#include "platform/system.h"

HandGeneratorTable g_hand_generator;
QuestionConstraintTable g_question_constraints;

void reset_hand_generator_state() {
    g_hand_generator = HandGeneratorTable{};
    g_question_constraints = QuestionConstraintTable{};
}

namespace {

// Seats index the tables from 1, so row 0 is unused.
bool valid_seat_box(int seat, int box) { return is_seat(seat) && box >= 0 && box < CONSTRAINT_BOXES; }

// Command ids of "HandGen".
enum : unsigned {
    HG_GENERATE = 111,
    HG_FIRST_SEAT_CHECK = 103,
    HG_LAST_SEAT_CHECK = 106,
    HG_FIRST_SEAT = 112,
    HG_LAST_SEAT = 115,
    HG_FIRST_BOX = 116,
    HG_LAST_BOX = 121,
    HG_ADD_BOX = 122,
    HG_COPY_BOX = 123,
    HG_DELETE_BOX = 124,
    HG_CLOSE = 2,
};

}  // namespace

void reset_hand_constraints(int seat, int box) {
    if (valid_seat_box(seat, box)) g_hand_generator.box[seat][box] = ConstraintBox{};
}

void reset_first_hand_boxes_in_problems(bool after_opening_lead) {
    for (int seat = SOUTH; seat <= EAST; ++seat)
        if (!after_opening_lead || g_hand_generator.generate[seat] == 1) reset_hand_constraints(seat, 0);
}

// Stores the function in the play's hook table, so that a call through that slot reaches the boxes
// here.
void install_hand_constraint_hooks() { g_hand_constraint_hooks.reset_first_hand_boxes = reset_first_hand_boxes_in_problems; }

int get_hand_constraint(int seat, int box, int suit, int which) {
    if (!valid_seat_box(seat, box) || !is_suit(suit)) return -1;
    const ConstraintBox& b = g_hand_generator.box[seat][box];
    return which == 0 ? b.min_length[suit] : b.max_length[suit];
}

int show_handgen_dialog(int mode) {
    HandGeneratorTable& t = g_hand_generator;
    if (mode > 0) {
        for (int seat = SOUTH; seat <= EAST; ++seat) {
            reset_hand_constraints(seat, 0);
            // Boxes 1 to 5 are not cleared, but an index of 0 puts them out of use, and adding a
            // box overwrites its slot first.
            t.last_box[seat] = 0;
            t.generate[seat] = 1;
        }
        if (mode == 2) return 0;
    }
    // Creating the dialog needs the "HandGen" template, which the program does not have.
    return platform::is_window(t.dialog) ? 1 : 0;
}

platform::Point handgen_dialog_origin(int dialog_height) {
    const int caption = platform::system_metric(platform::METRIC_CAPTION_HEIGHT);
    // On a screen 768 high with a caption of 20, a dialog of 300 gets 768 - 40 - 300 = 428 as its
    // top.
    return platform::Point{0, platform::screen_size().cy - 2 * caption - dialog_height};
}

void generate_constrained_deal() {}

int handgen_command(unsigned id, bool checked) {
    HandGeneratorTable& t = g_hand_generator;
    if (id >= HG_FIRST_SEAT_CHECK && id <= HG_LAST_SEAT_CHECK) {
        // Command 104 is seat 104 - 103 + 1 = 2. Unchecked is stored as -1, not 0, and
        // reset_first_hand_boxes_in_problems tests for 1.
        t.generate[id - HG_FIRST_SEAT_CHECK + 1] = checked ? 1 : -1;
        return 1;
    }
    if (id >= HG_FIRST_SEAT && id <= HG_LAST_SEAT) {
        t.seat = static_cast<int>(id - HG_FIRST_SEAT) + 1;
        // Each seat has its own number of boxes, and box 0 is the one that surely exists.
        t.box_index = 0;
        return 1;
    }
    const int seat = is_seat(t.seat) ? t.seat : SOUTH;
    // A reference, so the steps up and down below change the table itself.
    int& last = t.last_box[seat];
    if (id >= HG_FIRST_BOX && id <= HG_LAST_BOX) {
        // Only boxes the seat holds can be chosen.
        const int box = static_cast<int>(id - HG_FIRST_BOX);
        if (box <= last) t.box_index = box;
        return 1;
    }
    switch (id) {
        case HG_ADD_BOX:
        case HG_COPY_BOX: {
            if (last + 1 >= CONSTRAINT_BOXES) {
                platform::beep();
                return 1;
            }
            // box_index can point past the last box, since show_handgen_dialog sets last_box to 0
            // without touching it. An index of 3 left over that way falls back to box 0.
            const int chosen = t.box_index >= 0 && t.box_index <= last ? t.box_index : 0;
            ++last;
            t.box[seat][last] = id == HG_COPY_BOX ? t.box[seat][chosen] : ConstraintBox{};
            t.box_index = last;
            return 1;
        }
        case HG_DELETE_BOX: {
            int chosen = t.box_index >= 0 && t.box_index <= last ? t.box_index : 0;
            // A seat keeps at least one box, so deleting the sole one just resets it.
            if (last == 0) {
                reset_hand_constraints(seat, 0);
                t.box_index = 0;
                return 1;
            }
            // Closes the gap: with last 3 and box 1 deleted, box 2 moves to 1 and 3 to 2, slot 3
            // is reset and last becomes 2. The selection then stands on the former box 2.
            for (int b = chosen; b < last; ++b) t.box[seat][b] = t.box[seat][b + 1];
            t.box[seat][last] = ConstraintBox{};
            --last;
            if (t.box_index > last) t.box_index = last;
            return 1;
        }
        case HG_GENERATE:
            generate_constrained_deal();
            refresh_deal_window(1);
            return 1;
        case HG_CLOSE:
            if (platform::is_window(t.dialog)) platform::destroy_window(t.dialog);
            t.dialog = nullptr;
            return 2;
        default:
            return 0;
    }
}

int show_boxes_dialog() {
    reset_question_set();
    QuestionConstraintTable& q = g_question_constraints;
    for (auto& slot : q.box)
        for (ConstraintBox& b : slot) b = ConstraintBox{};
    q.question = 0;
    q.box_index = 0;
    // "Boxes" needs a template the program does not have.
    return platform::is_window(q.dialog) ? 1 : 0;
}

std::vector<std::string> constraint_fields(const ConstraintBox& box) {
    std::vector<std::string> out;
    char text[16];
    for (int suit = SPADES; suit <= CLUBS; ++suit) {
        // Sixteen characters hold any 32-bit int, the longest being 11 with its sign. The order of
        // the fields must stay that of the targets in read_constraint_fields.
        std::snprintf(text, sizeof text, "%i", box.min_length[suit]);
        out.push_back(text);
        std::snprintf(text, sizeof text, "%i", box.max_length[suit]);
        out.push_back(text);
    }
    std::snprintf(text, sizeof text, "%i", box.min_points);
    out.push_back(text);
    std::snprintf(text, sizeof text, "%i", box.max_points);
    out.push_back(text);
    return out;
}

void read_constraint_fields(const std::vector<std::string>& fields, ConstraintBox& box) {
    int* targets[10] = {&box.min_length[1], &box.max_length[1], &box.min_length[2], &box.max_length[2],
                        &box.min_length[3], &box.max_length[3], &box.min_length[4], &box.max_length[4],
                        &box.min_points,    &box.max_points};
    // Missing fields leave their values alone, and those after the tenth are ignored.
    for (std::size_t i = 0; i < fields.size() && i < 10; ++i) {
        // As "%i" reads: base from the prefix; out-of-range numbers are held at the int range.
        const char* text = fields[i].c_str();
        char* end = nullptr;
        errno = 0;
        const long long value = std::strtoll(text, &end, 0);
        // No digits were read. Text after a number does not matter: "12x" gives 12.
        if (end == text) continue;
        *targets[i] = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    }
}

void choose_question_box(int index) {
    if (index >= 0 && index < CONSTRAINT_BOXES) g_question_constraints.box_index = index;
}
