/*
 * Drives the score window and the match editors of a bridge program through key messages and
 * scripted dialogs, then checks the shared match state they leave behind. The fixture opens a demo
 * movie and feeds in a four-board match; its dialog driver takes replies from a queue and records
 * captions, so a test fills the queue before calling an editor. Results land in globals such as
 * g_match, g_auction and g_player_names, where the expectations read them. The last test exercises
 * the result parser and formatter without the fixture.
 */
#include <deque>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/auction.h"
#include "engine/deal_types.h"
#include "shell/document_opener.h"
#include "engine/document_state.h"
#include "engine/hotspots.h"
#include "lessons/links.h"
#include "lessons/stop_tags.h"
#include "engine/page_state.h"
#include "match_fixture.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/system.h"
#include "program_fixture.h"
#include "base/input_box.h"
#include "base/language.h"
#include "table/deal_window.h"
#include "team_matches/score_window.h"

using namespace platform;

namespace {

class ScoreWindow : public ProgramTest {
protected:
    // Files are written before the program starts and opens the movie. A failed start is a fatal
    // assertion, so the test body is then skipped.
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        write_file("matches/demo.lin", demo());
        ASSERT_EQ(start(), 1);
        open_document_path("matches\\demo.lin");
        // The match records, as the movie's tag dispatch hands them over.
        record(parse_lin_vg, "Dealcraft Demo Cup,Final,I,1,4,Lions,0,Tigers,3");
        // Four open-room names come first, then four closed-room names, seated South, West, North,
        // East; the eighth, Eve, is therefore East in the closed room.
        record(parse_lin_pn, "Ann,Walt,Ned,Ed,Sue,Wes,Nat,Eve");
        // Results come in pairs, open room then closed, board by board: board 2 is 3NS+1 against
        // 4HS-1.
        record(parse_lin_rs, "4SS+1,4SS=,3NS+1,4HS-1,4HE=,4HE-1,6SS+1,4SS+2");
        // Item 1 accepts and item 2 cancels. The caption is stored first, so cancelled dialogs are
        // recorded too, and an empty queue cancels instead of leaving a dialog waiting.
        set_dialog_driver([this](Window* dialog, const std::string&) {
            captions.push_back(window_text(dialog));
            if (answers.empty()) return click_item(dialog, 2);
            const std::string a = answers.front();
            answers.pop_front();
            if (a == "<cancel>") return click_item(dialog, 2);
            type_into_item(dialog, INPUT_EDIT_ID, a);
            click_item(dialog, 1);
        });
    }
    // The driver captures this fixture, so it must be unhooked before the fixture goes away.
    void TearDown() override {
        set_dialog_driver(nullptr);
        g_input_box = InputBoxState{};
        ProgramTest::TearDown();
    }
    // Read in binary so the bytes pass through unchanged; a file that can't be opened gives an
    // empty string rather than an error here.
    static std::string demo() {
        std::ifstream in(std::string(DEALCRAFT_COURSEWARE) + "/hands/STARTER/DEMOCUP.LIN", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    Window* open_score_window() {
        return create_window("New Score Window", "Score", STYLE_POPUP | STYLE_VISIBLE, 0, 0, 200, 300, nullptr, 0);
    }
    void key(Window* w, unsigned code) { send_message(w, MSG_KEYDOWN, code, 0); }

    std::deque<std::string> answers;
    std::vector<std::string> captions;
};

TEST_F(ScoreWindow, UpAndDownChooseABoardAndScrollByTwelve) {
    // Widens the four-board match to 30 so that the list spans three pages of twelve lines.
    g_match.last_board = 30;
    Window* w = open_score_window();
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < 12; ++i) key(w, KEY_DOWN);
    EXPECT_EQ(g_match.chosen_line, 12);
    EXPECT_EQ(g_match.first_line, 12);
    key(w, KEY_UP);
    EXPECT_EQ(g_match.chosen_line, 11);
    EXPECT_EQ(g_match.first_line, 0);
    // Forty presses overshoot on purpose, to show that the choice stops at either end instead of
    // wrapping.
    for (int i = 0; i < 40; ++i) key(w, KEY_DOWN);
    EXPECT_EQ(g_match.chosen_line, 29);  // the last board
    EXPECT_EQ(g_match.first_line, 24);
    for (int i = 0; i < 40; ++i) key(w, KEY_UP);
    EXPECT_EQ(g_match.chosen_line, 0);
    EXPECT_EQ(g_match.first_line, 0);
    // Painting and the mouse do nothing, and nothing waits to be painted.
    invalidate(w);
    send_message(w, MSG_LBUTTONDOWN, 0, 0);
    pump();
    EXPECT_FALSE(has_invalid_area(w));
    destroy_window(w);
}

TEST_F(ScoreWindow, EnterShowsTheChosenBoardInTheRoomShown) {
    Window* w = open_score_window();
    g_match.room = ROOM_CLOSED;
    key(w, KEY_DOWN);
    g_auction.dealer_column = 3;  // the deal record of board 2 puts East in the dealer's seat
    key(w, KEY_RETURN);
    EXPECT_EQ(g_match.board, 2);
    EXPECT_EQ(g_match.room, ROOM_CLOSED);
    EXPECT_EQ(g_match.room_viewed, ROOM_CLOSED);
    EXPECT_EQ(g_match.it_state, -1);
    // The hovered link named the deal record the way a click on a page link does, and the search
    // found it: the movie stands at the closed room's board 2.
    EXPECT_FALSE(g_links.deal_record_missing);
    EXPECT_TRUE(g_search_id.empty());
    EXPECT_TRUE(boxes.empty());
    // The open room's auction of board 2 is the other room's: 1S P P 2D P 3N.
    EXPECT_EQ(g_auction.other_room.cell[1][3].level, 1);
    // Calls fill columns 1 to 4 starting at the dealer's column 3: 1S in 3 and P in 4, then on row
    // 2 P in 1, 2D in 2, P in 3 and 3N in 4.
    EXPECT_EQ(g_auction.other_room.cell[2][2].level, 2);
    EXPECT_EQ(g_auction.other_room.cell[2][2].kind, DIAMONDS);
    EXPECT_EQ(g_auction.other_room.cell[2][4].level, 3);
    EXPECT_EQ(g_auction.other_room.cell[2][4].kind, 0);
    // The totals count the boards before the one shown.
    EXPECT_EQ(g_match.total[0], 1);
    EXPECT_EQ(g_match.total[1], 3);
    // Board 9 lies outside the match's boards 1 to 4, so the switch returns 0.
    EXPECT_EQ(switch_match_board(ROOM_OPEN, 9), 0);
    destroy_window(w);
}

TEST_F(ScoreWindow, ClosingTheWindowClosesIt) {
    Window* w = open_score_window();
    send_message(w, MSG_CLOSE, 0, 0);
    EXPECT_FALSE(is_window(w));
}

TEST_F(ScoreWindow, TeamAndPlayerEditors) {
    // One reply is used per dialog, in call order. A pair is split at "&" or a comma, South first
    // and North second.
    answers = {"Bears", "<cancel>", "Al & Nora", "Cleo", "  "};
    EXPECT_EQ(edit_team_name(0), 1);
    EXPECT_EQ(g_match.team[0], "Bears");
    EXPECT_EQ(edit_team_name(1), 0);
    EXPECT_EQ(g_match.team[1], "Tigers");
    EXPECT_EQ(edit_room_pair(0, ROOM_OPEN), 1);
    EXPECT_EQ(g_player_names.room_seat[ROOM_OPEN][SOUTH], "Al");
    EXPECT_EQ(g_player_names.room_seat[ROOM_OPEN][NORTH], "Nora");
    EXPECT_EQ(edit_player_name(ROOM_CLOSED, WEST), 1);
    EXPECT_EQ(g_player_names.room_seat[ROOM_CLOSED][WEST], "Cleo");
    EXPECT_EQ(edit_player_name(ROOM_CLOSED, EAST), 0);  // a blank name changes nothing
    EXPECT_EQ(g_player_names.room_seat[ROOM_CLOSED][EAST], "Eve");
    // The third caption already says Bears, so the pair editor reads the team name as just edited.
    const std::vector<std::string> expected = {"Country or captain", "Country or captain", "Bears in open room",
                                               "West's name", "East's name"};
    EXPECT_EQ(captions, expected);
    // Team 2 sits North-South in the closed room.
    answers = {"Kai, Lu"};
    EXPECT_EQ(edit_room_pair(1, ROOM_CLOSED), 1);
    EXPECT_EQ(captions.back(), "Tigers in closed room");
    EXPECT_EQ(g_player_names.room_seat[ROOM_CLOSED][SOUTH], "Kai");
    EXPECT_EQ(g_player_names.room_seat[ROOM_CLOSED][NORTH], "Lu");
}

TEST_F(ScoreWindow, EventAndSegmentRetitleTheDealWindow) {
    answers = {"Winter Cup", "Round 2"};
    EXPECT_EQ(edit_event_name(), 1);
    EXPECT_EQ(window_text(g_deal_window), "Winter Cup - Final");
    // The title joins event and segment, so this edit must keep the event name set above.
    EXPECT_EQ(edit_segment_name(), 1);
    EXPECT_EQ(window_text(g_deal_window), "Winter Cup - Round 2");
}

TEST_F(ScoreWindow, BoardRangeIsCheckedBeforeItIsTaken) {
    // The range starts as 1-4, and entering that again returns 0. The last board must exceed the
    // first, and at most 64 boards fit: 2-65 passes, 1-65 does not.
    struct Case {
        const char* first;
        const char* last;
        int accepted;
    } cases[] = {{"1", "4", 0},  {"0", "4", 0},  {"5", "5", 0}, {"5", "3", 0},
                 {"1", "65", 0}, {"x", "9", 0}, {"2", "65", 1}, {"3", "8", 1}};
    for (const auto& c : cases) {
        const int first = g_match.first_board, last = g_match.last_board;
        // Assigning a fresh queue drops any reply left over when a case is refused after its first
        // number.
        answers = {c.first, c.last};
        EXPECT_EQ(edit_board_range(), c.accepted) << c.first << "-" << c.last;
        // std::stoi runs for accepted cases alone; on "x" it would throw.
        EXPECT_EQ(g_match.first_board, c.accepted ? std::stoi(c.first) : first) << c.first;
        EXPECT_EQ(g_match.last_board, c.accepted ? std::stoi(c.last) : last) << c.last;
    }
}

TEST_F(ScoreWindow, ScoringTypeRescoresEveryBoard) {
    answers = {"bam"};
    EXPECT_EQ(edit_scoring_type(), 1);
    EXPECT_EQ(g_match.scoring_type, SCORING_BOARD_A_MATCH);
    EXPECT_EQ(g_match.board_result[1], 1);
    // The Lions win boards 1, 2 and 4, one point apiece.
    EXPECT_EQ(g_match.total[0], 3);
    answers = {"IMPs", "2", "-4"};
    EXPECT_EQ(edit_scoring_type(), 1);
    // Captions 0 and 1 are the two scoring prompts, so BAM asked for no carry-over while IMPs asks
    // for both teams'.
    EXPECT_EQ(captions[2], "Carryover Lions");
    EXPECT_EQ(captions[3], "Carryover Tigers");
    EXPECT_EQ(g_match.carry_over[0], 2);
    EXPECT_EQ(g_match.carry_over[1], 3);  // a negative carry-over is refused
    // Boards 1, 2 and 4 bring 1, 12 and 13 IMPs, and the carry-over of 2 makes 28.
    EXPECT_EQ(g_match.total[0], 28);
    answers = {"MPs"};
    EXPECT_EQ(edit_scoring_type(), 1);
    EXPECT_EQ(g_match.scoring_type, SCORING_MATCHPOINTS);
    EXPECT_TRUE(g_match.pairs_event);
    EXPECT_EQ(g_match.board_result[1], 0);
    answers = {"Xyz"};
    EXPECT_EQ(edit_scoring_type(), 0);
}

TEST_F(ScoreWindow, MatchpointTextsAndResults) {
    answers = {"62.5", "37.5"};
    EXPECT_EQ(edit_board_matchpoints(0), 1);
    EXPECT_EQ(g_match.ns_score[0], "62.5");
    EXPECT_EQ(g_match.ew_score[0], "37.5");
    answers = {"4hn-2"};
    const int beeps = beep_count();
    EXPECT_EQ(edit_board_result(ROOM_CLOSED, 1), 1);
    EXPECT_EQ(captions.back(), "Result");
    // The dialog opens with the stored result, here the fourth entry of the match record.
    EXPECT_EQ(g_input_box.initial_text, "4HS-1");
    EXPECT_EQ(g_match.result[ROOM_CLOSED][1].declarer, NORTH);
    EXPECT_EQ(g_match.result[ROOM_CLOSED][1].tricks_made, 8);
    // The swing is 830 points, which is 13 IMPs.
    EXPECT_EQ(g_match.board_result[1], 13);  // 630 against -200
    // Level 9 is no bid: the entry is refused with one beep and the previous result stays.
    answers = {"9SN="};
    EXPECT_EQ(edit_board_result(ROOM_CLOSED, 1), 0);
    EXPECT_EQ(beep_count(), beeps + 1);
    EXPECT_EQ(g_match.result[ROOM_CLOSED][1].tricks_made, 8);
}

TEST_F(ScoreWindow, NewMatchAsksForTheBoardsAndTheScoring) {
    answers = {"1", "8", "BAM"};
    start_new_match();
    EXPECT_EQ(g_match.match_mode, 1);
    EXPECT_EQ(g_match.first_board, 1);
    EXPECT_EQ(g_match.last_board, 8);
    EXPECT_EQ(g_match.scoring_type, SCORING_BOARD_A_MATCH);
    EXPECT_EQ(g_match.team[0], "Team 1");
    // -1 marks a board without a result, since 0 is a possible trick count.
    EXPECT_EQ(g_match.result[0][0].tricks_made, -1);
    const std::vector<std::string> expected = {"First board", "Last board", "IMPs, BAM or MPs"};
    EXPECT_EQ(captions, expected);
}

TEST(ResultEntry, ReadInTheCurrentLanguage) {
    reset_all_state();
    // Needed is six plus the level, and made adds the signed difference: 4SWX-2 needs 10 and makes
    // 8. Entries implying more than 13 tricks or fewer than 0 are refused, as with 4SN+4 and
    // 4SN-11. Refused rows hold zeros that are not compared.
    struct Case {
        const char* text;
        int ok, needed, strain, declarer, doubling, made;
    } cases[] = {
        {"P", 1, 0, 0, 0, 0, 0},          {"3NTS=", 1, 9, 0, 1, 0, 9},   {"4SWX-2", 1, 10, 1, 2, 2, 8},
        {"6d e xx +1", 1, 12, 3, 4, 4, 13}, {"1CN", 1, 7, 4, 3, 0, 7},   {"4SN+4", 0, 0, 0, 0, 0, 0},
        {"4SN-11", 0, 0, 0, 0, 0, 0},      {"4SQ=", 0, 0, 0, 0, 0, 0},    {"4S", 0, 0, 0, 0, 0, 0},
        {"4SN=x", 0, 0, 0, 0, 0, 0},       {"", 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        RoomResult r;
        ASSERT_EQ(parse_result_entry(c.text, r), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(r.tricks_needed, c.needed) << c.text;
        EXPECT_EQ(r.strain, c.strain) << c.text;
        EXPECT_EQ(r.declarer, c.declarer) << c.text;
        EXPECT_EQ(r.doubling, c.doubling) << c.text;
        EXPECT_EQ(r.tricks_made, c.made) << c.text;
        // Round trip: the formatter's text must be readable by the parser.
        EXPECT_EQ(parse_result_entry(format_result_entry(r), r), 1) << c.text;
    }
    // German seats: Süd, West, Nord, Ost.
    g_language_tables.seat_names[4] = "Ost";
    RoomResult r;
    ASSERT_EQ(parse_result_entry("4HO=", r), 1);
    EXPECT_EQ(r.declarer, EAST);
    EXPECT_EQ(format_result_entry(r), "4HO=");
    // The seat letter follows the language table, so E no longer names a seat once East is "Ost".
    EXPECT_EQ(parse_result_entry("4HE=", r), 0);
    // Puts the seat names back, as the table is global and would carry over into later tests.
    reset_all_state();
}

}  // namespace
