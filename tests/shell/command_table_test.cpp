// The command table as a whole: every id dispatched in a book, a problem and a plain movie, and the
// commands whose effect reaches beyond the deal window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/card_play.h"
#include "engine/defenders.h"
#include "engine/solver_view.h"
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
#include "support/qt_input.h"
#include "shell/start_dialog.h"
#include "platform/controls.h"
#include "table/deal_window.h"
#include "table/toolbar.h"
#include "engine/match_state.h"
#include "lessons/books.h"
#include "lessons/movie_engine.h"
#include "lessons/navigation.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Three hands are spelled out and the place after the last comma is left empty, which in this
// record format means the fourth hand gets the 13 cards that remain. The match test also writes
// this same text to disk as a match record.
const char* const MOVIE = "qx|o1|md|3SAKJ54HK3DA72CQ86,S86HQJT9DQJT8CAJ5,SQT3HA874DK95CK32,|sv|0|mb|1N|mb|p|mb|p|mb|p|pg||";

// Starts the whole program with the book open in a private folder, so a test that wants a problem
// or a plain movie first leaves the book through open_problem or open_movie. The hooks set here
// answer for the user; a test that needs another answer sets its own hook over them.
class CommandTable : public ProgramTest {
public:
    // The files and hooks are put in place before start(), because the program opens its book
    // during the start and a dialog shown then would have nobody to answer it.
    void SetUp() override {
        ProgramTest::SetUp();
        const fs::path courseware(DEALCRAFT_COURSEWARE);
        fs::copy(fs::path(DEALCRAFT_FIXTURES) / "book", folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy_file(courseware / "HTYPES", folder / "HTYPES", fs::copy_options::overwrite_existing);
        fs::create_directories(folder / "hands" / "DEMO");
        // Copied without an overwrite option, so this throws if the file is already there: the
        // problem folder has to be new for each test.
        fs::copy_file(courseware / "hands" / "STARTER" / "DRAW1.P01", folder / "hands" / "DEMO" / "DRAW1.P01");
        // Every dialog answers Cancel at once; the choosers and the printer too.
        set_dialog_driver([](Window* dialog, const std::string&) { end_dialog(dialog, 2); });
        set_color_dialog_hook([](Color&, Color*) { return false; });
        set_open_file_dialog_hook([](const std::string&, const std::string&, std::string&) { return false; });
        // Only a pointer is handed over. The printer is a member of the fixture, so TearDown has
        // to unregister it before the fixture is destroyed.
        set_fake_printer(&printer);
        box_answer = RESULT_NO;
        ASSERT_EQ(start(), 1);
    }
    // The hooks are global and tests install lambdas that refer to their own local variables, so
    // they are removed before the next test can reach them. The base fixture goes last, as it went
    // first in SetUp.
    void TearDown() override {
        set_color_dialog_hook(nullptr);
        set_open_file_dialog_hook(nullptr);
        set_fake_printer(nullptr);
        ProgramTest::TearDown();
    }
    // Leaves the problem with West's lead, the king of hearts, on the table and North to play. The
    // ASSERT ends only this helper, not the test that called it, so callers check the position
    // themselves where it matters.
    void open_problem() {
        if (g_book.open) leave_book_mode(false);
        ASSERT_EQ(open_document_path("hands\\DEMO\\DRAW1.P01"), 1);
        pump();
    }
    // Loads the text straight into the movie engine without a file, then runs it to its first
    // page. The buttons are refreshed last because they depend on where the movie stands.
    void open_movie() {
        if (g_book.open) leave_book_mode(false);
        load_movie(MOVIE);
        movie_run_page(1);
        update_nav_buttons_state();
    }
    // The refresh only asks for painting; pumping the event loop delivers it, so that a fault in
    // drawing shows up in the command that caused it.
    void paint() {
        refresh_deal_window(1);
        pump();
    }
    // A claim's verdict as the problem shows it, with the end-of-hand pause and play forward off.
    static void expect_claim_verdict(bool made) {
        // Made and defeated are two separate flags and both are checked, since both can be 0 when
        // the search reaches no verdict.
        EXPECT_EQ(g_play.contract_made, made ? 1 : 0);
        EXPECT_EQ(g_play.contract_defeated, made ? 0 : 1);
        EXPECT_EQ(g_play.status_text, made ? "Correct" : "Incorrect");
        EXPECT_EQ(g_trick_pause.end_state, -2);
        EXPECT_FALSE(toolbar_button_enabled(CMD_STEP_FORWARD));
        EXPECT_FALSE(toolbar_button_enabled(CMD_GO_TO_END));
    }
    // Asks for three things: the window gone, the quit seen by the event loop and the shutdown
    // carried out. The loop has to run before the quit shows, so callers pump first.
    bool program_ended() const { return !is_window(g_deal_window) && quit_received() && g_app.shut_down; }
    FakePrinter printer;
};

// The ids that end the program; they have their own tests below.
bool ends_program(unsigned id) { return id == CMD_QUIT || id == CMD_CLOSE_DOCUMENT || id == CMD_CONTEST; }

// Runs ids 100 to 119 and 1020 to 1150 in each kind of document and asks only that the program
// survives and can still paint. What a command does is checked in the tests that follow.
TEST_F(CommandTable, EveryIdInEveryKindOfDocumentLeavesAPaintableWindow) {
    struct Kind {
        const char* name;
        // Null for the book, which start() has already opened. Nothing is reopened between ids in
        // that round, so each command there meets the state the earlier ones left behind.
        void (CommandTable::*open)();
    };
    const Kind kinds[] = {{"book", nullptr}, {"problem", &CommandTable::open_problem}, {"movie", &CommandTable::open_movie}};
    for (const Kind& kind : kinds) {
        for (unsigned id = 100; id <= 1150; ++id) {
            // Jumps over the gap in the numbering: when the counter reaches 120 the body runs with
            // 1020 instead.
            if (id == 120) id = 1020;
            if (ends_program(id)) continue;
            if (kind.open) (this->*kind.open)();
            ASSERT_TRUE(is_window(g_deal_window)) << kind.name << " " << id;
            dispatch_command(g_deal_window, id);
            pump();
            // Asked after the pump, because a quit is noticed only when the loop runs.
            ASSERT_FALSE(quit_received()) << kind.name << " " << id;
            // A command may close the deal window without ending the program. The next id needs a
            // window to act on, so one is made here.
            if (!is_window(g_deal_window)) create_deal_window();
            paint();
            // A trick pause still running would carry over into the next id and change what that
            // command does.
            if (g_trick_pause.counter > 0) finish_trick_pause();
        }
    }
}

// What each command that opens something opens, in the document it acts in: the dialog by its
// template, the colour chooser, the file choice, the printer.
TEST_F(CommandTable, EachCommandOpensWhatItSays) {
    // The same id can appear twice with different results: a claim in a movie asks for a number in
    // the Input dialog, while in a problem it is judged without a dialog. A row with an empty name
    // and three false flags states that nothing of the kind opens.
    struct Case {
        unsigned id;
        const char* document;  // "book", "problem", "movie"
        const char* dialog;    // the template shown, "" none
        bool colour, file, printed;
    } cases[] = {
        {CMD_ABOUT, "book", "Splash", false, false, false},  // the book has a splash picture
        {CMD_ABOUT, "movie", "About", false, false, false},
        {CMD_OPEN_CHOOSER, "movie", "About", false, false, false},
        {CMD_OPTIONS, "movie", "OPTIONS", false, false, false},
        {CMD_CLAIM, "movie", "Input", false, false, false},
        {CMD_CLAIM, "problem", "", false, false, false},
        {CMD_COLOUR_DEAL, "movie", "", true, false, false},
        {CMD_COLOUR_SPARE, "movie", "", true, false, false},
        {CMD_COLOUR_WHOS_TURN, "problem", "", true, false, false},
        {CMD_OPEN_MATCH, "movie", "", false, true, false},
        {CMD_PRINT, "movie", "", false, false, true},
        {CMD_OPEN_BOOK, "movie", "", false, false, false},
        {CMD_SAVE_AS, "movie", "", false, false, false},
        {CMD_HELP, "movie", "", false, false, false},
        {CMD_SCOREBOARD, "problem", "", false, false, false},
        {CMD_MATCH_PANEL, "movie", "", false, false, false},
    };
    for (const Case& c : cases) {
        // No branch opens the book, so a "book" row is valid only before the first row that leaves
        // it. Keep such rows at the top of the table.
        const std::string doc = c.document;
        if (doc == "problem") open_problem();
        if (doc == "movie") open_movie();
        std::string shown;
        bool colour = false, file = false;
        // Stays with the last template shown. If no dialog comes up the name remains empty, which
        // is how the rows with "" are checked.
        set_dialog_driver([&](Window* dialog, const std::string& name) {
            shown = name;
            end_dialog(dialog, 2);
        });
        // The comma expression notes the call and then returns false, so the chooser counts as
        // cancelled and no colour is taken.
        set_color_dialog_hook([&](Color&, Color*) { return colour = true, false; });
        set_open_file_dialog_hook([&](const std::string&, const std::string&, std::string&) { return file = true, false; });
        // The printer counts over the whole test, so a row looks for growth over this figure
        // instead of a fixed number.
        const int printed_before = printer.documents;
        dispatch_command(g_deal_window, c.id);
        pump();
        const std::string what = std::to_string(c.id) + " in a " + doc;
        EXPECT_EQ(shown, c.dialog) << what;
        EXPECT_EQ(colour, c.colour) << what;
        EXPECT_EQ(file, c.file) << what;
        EXPECT_EQ(printer.documents > printed_before, c.printed) << what;
        ASSERT_TRUE(is_window(g_deal_window)) << what;
        if (g_trick_pause.counter > 0) finish_trick_pause();
    }
}

// The commands that change the program's state without opening anything, each with its effect.
TEST_F(CommandTable, EachStateCommandHasItsEffect) {
    // The effect is a function because it reads global state and must be evaluated after the
    // command has run, not when the table is built.
    struct Case {
        const char* name;
        unsigned id;
        void (CommandTable::*open)();
        std::function<bool()> effect;
    } cases[] = {
        {"new match: match entry", CMD_NEW_MATCH, &CommandTable::open_movie, [] { return g_match.match_mode == 1; }},
        {"blank deal", CMD_NEW_DEAL, &CommandTable::open_movie,
         [] {
             // Ranks run from 2 to 14, the ace, so a selected rank of 15 matches no card: the
             // blank deal starts with nothing picked.
             return g_document.mode == DOC_LIN && g_contract.dealer == WEST && g_play.seat_on_play == SOUTH &&
                    g_play.selected_suit == SPADES && g_play.selected_rank == 15 && !g_book.open;
         }},
        {"text pane", CMD_TEXT_PANE, &CommandTable::open_problem, [] { return g_text_pane.pane == 1; }},
        {"open book: book mode", CMD_OPEN_BOOK, &CommandTable::open_movie, [] { return g_book.open; }},
        {"table of contents in the book", CMD_TABLE_OF_CONTENTS, nullptr, [] { return g_deal_window_state.page == 1; }},
        {"training contents", CMD_TRAINING_CONTENTS, &CommandTable::open_movie,
         [] { return g_deal_window_state.page == 2 && !g_book.open && g_document.mode == DOC_NONE; }},
        {"play highest of the suit", CMD_PLAY_HIGHEST, &CommandTable::open_problem,
         [] { return g_play_record.entry[1][2].seat == NORTH && g_play_record.entry[1][2].suit == HEARTS && g_play_record.entry[1][2].rank == 7; }},
        {"play lowest of the suit", CMD_PLAY_LOWEST, &CommandTable::open_problem,
         [] { return g_play_record.entry[1][2].seat == NORTH && g_play_record.entry[1][2].suit == HEARTS && g_play_record.entry[1][2].rank == 5; }},
    };
    for (const Case& c : cases) {
        // The table of contents row has no opener and relies on the row before it, which has just
        // put the program back into book mode. Moving either row breaks this.
        if (c.open) (this->*c.open)();
        // Cleared before each command, so that a value left by an earlier row cannot pass for the
        // effect of this one.
        g_text_pane.pane = 0;
        g_match.match_mode = 0;
        // These two commands pick the rank but take the suit from the selection. With H 7 5 in
        // North's hand, the highest must be recorded as the 7 and the lowest as the 5, in
        // entry[1][2]: first trick, second card.
        if (c.id == CMD_PLAY_HIGHEST || c.id == CMD_PLAY_LOWEST) {
            ASSERT_EQ(g_play.seat_on_play, NORTH) << c.name;
            g_play.selected_suit = HEARTS;  // North holds H 7 5
        }
        dispatch_command(g_deal_window, c.id);
        pump();
        EXPECT_TRUE(c.effect()) << c.name;
        ASSERT_TRUE(is_window(g_deal_window)) << c.name;
        if (g_trick_pause.counter > 0) finish_trick_pause();
    }
}

TEST_F(CommandTable, CloseDocumentOutsideABookEndsTheProgramInOrder) {
    open_movie();
    // Any value other than -1 would do; it lets the test see that closing resets the deal number.
    g_training.current_deal = 4;
    dispatch_command(g_deal_window, CMD_CLOSE_DOCUMENT);
    EXPECT_EQ(g_training.current_deal, -1);
    // Checked before the pump: the window goes during the command itself, while the quit is seen
    // only once the loop has run.
    EXPECT_FALSE(is_window(g_deal_window));
    pump();
    EXPECT_TRUE(program_ended());
    EXPECT_EQ(app_finish(), 0);
}

// Unlike closing a document, which goes on when a book is open, the contest is tried here from a
// plain movie and has to end the program.
TEST_F(CommandTable, TheContestClosesTheDocumentAndEndsTheProgram) {
    open_movie();
    dispatch_command(g_deal_window, CMD_CONTEST);
    pump();
    EXPECT_TRUE(program_ended());
}

// The same id that ends the program from a movie only leaves the book here, and the deal window
// survives. The book is the one SetUp opened.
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
    // There must be no pump between the two calls: the loop decides about quitting by what it
    // finds when it runs, and by then a deal window exists again.
    create_deal_window();
    pump();
    EXPECT_FALSE(quit_received());
    EXPECT_TRUE(is_window(g_deal_window));
}

TEST_F(CommandTable, AClaimInAProblemLetsTheSearchDecide) {
    open_problem();
    // After the opening lead declarer can still take ten tricks in 4S: the claim is made.
    dispatch_command(g_deal_window, CMD_CLAIM);
    expect_claim_verdict(true);
    // The position is as it was.
    EXPECT_EQ(g_play.trick_number, 1);
    EXPECT_EQ(g_play.trick_position, 2);
}

// Claims in the open problem on seeded deals dealt anew after West's lead, judged as a solver of
// its own judges them: grand slams straight after the lead (which random deals cannot make), and
// contracts just within and just beyond reach after five tricks.
TEST_F(CommandTable, AClaimIsJudgedAsADoubleDummySolverJudgesIt) {
    // The seed is fixed and the raw numbers are used with a modulus. The standard fixes the output
    // of mt19937 but not that of std::shuffle or the distributions, so the deals are the same with
    // every library.
    std::mt19937 rng(37);
    int made = 0, defeated = 0;
    for (int deal = 0; deal < 16; ++deal) {
        SCOPED_TRACE("deal " + std::to_string(deal));
        // Opened afresh for each deal, because the round before has changed the owners, the
        // contract and the play record.
        open_problem();
        // A played card keeps its owner with the sign turned, so -WEST means West has played it.
        // Code that compares with a plain seat therefore does not count it as held.
        ASSERT_EQ(g_deal.card_owner[HEARTS][13], -WEST);  // the lead
        std::vector<std::pair<int, int>> pack;
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 2; rank <= 14; ++rank)
                if (!(suit == HEARTS && rank == 13)) pack.emplace_back(suit, rank);
        // A Fisher-Yates shuffle of the 51 cards left after the lead. The index is unsigned, so
        // the loop stops at 1 and does not count below zero.
        for (std::size_t i = pack.size() - 1; i > 0; --i) std::swap(pack[i], pack[rng() % (i + 1)]);
        const bool grand = deal < 6;
        if (!grand) {
            // North-South get every ten and above: contracts they can still make after their
            // small cards have gone.
            std::stable_partition(pack.begin(), pack.end(), [](const std::pair<int, int>& c) { return c.second < 10; });
            // The partition puts the 32 cards below ten first and the 19 others last. The rotation
            // brings those 19 to places 25 to 43 and sends seven small cards to the end, so West's
            // 12 and East's 13 are all small, South gets 13 high cards and North six high and
            // seven small.
            std::rotate(pack.begin() + 25, pack.begin() + 32, pack.end());
        }
        for (std::size_t i = 0; i < pack.size(); ++i) {
            // West 12 cards, then East, South and North 13 each.
            const int seat = i < 12 ? WEST : i < 25 ? EAST : i < 38 ? SOUTH : NORTH;
            // Writes every card except the lead, whose negative owner has to stay as it is.
            g_deal.card_owner[pack[i].first][pack[i].second] = seat;
        }
        if (!grand) {
            // The honours were dealt to South first: mix them between the two hands.
            for (int suit = 1; suit <= 4; ++suit)
                for (int rank = 2; rank <= 14; ++rank) {
                    int& owner = g_deal.card_owner[suit][rank];
                    // Each card of North or South changes hands with an even chance. The
                    // defenders' cards fail the first test and draw no random number, so their
                    // hands stay untouched.
                    if ((owner == SOUTH || owner == NORTH) && rng() % 2) owner = owner == SOUTH ? NORTH : SOUTH;
                }
            // Mixing may leave the hands uneven: even them out with small cards.
            auto held = [](int seat) {
                // Counts only cards still in hand, and does so anew on each call, so the loops
                // below see the effect of the card they have just moved.
                int n = 0;
                for (int suit = 1; suit <= 4; ++suit)
                    for (int rank = 2; rank <= 14; ++rank) n += g_deal.card_owner[suit][rank] == seat ? 1 : 0;
                return n;
            };
            for (int suit = 1; suit <= 4 && held(SOUTH) != 13; ++suit)
                for (int rank = 2; rank <= 14 && held(SOUTH) != 13; ++rank) {
                    int& owner = g_deal.card_owner[suit][rank];
                    // The two hands hold 26 cards together, so South at 13 means North at 13 too.
                    // With South on 15 and North on 11, the first two cards of South's that the
                    // walk meets go to North and both loops stop.
                    const int from = held(SOUTH) > 13 ? SOUTH : NORTH;
                    if (owner == from) owner = from == SOUTH ? NORTH : SOUTH;
                }
        }
        // The owners were written directly, so the stored suit lengths still describe the
        // problem's own deal until they are counted again.
        recount_suit_lengths(1, 4, 1, 4);
        // The author's tree holds West's cards of the problem's own deal: past the lead the
        // defenders search instead.
        g_defenders.mode = DEFEND_SEARCH;
        // Deals 6 to 15 give the values 0 to 4 twice each, so the played deals go through every
        // trump setting.
        g_contract.trump = grand ? NOTRUMP : deal % 5;
        // Holds only while the five tricks are played. At seven neither side can settle the
        // contract by then, since making it takes seven tricks and so does beating it. The number
        // to be judged is set further down.
        g_contract.tricks_needed = 7;
        if (!grand) {
            // Five tricks, North and South playing their lowest legal cards, the defenders their own.
            for (int guard = 0; guard < 60 && g_play.trick_number <= 5; ++guard) {
                // Position 5 means four cards are on the table. Ending the pause clears the trick
                // and moves the number on; no card may be chosen until then.
                if (g_play.trick_position == 5) {
                    finish_trick_pause();
                    continue;
                }
                const std::vector<int> legal = dd::legal_cards(solver_position());
                // The defenders answer inside pump(), so when control comes back the turn has to
                // be with declarer's side.
                ASSERT_TRUE(g_play.seat_on_play == SOUTH || g_play.seat_on_play == NORTH);
                // The solver names a card by one bit number; suit and rank are taken out of it
                // because the play works with the selected card.
                g_play.selected_suit = dd::bit_suit(legal[0]);
                g_play.selected_rank = dd::bit_rank(legal[0]);
                ASSERT_EQ(play_selected_card(), 1);
                pump();
            }
            // The loop is capped at 60 rounds, so play that gets stuck ends here as a failure
            // instead of hanging.
            ASSERT_EQ(g_play.trick_number, 6);
        }
        // A legal layout: every hand as many cards as the tricks left, less a card played to this one.
        for (int seat = SOUTH; seat <= EAST; ++seat) {
            bool played = false;
            // The position names the next place to fill, so the cards already in this trick are
            // entries 1 up to the one before it.
            for (int k = 1; k < g_play.trick_position; ++k) played |= g_play_record.entry[g_play.trick_number][k].seat == seat;
            // At trick 1 the total is 13: West counts 12 in hand and the lead. At trick 6 it is 8.
            // The solver's answer means nothing for a layout that breaks this.
            ASSERT_EQ(count_cards_held(seat) + (played ? 1 : 0), 14 - g_play.trick_number) << "seat " << seat;
        }
        dd::Solver solver;
        const dd::Position now = solver_position();
        // Tricks won plus the best still to come is the limit of what can be made; even deals ask
        // for one more. With 3 won and 6 to come, an odd deal needs 9 and an even one 10. No
        // contract is for fewer than seven, so a poor odd deal can fail as well.
        const int needed = grand ? 13 : std::max(7, g_play.ns_tricks + solver.ns_tricks(now) + (deal % 2 == 0 ? 1 : 0));
        // Happens when North-South can take all thirteen and the even deal adds one: no such
        // contract exists, so the deal is left out.
        if (needed > 13) continue;
        g_contract.tricks_needed = needed;
        // Asked of the solver instead of being inferred from odd or even, because the floor of
        // seven can put an odd deal out of reach. Tricks already won are taken off first.
        const bool makes = solver.ns_can_take(now, needed - g_play.ns_tricks);
        dispatch_command(g_deal_window, CMD_CLAIM);
        EXPECT_EQ(g_play.contract_made, makes ? 1 : 0);
        EXPECT_EQ(g_play.contract_defeated, makes ? 0 : 1);
        EXPECT_EQ(g_play.status_text, makes ? "Correct" : "Incorrect");
        (makes ? made : defeated) += 1;
    }
    EXPECT_GT(made, 3);
    // The six grand slams alone are not enough: a seventh defeat has to come from the deals played
    // to trick six. Together with the count above, this keeps the test from passing on one kind of
    // verdict only.
    EXPECT_GT(defeated, 6);
}

// A claim the search cannot judge (here a layout no play can reach: East has given a card to
// West) calls the contract neither made nor defeated.
TEST_F(CommandTable, AClaimTheSearchCannotJudgeIsNeitherMadeNorDefeated) {
    open_problem();
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank)
            if (g_deal.card_owner[suit][rank] == EAST) {
                // West held 12 cards after leading and now has 13, while East drops to 12, which
                // no sequence of plays can produce.
                g_deal.card_owner[suit][rank] = WEST;
                // The break leaves only the inner loop; setting the suit past 4 ends the outer one
                // too, so exactly one card moves.
                suit = 5;
                break;
            }
    recount_suit_lengths(1, 4, 1, 4);
    dispatch_command(g_deal_window, CMD_CLAIM);
    EXPECT_EQ(g_play.contract_made, 0);
    EXPECT_EQ(g_play.contract_defeated, 0);
    EXPECT_EQ(g_play.status_text, "Incomplete");
}

TEST_F(CommandTable, ATextStopGivesTheFocusBackToTheDealWindow) {
    open_problem();
    Window* other = create_window("Sub Window", "", STYLE_POPUP | STYLE_VISIBLE, 0, 0, 50, 50, nullptr, 0);
    ASSERT_NE(other, nullptr);
    set_focus(other);
    // Makes sure the focus really left the deal window, or the check after the text stop would
    // prove nothing.
    ASSERT_EQ(focus_window(), other);
    goto_text_stop(1);
    EXPECT_EQ(focus_window(), g_deal_window);
    destroy_window(other);
}

TEST_F(CommandTable, TheVerdictAndATakeBackIntoTheFirstTrickCloseTheQuestionBox) {
    open_problem();
    auto make_box = [] {
        // The result is not stored in g_question_box by the test. The check that follows relies on
        // the window registering itself there when it is created.
        return create_window("Question box", "", STYLE_CHILD, 0, 0, 10, 10, g_deal_window, 0);
    };
    ASSERT_NE(make_box(), nullptr);
    ASSERT_TRUE(is_window(g_question_box));
    dispatch_command(g_deal_window, CMD_CLAIM);
    EXPECT_FALSE(is_window(g_question_box));

    open_problem();
    // North's heart and South's ace finish the first trick (East plays between them).
    for (int rank : {5, 14}) {
        g_play.selected_suit = HEARTS;
        g_play.selected_rank = rank;
        ASSERT_EQ(play_selected_card(), 1);
        pump();
    }
    // All four cards are down but the trick is not yet cleared. Ending the pause starts the second
    // trick, which is what lets the take-back cross into the first.
    ASSERT_EQ(g_play.trick_position, 5);
    finish_trick_pause();
    ASSERT_NE(make_box(), nullptr);
    undo_last_card();
    EXPECT_FALSE(is_window(g_question_box));
}

TEST_F(CommandTable, AClaimAfterTheHoldUpWasMissedComesOutIncorrect) {
    // 3NT against West's spades: winning the first spade leaves East a spade to return when in with
    // the ace of diamonds, and seven tricks are all declarer can take then.
    fs::copy_file(fs::path(DEALCRAFT_COURSEWARE) / "hands" / "STARTER" / "HOLD1.P01", folder / "hands" / "DEMO" / "HOLD1.P01");
    if (g_book.open) leave_book_mode(false);
    ASSERT_EQ(open_document_path("hands\\DEMO\\HOLD1.P01"), 1);
    pump();
    ASSERT_EQ(g_play.trick_position, 2) << "West has led";
    ASSERT_EQ(g_play_record.entry[1][1].suit, SPADES);
    // Checks whose turn it is before each card, so a defender who plays unexpectedly fails at that
    // card and not later at the verdict.
    auto play = [this](int seat, int suit, int rank) {
        ASSERT_EQ(g_play.seat_on_play, seat);
        g_play.selected_suit = suit;
        g_play.selected_rank = rank;
        ASSERT_EQ(play_selected_card(), 1);
        pump();
    };
    play(NORTH, SPADES, 3);
    play(SOUTH, SPADES, 14);  // the ace at once
    ASSERT_EQ(g_play.trick_position, 5);
    finish_trick_pause();
    pump();
    // South won the spade and leads the king of diamonds, which gives the defence the chance to
    // come in with the ace. The claim is made only after this.
    play(SOUTH, DIAMONDS, 13);
    dispatch_command(g_deal_window, CMD_CLAIM);
    expect_claim_verdict(false);
}

TEST_F(CommandTable, TheOpenChoosersMatchButtonGoesOnToTheOpenMatchDialog) {
    struct Case {
        const char* button;
        unsigned id;
        bool open_match_asked;
    } cases[] = {
        {"Bridge Match", 108, true},
        {"Bridge Hand", 107, false},
        {"Bridge Book", 109, false},
        {"Exit", START_DIALOG_EXIT, false},
    };
    for (const Case& c : cases) {
        std::string shown, title;
        bool asked = false;
        set_open_file_dialog_hook([&](const std::string&, const std::string&, std::string&) {
            asked = true;
            return false;
        });
        // The chooser uses the same template as the About box, so the title is what tells them
        // apart. The button is clicked as a user would do it, which sends the command through the
        // dialog's own handling.
        set_dialog_driver([&](Window* dialog, const std::string& name) {
            shown = name;
            title = window_text(dialog);
            Window* b = child_by_id(dialog, c.id);
            ASSERT_NE(b, nullptr) << c.button;
            EXPECT_EQ(window_text(b), c.button);
            qt_input::click_widget(b->widget);  // the user's click on the button
        });
        dispatch_command(g_deal_window, CMD_OPEN_CHOOSER);
        pump();
        EXPECT_EQ(shown, "About") << c.button;
        EXPECT_EQ(title, "Open") << c.button;
        EXPECT_EQ(asked, c.open_match_asked) << c.button;
        // Holds for Exit as well: the book is left whichever button closes the chooser.
        EXPECT_FALSE(g_book.open) << c.button << ": the common reset left the book";
    }
}

TEST_F(CommandTable, ReopeningTheChapterMakesTheDealWindowAnew) {
    ASSERT_TRUE(g_book.open);
    g_book.current_entry = 0;
    open_chapter(1);
    pump();
    ASSERT_TRUE(is_window(g_deal_window));
    ASSERT_NE(g_document.mode, DOC_NONE);
    bool old_destroyed = false;
    // Watches the old window for its destruction message. Comparing window pointers would not do,
    // as a new window may be given the address of the old one. The old procedure is captured by
    // reference because it gets its value only when this call returns.
    WindowProc old_proc = replace_window_proc(g_deal_window, [&](Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
        if (msg == MSG_DESTROY) old_destroyed = true;
        return old_proc(w, msg, wp, lp);
    });
    // A copy is needed, since reopening the chapter writes the global name again.
    const std::string document = g_document.name;
    dispatch_command(g_deal_window, CMD_REOPEN_CHAPTER);
    pump();
    EXPECT_TRUE(old_destroyed);
    ASSERT_TRUE(is_window(g_deal_window));
    EXPECT_TRUE(is_visible(g_deal_window));
    EXPECT_FALSE(quit_received());
    EXPECT_EQ(g_book.current_entry, 0);
    EXPECT_EQ(g_document.name, document);
    EXPECT_EQ(g_deal_window_state.page, 0);
    paint();
}

TEST_F(CommandTable, AClaimElsewhereTakesZeroToThirteenTricks) {
    open_movie();
    struct Case {
        const char* answer;
        int claimed;  // -99: refused
    } cases[] = {{"9", 9}, {"13", 13}, {"0", 0}, {"14", -99}, {"99", -99}, {"130", -99}, {"x", -99}, {"", -99}};
    // The refused answers cover different traps: "130" must not be cut to 13, and "x" or an empty
    // text must not be read as the valid claim of zero.
    for (const Case& c : cases) {
        // Preset to the mark for a refusal, so a claim that is turned down has to leave the field
        // as it was. The changed flag is cleared for the same reason.
        g_play.tricks_claimed = -99;
        g_document.changed = false;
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
    // The same hands but with no calls in the record, so the auction is still to be bid.
    load_movie("md|3SAKJ54HK3DA72CQ86,S86HQJT9DQJT8CAJ5,SQT3HA874DK95CK32,|pg||");
    movie_run_page(1);
    dispatch_command(g_deal_window, CMD_BID_ALONG);
    EXPECT_TRUE(g_document.bid_along);
    EXPECT_EQ(g_movie_stops.stop_count, 0);
    const QuestionSlot* q = current_question();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->kind, QUESTION_CALL);
    const char* const names[] = {"", "South", "West", "North", "East"};
    // The seat is used as an index into the names, where place 0 is only a filler, so its range is
    // checked first.
    ASSERT_TRUE(g_play.turn_seat >= 1 && g_play.turn_seat <= 4);
    EXPECT_EQ(q->prompt, std::string("Enter bid for ") + names[g_play.turn_seat] + ":");
}

TEST_F(CommandTable, TheCountWindowComesWithAProblemOnly) {
    open_movie();
    // These settings use -1 for off and 1 for on. Starting from off makes the first command switch
    // it on.
    g_display_options.count_window = -1;
    dispatch_command(g_deal_window, CMD_COUNT_WINDOW);  // on, no problem: nothing
    EXPECT_EQ(g_display_options.count_window, 1);
    EXPECT_FALSE(is_window(g_aux.count_window));
    // The setting was on although no window had appeared, so it has to be switched off again;
    // otherwise the command after the problem opens would turn it off instead of on.
    dispatch_command(g_deal_window, CMD_COUNT_WINDOW);  // off
    open_problem();
    dispatch_command(g_deal_window, CMD_COUNT_WINDOW);
    ASSERT_TRUE(is_window(g_aux.count_window));
    EXPECT_EQ(window_text(g_aux.count_window), "Count");
    const Rect deal = client_rect(g_deal_window), count = window_rect(g_aux.count_window);
    EXPECT_EQ(count.width(), deal.width());
    EXPECT_EQ(count.bottom, deal.bottom);
    EXPECT_EQ(count.height(), deal.height() * 30 / 100);
    // Its list: a quarter in, half the width, a third of the height; items a third of that high.
    Window* list = child_by_id(g_aux.count_window, COUNT_LIST_ID);
    ASSERT_NE(list, nullptr);
    const Rect inside = client_rect(g_aux.count_window), lr = window_rect(list);
    EXPECT_EQ(lr.left, inside.width() / 4);
    EXPECT_EQ(lr.width(), inside.width() / 2);
    EXPECT_EQ(lr.height(), inside.height() / 3);
    // Integer division in two steps: with 150 inside, the list is 50 high and an item 16.
    EXPECT_EQ(list_item_height(list), inside.height() / 3 / 3);
    list_add_item(list, "12");
    list_add_item(list, "8");
    pump();
    // The count window draws the items itself: on the "Hand" colour, the one clicked on "Who's turn".
    const int ih = list_item_height(list);
    auto item_colour = [&](int item) {
        // Samples near the right edge, clear of the short text, and halfway down the item; the 1
        // steps over the list's border. With items 16 high, item 0 is read 9 below the top and
        // item 1 at 25.
        return grab_window(g_aux.count_window).pixel(lr.right - 6, lr.top + 1 + item * ih + ih / 2);
    };
    EXPECT_EQ(item_colour(0), g_display_colors.color[SLOT_HAND]);
    EXPECT_EQ(item_colour(1), g_display_colors.color[SLOT_HAND]);
    EXPECT_EQ(grab_window(g_aux.count_window).pixel(4, 4), g_display_colors.color[SLOT_DEAL]);
    EXPECT_EQ(grab_window(g_aux.count_window).pixel(inside.right - 4, 4), g_display_colors.color[SLOT_WHOS_TURN]);
    // Relative to the list, not to the count window: half its width across and the middle of the
    // second row.
    const Point second{lr.width() / 2, 1 + ih + ih / 2};
    qt_input::press(list, second);
    qt_input::release(list, second);
    pump();
    EXPECT_EQ(list_selection(list), 1);
    EXPECT_EQ(item_colour(1), g_display_colors.color[SLOT_WHOS_TURN]);
    EXPECT_EQ(item_colour(0), g_display_colors.color[SLOT_HAND]);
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
    // The chosen side is made canonical because a temporary folder may be reached through a
    // symbolic link, and the two paths would then differ in spelling.
    EXPECT_EQ(fs::path(asked_folder), fs::canonical(folder / "matches"));
    // The hook gave a full native path, but the document is known by its path below the working
    // folder, written with backslashes.
    EXPECT_EQ(g_document.name, "matches\\m1.lin");
    EXPECT_EQ(g_document.mode, DOC_LIN);
    // A file outside the working folder is refused.
    set_open_file_dialog_hook([&](const std::string&, const std::string&, std::string& chosen) {
        chosen = "/etc/hostname";
        return true;
    });
    dispatch_command(g_deal_window, CMD_OPEN_MATCH);
    // The name of the match opened before is still there, so the refusal came before the current
    // document was touched.
    EXPECT_EQ(g_document.name, "matches\\m1.lin");
}

TEST_F(CommandTable, ATwoFileMatchTakesItsClosedRoomFromClosedLin) {
    // Results alternate between open and closed room, board by board. Here the closed places are
    // empty: 4S made exactly is 10 tricks, and 3NT with one over is 10.
    write_file("matches/cup/open.lin", "vg|!Cup,Final,I,1,2,Lions,0,Tigers,0|rs|4SS=,,3NN+1,|pg||");
    // This file fills both rooms. Its closed results are 4S one down and 3NT made, 9 tricks each.
    // Its open ones are 1NT made, 7 tricks, so they would show if they replaced those of the
    // chosen file.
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
