// The command table as a whole: every id dispatched in a book, a problem and a plain movie, and the
// commands whose effect reaches beyond the deal window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/auction.h"
#include "shell/document_opener.h"
#include "engine/document_state.h"
#include "engine/play_state.h"
#include "engine/book_state.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/deal_types.h"
#include "engine/question_state.h"
#include "platform/dialog.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/printing.h"
#include "platform/window.h"
#include "problems/text_stops.h"
#include "problems/training.h"
#include "shell/app_main.h"
#include "base/app_state.h"
#include "shell/aux_windows.h"
#include "base/command_ids.h"
#include "shell/commands.h"
#include "base/input_box.h"
#include "base/user_profile.h"
#include "support/movie_support.h"
#include "support/program_fixture.h"
#include "table/deal_window.h"
#include "table/toolbar.h"
#include "engine/match_state.h"
#include "lessons/books.h"
#include "lessons/movie_engine.h"
#include "lessons/navigation.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A one-page movie: three hands are written out and the fourth is left empty after the last comma.
// The auction is 1N and three passes, so it is complete when the page has run.
const char* const MOVIE = "qx|o1|md|3SAKJ54HK3DA72CQ86,S86HQJT9DQJT8CAJ5,SQT3HA874DK95CK32,|sv|0|mb|1N|mb|p|mb|p|mb|p|pg||";

// Starts the program on the fixture book with one problem file beside it. Tests then stay in the
// book or switch with open_problem or open_movie, send commands to the deal window and pump the
// queue before looking at the result.
class CommandTable : public ProgramTest {
public:
    void SetUp() override {
        ProgramTest::SetUp();
        const fs::path courseware(DEALCRAFT_COURSEWARE);
        // The files have to be in the working folder before start() runs, because the program
        // opens the book from there.
        fs::copy(fs::path(DEALCRAFT_FIXTURES) / "book", folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy_file(courseware / "HTYPES", folder / "HTYPES", fs::copy_options::overwrite_existing);
        fs::create_directories(folder / "hands" / "DEMO");
        fs::copy_file(courseware / "hands" / "STARTER" / "DRAW1.P01", folder / "hands" / "DEMO" / "DRAW1.P01");
        // Every dialog answers Cancel at once; the choosers and the printer too.
        set_dialog_driver([](Window* dialog, const std::string&) { end_dialog(dialog, 2); });
        set_color_dialog_hook([](Color&, Color*) { return false; });
        set_open_file_dialog_hook([](const std::string&, const std::string&, std::string&) { return false; });
        set_fake_printer(&printer);
        box_answer = RESULT_NO;
        ASSERT_EQ(start(), 1);
    }
    // The printer is a member of this fixture, so the program must drop its pointer to it before
    // the fixture is destroyed.
    void TearDown() override {
        set_color_dialog_hook(nullptr);
        set_open_file_dialog_hook(nullptr);
        set_fake_printer(nullptr);
        ProgramTest::TearDown();
    }
    // Leaves the book first, so the problem opens as a document of its own. A failed ASSERT in
    // here ends only this helper, and the calling test carries on.
    void open_problem() {
        if (g_book.open) leave_book_mode(false);
        ASSERT_EQ(open_document("hands\\DEMO\\DRAW1.P01"), 1);
        pump();
    }
    void open_movie() {
        if (g_book.open) leave_book_mode(false);
        load_movie(MOVIE);
        movie_run_page(1);
        update_nav_buttons_state();
    }
    // The refresh may leave painting to the queue, so the pump makes sure it has happened before
    // the next command.
    void paint() {
        refresh_deal_window(1);
        pump();
    }
    // All three signs are needed: a missing deal window alone is also the state between two
    // documents.
    bool program_ended() const { return !is_window(g_deal_window) && quit_received() && g_app.shut_down; }
    FakePrinter printer;
};

// The ids that end the program; they have their own tests below.
bool ends_program(unsigned id) { return id == CMD_QUIT || id == CMD_CLOSE_DOCUMENT || id == CMD_CONTEST; }

// Sends each command in turn and requires that the program goes on and can still paint. Problems
// and movies are opened afresh for each id, while the book has no opener, so there each command
// meets the state the one before it left.
TEST_F(CommandTable, EveryIdInEveryKindOfDocumentLeavesAPaintableWindow) {
    struct Kind {
        const char* name;
        void (CommandTable::*open)();
    };
    const Kind kinds[] = {{"book", nullptr}, {"problem", &CommandTable::open_problem}, {"movie", &CommandTable::open_movie}};
    for (const Kind& kind : kinds) {
        for (unsigned id = 100; id <= 1150; ++id) {
            // Jumps over the unused range: the ids are 100 to 119, then 1020 to 1150, which makes
            // 151 before the ones that end the program are skipped.
            if (id == 120) id = 1020;
            if (ends_program(id)) continue;
            if (kind.open) (this->*kind.open)();
            ASSERT_TRUE(is_window(g_deal_window)) << kind.name << " " << id;
            dispatch_command(g_deal_window, id);
            pump();
            ASSERT_FALSE(quit_received()) << kind.name << " " << id;
            // Some commands may close the deal window. It is made again so that painting, and the
            // check at the start of the next round, have a window to work on.
            if (!is_window(g_deal_window)) create_deal_window();
            paint();
            // A command that completed a trick leaves a pause running, which would otherwise carry
            // over into the next id.
            if (g_trick_pause.counter > 0) finish_trick_pause();
        }
    }
}

TEST_F(CommandTable, CloseDocumentOutsideABookEndsTheProgramInOrder) {
    open_movie();
    // Any value other than -1 would do here; it shows that closing really resets the deal number.
    g_training.current_deal = 4;
    dispatch_command(g_deal_window, CMD_CLOSE_DOCUMENT);
    EXPECT_EQ(g_training.current_deal, -1);
    EXPECT_FALSE(is_window(g_deal_window));
    // The window is gone as soon as the command returns, but the quit message is only seen once
    // the queue is pumped.
    pump();
    EXPECT_TRUE(program_ended());
    EXPECT_EQ(app_finish(), 0);
}

TEST_F(CommandTable, TheContestClosesTheDocumentAndEndsTheProgram) {
    open_movie();
    dispatch_command(g_deal_window, CMD_CONTEST);
    pump();
    EXPECT_TRUE(program_ended());
}

TEST_F(CommandTable, InABookTheDealWindowStaysAndTheProgramGoesOn) {
    ASSERT_TRUE(g_book.open);
    dispatch_command(g_deal_window, CMD_CLOSE_DOCUMENT);
    pump();
    EXPECT_TRUE(is_window(g_deal_window));
    EXPECT_FALSE(quit_received());
    EXPECT_FALSE(g_book.open);
}

TEST_F(CommandTable, AWindowDestroyedAndMadeAgainBeforeTheLoopLooksKeepsTheProgram) {
    // As following a link to another document does.
    destroy_window(g_deal_window);
    create_deal_window();
    pump();
    EXPECT_FALSE(quit_received());
    EXPECT_TRUE(is_window(g_deal_window));
}

TEST_F(CommandTable, AClaimInAProblemLetsTheSearchDecide) {
    open_problem();
    // After the opening lead declarer can still take ten tricks in 4S: the claim is made.
    dispatch_command(g_deal_window, CMD_CLAIM);
    EXPECT_EQ(g_play.contract_made, 1);
    EXPECT_EQ(g_play.contract_defeated, 0);
    EXPECT_EQ(g_play.status_text, "Correct");
    EXPECT_EQ(g_trick_pause.end_state, -2);
    EXPECT_FALSE(toolbar_button_enabled(CMD_STEP_FORWARD));
    // The position is as it was.
    EXPECT_EQ(g_play.trick_number, 1);
    EXPECT_EQ(g_play.trick_position, 2);
}

TEST_F(CommandTable, ATextStopGivesTheFocusBackToTheDealWindow) {
    open_problem();
    Window* other = create_window("Sub Window", "", STYLE_POPUP | STYLE_VISIBLE, 0, 0, 50, 50, nullptr, 0);
    ASSERT_NE(other, nullptr);
    // The focus is moved away and checked first, since otherwise the deal window might simply have
    // kept it.
    set_focus(other);
    ASSERT_EQ(focus_window(), other);
    goto_text_stop(1);
    EXPECT_EQ(focus_window(), g_deal_window);
    destroy_window(other);
}

TEST_F(CommandTable, TheVerdictAndATakeBackIntoTheFirstTrickCloseTheQuestionBox) {
    open_problem();
    // Creating a window of this class also sets g_question_box, which is why the result is checked
    // but not stored.
    auto make_box = [] {
        return create_window("Question box", "", STYLE_CHILD, 0, 0, 10, 10, g_deal_window, 0);
    };
    ASSERT_NE(make_box(), nullptr);
    ASSERT_TRUE(is_window(g_question_box));
    dispatch_command(g_deal_window, CMD_CLAIM);
    EXPECT_FALSE(is_window(g_question_box));

    // The claim has finished the first problem, so it is opened again for the second half.
    open_problem();
    // North's heart and South's ace finish the first trick (East plays between them).
    for (int rank : {5, 14}) {
        g_play.selected_suit = HEARTS;
        g_play.selected_rank = rank;
        ASSERT_EQ(play_selected_card(), 1);
        pump();
    }
    // The position counts the card to be played next: it is 2 after the opening lead, and three
    // more cards bring it to 5, a full trick waiting for its pause to end.
    ASSERT_EQ(g_play.trick_position, 5);
    // Ending the pause moves play on to the second trick, so the take back that follows has to
    // cross into the first one.
    finish_trick_pause();
    ASSERT_NE(make_box(), nullptr);
    undo_last_card();
    EXPECT_FALSE(is_window(g_question_box));
}

TEST_F(CommandTable, AClaimElsewhereTakesZeroToThirteenTricks) {
    open_movie();
    struct Case {
        const char* answer;
        int claimed;  // -99: refused
    } cases[] = {{"9", 9}, {"13", 13}, {"0", 0}, {"14", -99}, {"99", -99}, {"130", -99}, {"x", -99}, {"", -99}};
    for (const Case& c : cases) {
        // The marker lies outside 0 to 13, so a refused answer can be told from a claim of zero
        // tricks.
        g_play.tricks_claimed = -99;
        g_document.changed = false;
        // Replaces the driver from SetUp, which cancels. This one types the answer and presses
        // button 1, so the text itself decides whether the claim is accepted.
        set_dialog_driver([&](Window* dialog, const std::string&) {
            set_item_text(dialog, INPUT_EDIT_ID, c.answer);
            click_item(dialog, 1);
        });
        dispatch_command(g_deal_window, CMD_CLAIM);
        EXPECT_EQ(g_play.tricks_claimed, c.claimed) << c.answer;
        EXPECT_EQ(g_document.changed, c.claimed != -99) << c.answer;
    }
}

TEST_F(CommandTable, BidAlongAsksTheSeatOnTurnForItsCall) {
    if (g_book.open) leave_book_mode(false);
    // This deal has no calls at all, so the auction is still open and there is a seat on turn to
    // ask.
    load_movie("md|3SAKJ54HK3DA72CQ86,S86HQJT9DQJT8CAJ5,SQT3HA874DK95CK32,|pg||");
    movie_run_page(1);
    dispatch_command(g_deal_window, CMD_BID_ALONG);
    EXPECT_TRUE(g_document.bid_along);
    EXPECT_EQ(g_movie_stops.stop_count, 0);
    const QuestionSlot* q = current_question();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->kind, QUESTION_CALL);
    // Seats are numbered from 1, so the first name is a blank filler. The range is checked before
    // the seat is used as an index.
    const char* const names[] = {"", "South", "West", "North", "East"};
    ASSERT_TRUE(g_play.turn_seat >= 1 && g_play.turn_seat <= 4);
    EXPECT_EQ(q->prompt, std::string("Enter bid for ") + names[g_play.turn_seat] + ":");
}

TEST_F(CommandTable, TheCountWindowComesWithAProblemOnly) {
    open_movie();
    // The option is stored as 1 or -1 and each command flips it, even when no window can appear.
    // It goes from -1 to 1 and back to -1 here, so the command given in the problem turns it on.
    g_display_options.count_window = -1;
    dispatch_command(g_deal_window, CMD_COUNT_WINDOW);  // on, no problem: nothing
    EXPECT_EQ(g_display_options.count_window, 1);
    EXPECT_FALSE(is_window(g_aux.count_window));
    dispatch_command(g_deal_window, CMD_COUNT_WINDOW);  // off
    open_problem();
    dispatch_command(g_deal_window, CMD_COUNT_WINDOW);
    ASSERT_TRUE(is_window(g_aux.count_window));
    EXPECT_EQ(window_text(g_aux.count_window), "Count");
    const Rect deal = client_rect(g_deal_window), count = window_rect(g_aux.count_window);
    EXPECT_EQ(count.width(), deal.width());
    EXPECT_EQ(count.bottom, deal.bottom);
    dispatch_command(g_deal_window, CMD_COUNT_WINDOW);
    EXPECT_FALSE(is_window(g_aux.count_window));
}

TEST_F(CommandTable, OpenMatchOpensTheChosenRecordFromTheMatchesFolder) {
    write_file("matches/m1.lin", MOVIE);
    std::string asked_folder;
    set_open_file_dialog_hook([&](const std::string& f, const std::string& pattern, std::string& chosen) {
        asked_folder = f;
        EXPECT_EQ(pattern, "*.lin");
        chosen = (folder / "matches" / "m1.lin").string();
        return true;
    });
    dispatch_command(g_deal_window, CMD_OPEN_MATCH);
    // The folder is compared in canonical form, because the path of a temporary folder may contain
    // symbolic links.
    EXPECT_EQ(fs::path(asked_folder), fs::canonical(folder / "matches"));
    // The chosen absolute path is stored relative to the working folder, with backslashes.
    EXPECT_EQ(g_document.name, "matches\\m1.lin");
    EXPECT_EQ(g_document.mode, DOC_LIN);
    // A file outside the working folder is refused.
    set_open_file_dialog_hook([&](const std::string&, const std::string&, std::string& chosen) {
        chosen = "/etc/hostname";
        return true;
    });
    dispatch_command(g_deal_window, CMD_OPEN_MATCH);
    EXPECT_EQ(g_document.name, "matches\\m1.lin");
}

TEST_F(CommandTable, ATwoFileMatchTakesItsClosedRoomFromClosedLin) {
    write_file("matches/cup/open.lin", "vg|!Cup,Final,I,1,2,Lions,0,Tigers,0|rs|4SS=,,3NN+1,|pg||");
    // Results alternate between the open and the closed room. The open room entries here, 1NS=
    // twice, differ from those in open.lin, so they would show up below if this file overwrote the
    // open room.
    write_file("matches/cup/closed.lin", "vg|!Cup,Final,I,1,2,Lions,0,Tigers,0|rs|1NS=,4SN-1,1NS=,3NS=|pg||");
    set_open_file_dialog_hook([&](const std::string&, const std::string&, std::string& chosen) {
        chosen = (folder / "matches" / "cup" / "open.lin").string();
        return true;
    });
    dispatch_command(g_deal_window, CMD_OPEN_MATCH);
    EXPECT_EQ(g_match.closed_room_load, 1);
    // The open room as the chosen file gave it, the closed room from its own file.
    EXPECT_EQ(g_match.result[ROOM_OPEN][0].tricks_made, 10);
    EXPECT_EQ(g_match.result[ROOM_CLOSED][0].tricks_made, 9);
    EXPECT_EQ(g_match.result[ROOM_OPEN][1].tricks_made, 10);
    EXPECT_EQ(g_match.result[ROOM_CLOSED][1].tricks_made, 9);
}

}  // namespace
