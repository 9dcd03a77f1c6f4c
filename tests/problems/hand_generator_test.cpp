/*
 * Drives the hand generator's constraint boxes through command numbers and direct calls, with no
 * dialog on the screen. A seat from 1 to 4 owns boxes 0 to 5, each with length limits per suit and
 * a point range; last_box is the index of the seat's last box, so 0 means one box. Commands act on
 * the current seat and box_index, which makes the order of the calls in a test matter. The last
 * test plays a real problem to see when the play itself puts boxes back to their widest limits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/question_state.h"
#include "platform/system.h"
#include "problems/hand_generator.h"
#include "base/command_ids.h"
#include "engine/book_state.h"
#include "engine/card_play.h"
#include "engine/deal_types.h"
#include "engine/document_requests.h"
#include "engine/play_state.h"
#include "lessons/books.h"
#include "shell/commands.h"
#include "table/deal_window.h"
#include "program_fixture.h"

namespace {

class HandGeneratorTest : public ProgramTest {};

// A reset box excludes no hand: 0 to 13 cards in a suit and 0 to 37 points, the most that thirteen
// cards can hold (four aces, four kings, four queens and a jack).
bool is_reset(const ConstraintBox& b) {
    for (int suit = 1; suit <= 4; ++suit)
        if (b.min_length[suit] != 0 || b.max_length[suit] != 13) return false;
    return b.min_points == 0 && b.max_points == 37;
}

TEST_F(HandGeneratorTest, AResetBoxAllowsEveryHand) {
    g_hand_generator.box[2][3].min_length[1] = 5;
    g_hand_generator.box[2][3].max_points = 11;
    reset_hand_constraints(2, 3);
    EXPECT_TRUE(is_reset(g_hand_generator.box[2][3]));
    // The last argument picks the limit: 0 reads the minimum, 1 the maximum.
    EXPECT_EQ(get_hand_constraint(2, 3, 1, 0), 0);
    EXPECT_EQ(get_hand_constraint(2, 3, 4, 1), 13);
    // Outside the table: ignored, and -1 read back.
    reset_hand_constraints(0, 0);
    reset_hand_constraints(5, 0);
    reset_hand_constraints(1, 6);
    // Each read has an index out of range: box 6, then suit 5, then seat 0. The answer -1 cannot
    // be mistaken for a reset limit.
    EXPECT_EQ(get_hand_constraint(1, 6, 1, 0), -1);
    EXPECT_EQ(get_hand_constraint(1, 0, 5, 0), -1);
    EXPECT_EQ(get_hand_constraint(0, 0, 1, 1), -1);
}

TEST_F(HandGeneratorTest, ShowingWithAModeResetsEverySeatAndNoDialogAppears) {
    // Every value is moved off its reset state first, so that the checks below prove the call
    // restored it.
    for (int seat = 1; seat <= 4; ++seat) {
        g_hand_generator.last_box[seat] = 3;
        g_hand_generator.generate[seat] = -1;
        g_hand_generator.box[seat][0].min_points = 12;
    }
    EXPECT_EQ(show_handgen_dialog(2), 0);
    for (int seat = 1; seat <= 4; ++seat) {
        EXPECT_EQ(g_hand_generator.last_box[seat], 0);
        EXPECT_EQ(g_hand_generator.generate[seat], 1);
        EXPECT_TRUE(is_reset(g_hand_generator.box[seat][0]));
    }
    EXPECT_EQ(show_handgen_dialog(1), 0);
    EXPECT_EQ(show_handgen_dialog(0), 0);
    EXPECT_EQ(g_hand_generator.dialog, nullptr);
    // The origin leaves room for the dialog's height and two caption bars above the bottom edge:
    // with a screen 1000 high and captions of 20, a height of 200 gives y = 760.
    const platform::Point origin = handgen_dialog_origin(200);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, platform::screen_size().cy - 2 * platform::system_metric(platform::METRIC_CAPTION_HEIGHT) - 200);
}

TEST_F(HandGeneratorTest, SeatChecksAndChoices) {
    // The second argument is the state of the check box; generate stores it as 1 or -1, not as 1
    // or 0, so a plain truth test would take both for on.
    EXPECT_EQ(handgen_command(104, false), 1);
    EXPECT_EQ(g_hand_generator.generate[2], -1);
    EXPECT_EQ(handgen_command(104, true), 1);
    EXPECT_EQ(g_hand_generator.generate[2], 1);
    g_hand_generator.box_index = 0;
    EXPECT_EQ(handgen_command(115, false), 1);  // East
    EXPECT_EQ(g_hand_generator.seat, 4);
    EXPECT_EQ(g_hand_generator.box_index, 0);
    handgen_command(118, false);  // box 2, which East does not hold
    EXPECT_EQ(g_hand_generator.box_index, 0);
    // The return value tells the caller what happened: 1 for a command carried out, 2 for command
    // 2, and 0 for a number it does not know.
    EXPECT_EQ(handgen_command(2, false), 2);
    EXPECT_EQ(handgen_command(999, false), 0);
}

TEST_F(HandGeneratorTest, AddingCopyingAndDeletingBoxes) {
    handgen_command(113, false);  // West
    g_hand_generator.box[2][0].min_points = 12;
    // Adding a box, as a copy or reset, also selects it, so the next command acts on the new one.
    handgen_command(123, false);  // a copy of box 0
    EXPECT_EQ(g_hand_generator.last_box[2], 1);
    EXPECT_EQ(g_hand_generator.box_index, 1);
    EXPECT_EQ(g_hand_generator.box[2][1].min_points, 12);
    handgen_command(122, false);  // a reset box
    EXPECT_EQ(g_hand_generator.last_box[2], 2);
    EXPECT_TRUE(is_reset(g_hand_generator.box[2][2]));
    g_hand_generator.box[2][2].max_points = 20;
    // Deleting box 1 moves box 2 down.
    handgen_command(117, false);
    // The boxes are 0, 1 and 2 with box 1 selected. After the deletion the selection still stands
    // on 1, now the box with maximum 20, and so the next deletion removes that one and leaves box
    // 0 with its 12 points.
    handgen_command(124, false);
    EXPECT_EQ(g_hand_generator.last_box[2], 1);
    EXPECT_EQ(g_hand_generator.box[2][1].max_points, 20);
    // Down to one box, which is then reset instead of deleted.
    handgen_command(124, false);
    EXPECT_EQ(g_hand_generator.last_box[2], 0);
    EXPECT_EQ(g_hand_generator.box[2][0].min_points, 12);
    handgen_command(124, false);
    EXPECT_EQ(g_hand_generator.last_box[2], 0);
    EXPECT_TRUE(is_reset(g_hand_generator.box[2][0]));
}

TEST_F(HandGeneratorTest, ASeatHoldsAtMostSixBoxes) {
    handgen_command(112, false);
    // Five additions to the box a seat starts with make six, the last at index 5.
    for (int i = 0; i < 5; ++i) handgen_command(122, false);
    EXPECT_EQ(g_hand_generator.last_box[1], 5);
    const int beeps = platform::beep_count();
    // A selection away from the last box shows that a refused addition moves nothing; each refusal
    // beeps once.
    g_hand_generator.box_index = 2;
    handgen_command(122, false);
    handgen_command(123, false);
    EXPECT_EQ(platform::beep_count(), beeps + 2);
    EXPECT_EQ(g_hand_generator.last_box[1], 5);
    EXPECT_EQ(g_hand_generator.box_index, 2);
}

TEST_F(HandGeneratorTest, BoxesFieldsConvertAsPercentI) {
    ConstraintBox b;
    b.min_length[1] = 5;
    b.max_length[2] = 3;
    b.min_points = 12;
    // The order is minimum then maximum for suits 1 to 4, followed by the two point limits; the 3
    // set for suit 2 is therefore the fourth field.
    std::vector<std::string> fields = constraint_fields(b);
    EXPECT_EQ(fields, (std::vector<std::string>{"5", "13", "0", "3", "0", "13", "0", "13", "12", "37"}));
    ConstraintBox read;
    // As with %i, leading blanks are skipped and the prefix sets the base: "0x2" is 2 and "010" is
    // octal, so 8. A number too large for an int becomes the largest int, and a negative one is
    // stored as read.
    read_constraint_fields({"6", " 7", "0x2", "010", "x", "", "-1", "99999999999", "15", "17"}, read);
    EXPECT_EQ(read.min_length[1], 6);
    EXPECT_EQ(read.max_length[1], 7);
    EXPECT_EQ(read.min_length[2], 2);
    EXPECT_EQ(read.max_length[2], 8);
    EXPECT_EQ(read.min_length[3], 0);   // no number: left as it was
    EXPECT_EQ(read.max_length[3], 13);
    EXPECT_EQ(read.min_length[4], -1);
    EXPECT_EQ(read.max_length[4], 2147483647);
    EXPECT_EQ(read.min_points, 15);
    EXPECT_EQ(read.max_points, 17);
}

TEST_F(HandGeneratorTest, TheBoxesTableStartsAgainWhenShown) {
    g_question_constraints.box[3][4].min_points = 9;
    g_question_constraints.box_index = 4;
    g_question_set.last = 2;
    g_question_set.current = 1;
    EXPECT_EQ(show_boxes_dialog(), 0);
    // An index of -1 marks the question set as empty, since 0 would already name a first question.
    EXPECT_EQ(g_question_set.last, -1);
    EXPECT_EQ(g_question_set.current, -1);
    EXPECT_TRUE(is_reset(g_question_constraints.box[3][4]));
    EXPECT_EQ(g_question_constraints.box_index, 0);
    choose_question_box(5);
    EXPECT_EQ(g_question_constraints.box_index, 5);
    // Box 5 is the last; a higher number is ignored and the earlier choice stays.
    choose_question_box(6);
    EXPECT_EQ(g_question_constraints.box_index, 5);
}

}  // namespace

namespace {

// The first box gets a limit that makes is_reset fail, while the 12 points in the second are a
// marker that must survive every reset.
void spoil_first_boxes() {
    for (int seat = 1; seat <= 4; ++seat) {
        g_hand_generator.box[seat][0].min_length[2] = 4;
        g_hand_generator.box[seat][1].min_points = 12;  // a later box is never touched
    }
}

// The play resets the first box of the seats whose hands are generated after a problem's opening
// lead, and of every seat when a card is taken back.
TEST_F(HandGeneratorTest, ThePlayResetsTheFirstBoxes) {
    copy_demo_problem();
    write_minimal_book();
    ASSERT_EQ(start(), 1);
    // The problem is opened outside a book, so a book opened by the start is left first.
    if (g_book.open) leave_book_mode(false);
    spoil_first_boxes();
    // East is switched off, which makes it the one seat whose first box must come through the
    // opening lead unchanged.
    g_hand_generator.generate[EAST] = -1;
    ASSERT_EQ(open_document_path("hands\\STARTER\\DRAW1.P01"), 1);
    pump();  // West leads
    ASSERT_EQ(g_play.cards_played, 1);
    for (int seat = 1; seat <= 4; ++seat) {
        EXPECT_EQ(is_reset(g_hand_generator.box[seat][0]), seat != EAST) << seat;
        EXPECT_EQ(g_hand_generator.box[seat][1].min_points, 12) << seat;
    }
    // North plays the lowest heart it has and takes it back.
    spoil_first_boxes();
    g_play.selected_suit = HEARTS;
    // A played card is stored under its owner's negated number, so comparing with NORTH finds only
    // cards still in the hand.
    for (int rank = 2; rank <= 14; ++rank)
        if (g_deal.card_owner[HEARTS][rank] == NORTH) {
            g_play.selected_rank = rank;
            break;
        }
    ASSERT_EQ(play_selected_card(), 1);
    pump();
    // Spoiled again after the play, so that a reset seen below can only come from taking the card
    // back.
    spoil_first_boxes();
    dispatch_command(g_deal_window, CMD_STEP_BACK);
    pump();
    ASSERT_EQ(g_play.cards_played, 1);
    // Unlike after the lead, East is included here, although its generate entry was set to -1.
    for (int seat = 1; seat <= 4; ++seat) {
        EXPECT_TRUE(is_reset(g_hand_generator.box[seat][0])) << seat;
        EXPECT_EQ(g_hand_generator.box[seat][1].min_points, 12) << seat;
    }
}

}  // namespace
