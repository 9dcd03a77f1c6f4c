// The bundled demonstration problem, opened and played through the whole program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "engine/auction.h"
#include "engine/movie_table.h"
#include "engine/toolbar_requests.h"
#include "base/command_ids.h"
#include "problems/training_contents.h"
#include "table/toolbar.h"
#include "engine/deal_types.h"
#include "engine/defenders.h"
#include "shell/document_opener.h"
#include "engine/document_state.h"
#include "engine/play_state.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "engine/book_state.h"
#include "problems/problem_files.h"
#include "base/app_state.h"
#include "base/language.h"
#include "support/program_fixture.h"
#include "table/deal_window.h"
#include "lessons/books.h"

namespace fs = std::filesystem;

namespace {

int suit_of(const std::string& c) { return std::string(" SHDC").find(c[0]); }
int rank_of(const std::string& c) { return std::string("  23456789TJQKA").find(c[1]); }
int owner_of(const std::string& c) { return g_deal.card_owner[suit_of(c)][rank_of(c)]; }

class DemoProblem : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        copy_demo_problem();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        open_problem("DRAW1.P01");
    }
    void open_problem(const std::string& name) {
        ASSERT_EQ(open_document_path("hands\\STARTER\\" + name), 1);
        pump();  // MSG_START_PLAY: West leads
    }

    // Plays the user's cards: for the seat on play, the first card of its list that it holds and
    // may play. A complete trick is released as a click releases it.
    // Stops before trick stop_at when it is given.
    void play_out(const std::vector<std::string>& south, const std::vector<std::string>& north, int stop_at = 14) {
        for (int guard = 0; guard < 80; ++guard) {
            if (g_play.trick_position == 5) {
                finish_trick_pause();
                continue;
            }
            if (g_play.contract_made || g_play.contract_defeated || g_play.trick_number >= stop_at) return;
            const int seat = g_play.seat_on_play;
            ASSERT_TRUE(seat == SOUTH || seat == NORTH) << "the computer left its card unplayed";
            const auto& list = seat == SOUTH ? south : north;
            const int led = g_play.trick_position > 1 ? g_play.trick_suit_led[g_play.trick_number] : 0;
            std::string chosen;
            for (const std::string& c : list) {
                if (owner_of(c) != seat) continue;
                if (led && suit_of(c) != led && g_deal.suit_length[seat][led] > 0) continue;
                chosen = c;
                break;
            }
            ASSERT_FALSE(chosen.empty()) << "no card listed for seat " << seat;
            g_play.selected_suit = suit_of(chosen);
            g_play.selected_rank = rank_of(chosen);
            ASSERT_EQ(play_selected_card(), 1) << chosen;
            pump();
            if (g_defenders.mode == DEFEND_SEARCH) searched = true;
        }
        FAIL() << "the play did not end";
    }
    bool searched = false;  // the defenders searched the tricks for a card of the line played
};

const std::vector<std::string> NORTH_CARDS = {"H5", "S4", "S6", "S8", "DA", "DK", "DQ", "DJ", "C2", "C6", "C7", "C8", "H7"};
const std::vector<std::string> NORTH_DIAMONDS_FIRST = {"H5", "DA", "DK", "DQ", "DJ", "S4", "S6", "S8", "C2", "C6", "C7", "C8", "H7"};

TEST_F(DemoProblem, OpensAsAProblemWithItsIntroductionAndTheLead) {
    EXPECT_EQ(g_document.mode, DOC_PROBLEM);
    EXPECT_EQ(g_contract.tricks_needed, 10);
    EXPECT_EQ(g_contract.trump, SPADES);
    EXPECT_EQ(g_contract.declarer, SOUTH);
    // Opened inside the start book: the commentary is left as it was.
    ASSERT_TRUE(g_book.open);
    EXPECT_EQ(std::string(g_commentary_text()).find("declarer"), std::string::npos);
    EXPECT_GT(g_text_stop_table.last, 3);  // the solution text's card references
    EXPECT_EQ(g_text_stop_table.current, 0);
    // The auction as bid: 1S by South, 2H, 3S, pass, 4S and three passes.
    EXPECT_EQ(g_call_list.count, 8);
    EXPECT_EQ(g_contract.dealer, SOUTH);
    EXPECT_EQ(g_auction.grid.cell[2][4].level, 4);
    EXPECT_EQ(owner_of("HK"), -WEST);  // the opening lead
    EXPECT_EQ(g_play.seat_on_play, NORTH);
    EXPECT_EQ(g_hand_shown[NORTH], -1);
    EXPECT_EQ(g_hand_shown[WEST], 1);
    EXPECT_EQ(g_hand_shown[EAST], 1);
}

TEST_F(DemoProblem, OutsideABookTheIntroductionNamesTheContract) {
    leave_book_mode(false);
    ASSERT_EQ(open_document_path("hands\\STARTER\\DRAW1.P01"), 1);
    const std::string intro(g_commentary_text());
    EXPECT_EQ(intro.rfind("\r\n^-^*BYou are the declarer in 4@S^*B. Try to make your contract.^*N\r\n`#6", 0), 0u)
        << intro;
    pump();
    EXPECT_EQ(owner_of("HK"), -WEST);
}

TEST_F(DemoProblem, DrawingTrumpsFirstIsCorrect) {
    play_out({"HA", "SA", "SK", "SQ", "D5", "D3", "H6", "H3", "CA", "SJ", "ST", "C5", "C4"}, NORTH_CARDS);
    EXPECT_EQ(g_play.contract_made, 1);
    EXPECT_EQ(g_play.status_text, "Correct");
    EXPECT_EQ(g_trick_pause.end_state, -2);
    // Both discards came: South kept no heart.
    EXPECT_EQ(g_deal.suit_length[SOUTH][HEARTS], 0);
    EXPECT_EQ(g_play.ew_tricks, 0);
    // The rating stays until a click, and the computer plays nothing more.
    advance(10000, 400);
    EXPECT_EQ(g_play.status_text, "Correct");
    EXPECT_EQ(g_trick_pause.end_state, -2);
}

// Copies of the demo whose deal or play tree cannot be played out: each is refused with a beep and
// nothing opened; the whole one still opens and plays to its verdict (above).
TEST_F(DemoProblem, CopiesWithDamagedDealsOrWestHandsAreRefused) {
    const std::string whole = read_file("hands/STARTER/DRAW1.P01");
    auto deal_byte = [](int suit, int rank) { return static_cast<std::size_t>(6 + (suit - 1) * 14 + (rank - 2)); };
    auto first_card_of = [&](const std::string& b, int seat) {
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 2; rank <= 14; ++rank)
                if (static_cast<unsigned char>(b[deal_byte(suit, rank)]) == seat + 30) return deal_byte(suit, rank);
        return std::size_t{0};
    };
    constexpr std::size_t ROOT_WEST = 62 + 7;  // the root record's 13 West cards
    struct Case {
        const char* what;
        std::function<void(std::string&)> spoil;
    };
    const Case cases[] = {
        {"South 14 cards, East 12", [&](std::string& b) { b[first_card_of(b, EAST)] = SOUTH + 30; }},
        {"a card owned by nobody", [&](std::string& b) { b[first_card_of(b, SOUTH)] = 30; }},
        {"a card doubly owned by West's hand", [&](std::string& b) { b[ROOT_WEST + 1] = b[ROOT_WEST]; }},
        {"a root West hand of the spade two to ace", [&](std::string& b) {
             for (int rank = 2; rank <= 14; ++rank) b[ROOT_WEST + rank - 2] = static_cast<char>(card_code(SPADES, rank) + 30);
         }},
    };
    for (const Case& c : cases) {
        std::string spoilt = whole;
        c.spoil(spoilt);
        ASSERT_NE(spoilt, whole) << c.what;
        write_file("hands/STARTER/DRAW2.P01", spoilt);
        const int beeps = platform::beep_count();
        EXPECT_EQ(open_document_path("hands\\STARTER\\DRAW2.P01"), 0) << c.what;
        EXPECT_EQ(platform::beep_count(), beeps + 1) << c.what;
        EXPECT_NE(g_document.mode, DOC_PROBLEM) << c.what;
        EXPECT_FALSE(g_defenders.root) << c.what;
    }
}

// A single-deal file whose cards cannot be read opens nothing and says what is wrong with it, in
// the user's language.
TEST_F(DemoProblem, DamagedDealFilesAreRefusedWithAMessage) {
    std::string plain;
    for (int suit = 1; suit <= 4; ++suit) plain += std::string(13, static_cast<char>(suit));
    std::string owner_0 = plain;
    owner_0[7] = 0;
    struct Case {
        const char* what;
        std::string bytes;
        int language;
        const char* says;
    };
    const std::string head("\xC9head", 5);
    const Case cases[] = {
        {"one card of owner 0", head + "\x80xy" + owner_0 + "abc", LANG_ENGLISH, "given to no seat"},
        {"every owner 0", head + "\x80xy" + std::string(52, '\0'), LANG_ENGLISH, "given to no seat"},
        {"cut short", head + "\x80xy" + plain.substr(0, 40), LANG_ENGLISH, "cut short (40 of its 52 cards)"},
        {"no byte 128", head + plain, LANG_ENGLISH, "no byte 128"},
        {"no byte 128, in German", head + plain, LANG_GERMAN, "das Byte 128 vor den Karten fehlt"},
    };
    for (const Case& c : cases) {
        const char* what = c.what;
        boxes.clear();
        g_language = c.language;
        write_file("hands/DEMO/BOARD.DLF", c.bytes);
        open_document_path("hands\\DEMO\\BOARD.DLF");
        g_language = LANG_ENGLISH;
        EXPECT_EQ(g_document.mode, DOC_NONE) << what;
        ASSERT_EQ(boxes.size(), 1u) << what;
        EXPECT_NE(boxes[0].text.find(c.says), std::string::npos) << what << ": " << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("BOARD.DLF"), std::string::npos) << what;
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 2; rank <= 14; ++rank) EXPECT_EQ(g_deal.card_owner[suit][rank], 0) << what;
    }
    boxes.clear();
    write_file("hands/DEMO/BOARD.DLF", head + "\x80xy" + plain + "abc");
    open_document_path("hands\\DEMO\\BOARD.DLF");
    EXPECT_EQ(g_document.mode, DOC_LIN);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(owner_of("SA"), SOUTH);
    EXPECT_EQ(owner_of("C2"), EAST);
}

// The 52 owner bytes all 1 give South every card: the deal opens, and once an auction gives the
// lead to a seat without a card the play has ended instead of waiting for that seat.
TEST_F(DemoProblem, ADealFileGivingSouthEveryCardOpensAndItsPlayEnds) {
    boxes.clear();
    write_file("hands/DEMO/ALL.DLF", std::string("\xC9head\x80xy", 8) + std::string(52, '\x01') + "abc");
    open_document_path("hands\\DEMO\\ALL.DLF");
    pump();
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(g_document.mode, DOC_LIN);
    for (int suit = 1; suit <= 4; ++suit) EXPECT_EQ(g_deal.suit_length[SOUTH][suit], 13);
    // South opens 1S and three passes follow: West would lead, but holds nothing.
    make_calls_from_record("1SPPP");
    pump();
    EXPECT_TRUE(auction_over());
    EXPECT_EQ(g_contract.declarer, SOUTH);
    EXPECT_EQ(g_play.seat_on_play, 0);
    EXPECT_EQ(g_play.turn_seat, 0);
    // Keys and a repaint find nothing to play and nothing waits.
    press_key(platform::KEY_RETURN);
    pump();
    EXPECT_EQ(g_play.trick_number, 1);
    EXPECT_EQ(g_play.trick_position, 1);
}

TEST_F(DemoProblem, CashingTheDiamondsFirstIsIncorrect) {
    play_out({"HA", "D5", "D3", "H6", "SA", "SK", "SQ", "SJ", "ST", "CA", "C5", "C4", "H3"}, NORTH_DIAMONDS_FIRST);
    // West ruffed the third diamond.
    EXPECT_EQ(g_play.trick_winner[4], WEST);
    EXPECT_EQ(g_play_record.entry[4][4].suit, SPADES);
    EXPECT_EQ(g_play.contract_defeated, 1);
    EXPECT_EQ(g_play.status_text, "Incorrect");
    EXPECT_EQ(g_trick_pause.end_state, -2);
}

TEST_F(DemoProblem, TakingBackTheWrongLineLetsTheUserFindTheRightOne) {
    const std::vector<std::string> wrong = {"HA", "D5", "D3", "H6", "SA", "SK", "SQ", "SJ", "ST", "CA", "C5", "C4", "H3"};
    play_out(wrong, NORTH_DIAMONDS_FIRST, 5);
    ASSERT_EQ(g_play.trick_winner[4], WEST);  // the ruff
    ASSERT_EQ(g_play.trick_number, 5);
    // Back, card by card with the computer's cards, to the position after trick 1.
    for (int guard = 0; guard < 20 && g_play.cards_played > 4; ++guard) undo_last_card();
    ASSERT_EQ(g_play.cards_played, 4);
    EXPECT_EQ(g_play.seat_on_play, SOUTH);
    EXPECT_EQ(g_play.ew_tricks, 0);
    EXPECT_EQ(g_play.ns_tricks, 1);
    for (const char* c : {"D4", "D9", "S7", "D2", "D6", "D7"}) EXPECT_GT(owner_of(c), 0) << c;
    // Nodes added along the taken-back line are gone; the defenders use their rules again.
    EXPECT_EQ(g_defenders.mode, DEFEND_RULES);
    EXPECT_EQ(g_defenders.node->play_number, 4);
    EXPECT_LE(g_defenders.node->last_child, 0);
    play_out({"SA", "SK", "SQ", "D5", "D3", "H6", "H3", "CA", "SJ", "ST", "C5", "C4"}, NORTH_CARDS);
    EXPECT_EQ(g_play.status_text, "Correct");
}

}  // namespace

namespace {

// The other problems of the series, each played on its right line and on a wrong one. The lists
// give each hand's cards in the order they are to be played (a card that cannot follow is passed
// over).
struct Line {
    const char* problem;
    const char* what;
    std::vector<std::string> south, north;
    bool made;
};

// The bundled problems, each on its right line and on a wrong one.
std::vector<Line> problem_lines() {
    return {
        {"DRAW1.P01", "draw trumps first",
         {"HA", "SA", "SK", "SQ", "D5", "D3", "H6", "H3", "CA", "SJ", "ST", "C5", "C4"}, NORTH_CARDS, true},
        {"DRAW1.P01", "cash the diamonds first",
         {"HA", "D5", "D3", "H6", "SA", "SK", "SQ", "SJ", "ST", "CA", "C5", "C4", "H3"}, NORTH_DIAMONDS_FIRST, false},

        {"HOLD1.P01", "duck once, then drive out the ace",
         {"S4", "SA", "DK", "DQ", "DJ", "DT", "HA", "HK", "H3", "C7", "C4", "C2", "S5"},
         {"S2", "S3", "D6", "D7", "D8", "D9", "H2", "H5", "HQ", "CA", "CK", "C3", "S8"}, true},
        {"HOLD1.P01", "win the first spade",
         {"SA", "DK", "DQ", "DJ", "DT", "HA", "HK", "H3", "C7", "C4", "C2", "S4", "S5"},
         {"S2", "D6", "D7", "D8", "D9", "H2", "H5", "HQ", "CA", "CK", "C3", "S3", "S8"}, false},
        {"FINES1.P01", "draw trumps and finesse the queen",
         {"CA", "SA", "SK", "SQ", "H4", "H3", "D2", "DA", "D3", "C5", "C2", "SJ", "S4"},
         {"C4", "S5", "S6", "S7", "HQ", "HA", "DK", "D4", "D5", "C6", "C8", "H5", "D6"}, true},
        {"FINES1.P01", "play ace and another heart",
         {"CA", "SA", "SK", "SQ", "H4", "H3", "D2", "DA", "D3", "C5", "C2", "SJ", "S4"},
         {"C4", "S5", "S6", "S7", "HA", "HQ", "DK", "D4", "D5", "C6", "C8", "H5", "D6"}, false},
    };
}

TEST_F(DemoProblem, TheHoldUpAndTheFinesseDecideTheirProblems) {
    for (const Line& l : problem_lines()) {
        if (std::string(l.problem) == "DRAW1.P01") continue;  // played above
        SCOPED_TRACE(std::string(l.problem) + ": " + l.what);
        open_problem(l.problem);
        ASSERT_EQ(g_document.mode, DOC_PROBLEM);
        ASSERT_EQ(g_play.seat_on_play, NORTH) << "West has led";
        searched = false;
        play_out(l.south, l.north);
        // Some of the defenders' cards come from the search.
        EXPECT_TRUE(searched);
        std::string tricks;
        for (int t = 1; t <= 13; ++t) {
            for (int p = 1; p <= 4; ++p)
                tricks += std::string(1, " SHDC"[g_play_record.entry[t][p].suit & 7]) +
                          "  23456789TJQKA"[g_play_record.entry[t][p].rank % 15] + " ";
            tricks += "| ";
        }
        SCOPED_TRACE(tricks);
        EXPECT_EQ(g_play.contract_made, l.made ? 1 : 0);
        EXPECT_EQ(g_play.contract_defeated, l.made ? 0 : 1);
        EXPECT_EQ(g_play.status_text, l.made ? "Correct" : "Incorrect");
    }
}

// Every card the defenders search for on these lines is decided within the search's budget: none
// falls back on a guess.
TEST_F(DemoProblem, TheDefendersSearchEveryCardOfTheProblemsToTheEnd) {
    int searches = 0;
    for (const Line& l : problem_lines()) {
        SCOPED_TRACE(std::string(l.problem) + ": " + l.what);
        open_problem(l.problem);
        ASSERT_EQ(g_document.mode, DOC_PROBLEM);
        searched = false;
        play_out(l.south, l.north);
        EXPECT_EQ(g_defenders.search_runouts, 0);
        searches += searched ? 1 : 0;
        EXPECT_EQ(g_play.contract_made, l.made ? 1 : 0);
    }
    EXPECT_GE(searches, 4) << "the lines must reach the defenders' search";
}

}  // namespace

namespace {

// The record's navigation buttons follow what has been applied and what is stored; entering the
// training contents clears the record-navigation flag and with it the buttons.
TEST_F(DemoProblem, TheRecordNavigationButtonsFollowTheRecord) {
    std::string plain;
    for (int suit = 1; suit <= 4; ++suit) plain += std::string(13, static_cast<char>(suit));
    write_file("hands/DEMO/REC.DLF", std::string("\xC9head\x80xy", 8) + plain + "abc");
    open_document_path("hands\\DEMO\\REC.DLF");
    pump();
    ASSERT_TRUE(g_document.bid_along);
    struct Case {
        int applied, count, next, stored_cards;
        bool back, forward;
    };
    const Case cases[] = {
        {0, 0, 1, 0, false, false}, {0, 3, 1, 0, false, true}, {2, 3, 1, 0, true, true},
        {3, 3, 1, 0, true, false},  {0, 0, 1, 4, false, true}, {0, 0, 5, 4, false, false},
    };
    for (const Case& c : cases) {
        g_call_list.applied = c.applied;
        g_call_list.count = c.count;
        g_played_cards.next = c.next;
        g_played_cards.card[0] = c.stored_cards;
        update_record_nav_buttons();
        const std::string what = std::to_string(c.applied) + "/" + std::to_string(c.count) + " cards " +
                                 std::to_string(c.next) + "/" + std::to_string(c.stored_cards);
        EXPECT_EQ(toolbar_button_enabled(CMD_STEP_BACK), c.back) << what;
        EXPECT_EQ(toolbar_button_enabled(CMD_START_OF_DEAL), c.back) << what;
        EXPECT_EQ(toolbar_button_enabled(CMD_STEP_FORWARD), c.forward) << what;
        EXPECT_EQ(toolbar_button_enabled(CMD_GO_TO_END), c.forward) << what;
    }
    g_call_list.applied = 1;
    g_call_list.count = 3;
    enter_training_contents();
    EXPECT_FALSE(g_document.bid_along);
    for (unsigned command : {CMD_START_OF_DEAL, CMD_STEP_BACK, CMD_STEP_FORWARD, CMD_GO_TO_END})
        EXPECT_FALSE(toolbar_button_enabled(command)) << command;
}

}  // namespace
