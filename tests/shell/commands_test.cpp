/*
 * Sends single command ids to dispatch_command in a running program and reads what changed from
 * the global settings, the commentary text, the match state or the deal window. The fixture starts
 * over a minimal book and then marks it closed, so tests begin outside book mode. Movies are
 * mostly given as text through run(), which also brings them to their first page; the test on
 * boards opens a file instead, since it needs the board count. Clicks and the end of the program
 * pass through the event queue, so their effect is checked after pump().
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/document_state.h"
#include "engine/document_requests.h"
#include "engine/play_state.h"
#include "engine/book_state.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "base/command_ids.h"
#include "shell/commands.h"
#include "table/toolbar_states.h"
#include "shell/app_main.h"
#include "base/user_profile.h"
#include "support/movie_support.h"
#include "table/deal_window.h"
#include "table/toolbar.h"
#include "engine/match_state.h"
#include "lessons/movie_engine.h"
#include "lessons/navigation.h"

using namespace platform;

namespace {

class CommandsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        // Only the flag is cleared, without going through the leaving of a book, so the deal
        // window made by the start stays in place for the commands.
        g_book.open = false;
        g_navigation.restoring_position = false;
    }
    void TearDown() override {
        // The hook is global, so it is removed before the base fixture takes the program down and
        // cannot reach into the next test.
        set_color_dialog_hook(nullptr);
        ProgramTest::TearDown();
    }
    // The order matters: the page can only run on a loaded movie, and the buttons are worked out
    // from the place it stops at.
    void run(const std::string& text) {
        load_movie(text);
        movie_run_page(1);
        update_nav_buttons_state();
    }
    // Everything the option commands switch.
    std::string options() const {
        // The values are joined without separators, so the string is good only for comparing two
        // states. A setting missing from it could be changed by another command without the test
        // noticing.
        const DisplayOptions& d = g_display_options;
        return std::to_string(d.pictures_of_cards) + std::to_string(d.show_played_cards) +
               std::to_string(d.confirm_end_of_trick) + std::to_string(d.annotate_cards) + std::to_string(d.sound) +
               std::to_string(d.big_deal) + std::to_string(d.count_window) + std::to_string(d.font_choice) +
               std::to_string(g_play_settings.deck_choice);
    }
};

// Each row points straight at the setting its command owns, so one loop can check the switch, the
// absence of side effects and the way back.
TEST_F(CommandsTest, EachOptionCommandSwitchesItsOwnSettingAndNothingElse) {
    struct Case {
        unsigned id;
        int* value;
        int after;  // from the defaults
    } cases[] = {
        {CMD_SHOW_PLAYED_CARDS, &g_display_options.show_played_cards, 1},
        {CMD_PICTURES_OF_CARDS, &g_display_options.pictures_of_cards, -1},
        {CMD_CONFIRM_END_OF_TRICK, &g_display_options.confirm_end_of_trick, -1},
        {CMD_ANNOTATE_CARDS, &g_display_options.annotate_cards, 1},
        {CMD_SOUND, &g_display_options.sound, -1},
        {CMD_BIG_DEAL, &g_display_options.big_deal, 1},
        {CMD_COUNT_WINDOW, &g_display_options.count_window, -1},
        {CMD_FANCY_DECK, &g_play_settings.deck_choice, 0},
        {CMD_FONT_TIMES, &g_display_options.font_choice, 1},
        {CMD_FONT_VERDANA, &g_display_options.font_choice, 2},
    };
    for (const Case& c : cases) {
        reset_user_settings();
        // Set by hand so that this row starts from off, whatever the reset gives, and must end at
        // 1.
        g_display_options.big_deal = -1;
        int before = *c.value;
        std::string others_before = options();
        dispatch_command(g_deal_window, c.id);
        EXPECT_EQ(*c.value, c.after) << c.id;
        // The new value is kept aside while the old one is put back. If the string then equals the
        // one taken before, no other setting moved; afterwards the new value returns for the
        // second switch.
        int switched = *c.value;
        *c.value = before;
        EXPECT_EQ(options(), others_before) << c.id << " changed another setting";
        *c.value = switched;
        // The font commands select a value instead of toggling, so sending one twice does not lead
        // back to the start.
        if (c.id != CMD_FONT_TIMES && c.id != CMD_FONT_VERDANA) {
            dispatch_command(g_deal_window, c.id);
            EXPECT_EQ(*c.value, before) << c.id << " switches back";
        }
    }
    // Relies on Verdana being the last row, because each round begins by resetting the settings.
    EXPECT_EQ(g_display_options.font_face, "Verdana");
    dispatch_command(g_deal_window, CMD_FONT_ARIAL);
    EXPECT_EQ(g_display_options.font_choice, -1);
    EXPECT_EQ(g_display_options.font_face, "Arial");
}

TEST_F(CommandsTest, UnknownAndEmptyCommandsDoNothing) {
    run("nt|one|pg||nt|two|pg||");
    std::string before = options();
    // The last value is larger than 16 bits: 0x10000 + 1064 must not be cut down to id 1064.
    for (unsigned id : {0u, 1u, 101u, 114u, 119u, 120u, 1023u, 1024u, 1027u, 1080u, 1086u, 1146u, 1148u, 4000u, 65535u,
                        0x10000u + 1064u}) {
        EXPECT_EQ(dispatch_command(g_deal_window, id), 0);
        EXPECT_EQ(options(), before) << id;
        // The movie has a second page, so an id mistaken for a step forward would show "two".
        EXPECT_EQ(commentary(), "one") << id;
        EXPECT_TRUE(is_window(g_deal_window)) << id;
    }
}

TEST_F(CommandsTest, NavigationCommandsStepTheMovie) {
    run("nt|one|pg||nt|two|pg||nt|three|pg||nt|four|");
    struct Case {
        unsigned id;
        const char* after;
    } cases[] = {{CMD_STEP_FORWARD, "two"},        {CMD_NAV_FORWARD, "three"},  {CMD_NEXT_PAGE, "four"},
                 {CMD_STEP_BACK, "three"},         {CMD_NAV_BACK, "two"},       {CMD_PREVIOUS_PAGE, "one"},
                 {CMD_GO_TO_END, "four"},          {CMD_START_OF_DEAL, "one"},  {CMD_NAV_END, "four"},
                 {CMD_NAV_START, "one"},           {CMD_NAV_END, "four"},       {CMD_FIRST_PAGE_OF_CHAPTER, "one"}};
    // The rows form one walk, each starting where the one before ended: one, two, three, four,
    // back down to one, then jumps between the ends. A row cannot be moved or dropped on its own.
    for (const Case& c : cases) {
        dispatch_command(g_deal_window, c.id);
        EXPECT_EQ(commentary(), c.after) << c.id;
        // These flags are global, so one left on by a jump would carry over into the next command.
        EXPECT_FALSE(g_navigation.silent_replay) << c.id;
        EXPECT_FALSE(g_navigation.fast_replay) << c.id;
    }
}

// Opened as the opener opens it, so that its board records are counted: Start goes to the first stop
// of the board shown, and from there to the first stop of the board before; the first-page command
// to the movie's first stop.
TEST_F(CommandsTest, TheFirstPageCommandGoesBackOverBoardsAndStartStopsAtTheBoard) {
    // Two boards with two stops each, so that the start of a board and the start of the movie are
    // different places.
    write_file("hands/B/BOARDS.LIN", "qx|o1|nt|one|pg||nt|one b|pg||qx|o2|nt|two|pg||nt|two b|pg||");
    open_document_path("hands\\B\\BOARDS.LIN");
    ASSERT_EQ(g_document.board_count, 2);
    ASSERT_EQ(commentary(), "one");
    const auto forward = [&](int steps) {
        for (int i = 0; i < steps; ++i) dispatch_command(g_deal_window, CMD_STEP_FORWARD);
    };
    // From "one" the three steps pass "one b" and "two" and end on "two b", the second stop of
    // board two.
    forward(3);
    ASSERT_EQ(commentary(), "two b");
    dispatch_command(g_deal_window, CMD_NAV_START);
    EXPECT_EQ(commentary(), "two") << "the first stop of board two";
    dispatch_command(g_deal_window, CMD_NAV_START);
    EXPECT_EQ(commentary(), "one") << "pressed again: the first stop of board one";
    forward(3);
    ASSERT_EQ(commentary(), "two b");
    dispatch_command(g_deal_window, CMD_FIRST_PAGE_OF_CHAPTER);
    EXPECT_EQ(commentary(), "one");
    // The start that follows is a start again.
    forward(3);
    dispatch_command(g_deal_window, CMD_NAV_START);
    EXPECT_EQ(commentary(), "two");
}

TEST_F(CommandsTest, TheAnswerButtonContinuesTheMovie) {
    // The movie halts at the button with only "Question" shown; the text after it is added to the
    // same page, so the final commentary holds both parts.
    run("nt|Question|aq|Continue|at| answer|pg||");
    Window* b = g_answer_button.button;
    ASSERT_TRUE(is_window(b));
    // Clicked as the user clicks it.
    for (unsigned id : {MSG_LBUTTONDOWN, MSG_LBUTTONUP}) {
        Message m;
        m.window = b;
        m.id = id;
        m.lparam = pack_point(5, 5);
        queue_input(m);
    }
    pump();
    EXPECT_EQ(commentary(), "Question answer");
}

TEST_F(CommandsTest, AColourChooserClosedWithCancelChangesNothing) {
    const Color before = g_display_colors.color[SLOT_HAND], dummy = g_display_colors.color[SLOT_DUMMY];
    // Returning false stands for Cancel. The second hook writes through the reference and returns
    // true, so only then may the colour be taken.
    set_color_dialog_hook([](Color&, Color*) { return false; });
    dispatch_command(g_deal_window, CMD_COLOUR_HAND);
    EXPECT_EQ(g_display_colors.color[SLOT_HAND], before);
    set_color_dialog_hook([](Color& c, Color*) {
        c = rgb(1, 2, 3);
        return true;
    });
    dispatch_command(g_deal_window, CMD_COLOUR_HAND);
    EXPECT_EQ(g_display_colors.color[SLOT_HAND], rgb(1, 2, 3));
    // A neighbouring colour is checked too, to show that the choice went into the one slot the
    // command names.
    EXPECT_EQ(g_display_colors.color[SLOT_DUMMY], dummy);
}

TEST_F(CommandsTest, TheBoardAndRoomCommandsMoveThroughALoadedMatch) {
    // A movie that holds both rooms of boards 1 to 3, so that every switch finds its record.
    std::string rooms;
    for (int board = 1; board <= 3; ++board)
        for (char room : {'o', 'c'}) rooms += std::string("qx|") + room + std::to_string(board) + "|pg||\n";
    run(rooms);
    g_match.first_board = 1;
    g_match.last_board = 4;
    g_match.board = 1;
    g_match.room = ROOM_OPEN;
    dispatch_command(g_deal_window, CMD_OTHER_ROOM);
    // The same command works a few lines further on, so it is the missing match flag, not the
    // movie, that holds it back here.
    EXPECT_EQ(g_match.room, ROOM_OPEN) << "no match is loaded";
    g_match.match_document = true;
    struct Case {
        unsigned id;
        int room, board;
    } cases[] = {{CMD_OTHER_ROOM, ROOM_CLOSED, 1}, {CMD_OTHER_ROOM_KEY, ROOM_OPEN, 1}, {CMD_NEXT_BOARD, ROOM_OPEN, 2},
                 {CMD_NEXT_BOARD_KEY, ROOM_OPEN, 3}, {CMD_PREVIOUS_BOARD, ROOM_OPEN, 2}, {CMD_PREVIOUS_BOARD, ROOM_OPEN, 1},
                 {CMD_PREVIOUS_BOARD, ROOM_OPEN, 1}};
    // Each row goes on from the last: closed room and back, up to board 3, down to board 1. The
    // final row presses once more on the first board and must stay there.
    for (const Case& c : cases) {
        dispatch_command(g_deal_window, c.id);
        EXPECT_EQ(g_match.room, c.room) << c.id;
        EXPECT_EQ(g_match.board, c.board) << c.id;
    }
}

TEST_F(CommandsTest, QuitClosesTheProgramAskingOnce) {
    g_document.mode = DOC_LIN;
    // Only a changed document brings up the question; No then lets the program close without
    // saving.
    g_document.changed = true;
    box_answer = RESULT_NO;
    dispatch_command(g_deal_window, CMD_QUIT);
    // Counted before the pump, so the question belongs to the command itself and not to the
    // window's later end.
    ASSERT_EQ(boxes.size(), 1u) << "Save changes? is asked once";
    EXPECT_EQ(boxes[0].text, "Save changes?");
    pump();
    EXPECT_FALSE(is_window(g_deal_window));
    EXPECT_TRUE(quit_received());
}

TEST_F(CommandsTest, APicturesChoiceWhileAMovieHoldsTheViewBecomesTheSavedOne) {
    toggle_view_mode('N');
    EXPECT_EQ(g_display_options.pictures_of_cards, -1);
    // The user's value, 1, is put aside when the movie first takes the view. While nothing is put
    // aside the field holds -99.
    EXPECT_EQ(g_play_settings.saved_view_mode, 1);
    EXPECT_FALSE(toolbar_button_enabled(CMD_PICTURES_OF_CARDS)) << "the movie chose the view";
    // A second choice by the movie finds a value already saved and must not overwrite it, or the
    // movie's own view would be handed back as the user's.
    toggle_view_mode('Y');
    EXPECT_EQ(g_play_settings.saved_view_mode, 1) << "the user's own setting stays saved";
    // Zero ends the movie's hold: the saved value goes back into the setting and the field returns
    // to -99.
    toggle_view_mode(0);
    EXPECT_EQ(g_display_options.pictures_of_cards, 1);
    EXPECT_EQ(g_play_settings.saved_view_mode, -99);
    EXPECT_TRUE(toolbar_button_enabled(CMD_PICTURES_OF_CARDS));
    // The options dialog may still send the command while a view is saved.
    toggle_view_mode('N');
    // The view is at -1 here, so the command turns it to 1, and the same value must stand in the
    // saved field so that the later restore keeps the choice.
    dispatch_command(g_deal_window, CMD_PICTURES_OF_CARDS);
    EXPECT_EQ(g_display_options.pictures_of_cards, 1);
    EXPECT_EQ(g_play_settings.saved_view_mode, 1);
    // The deal window's end gives the user's setting back even on a full-height page.
    toggle_view_mode('N');
    // Set just before the restore, so that the restore is tried with the page flag on.
    g_movie_flags.full_height_text = 1;
    restore_saved_view_mode();
    EXPECT_EQ(g_display_options.pictures_of_cards, 1);
    EXPECT_EQ(g_play_settings.saved_view_mode, -99);
}

}  // namespace
