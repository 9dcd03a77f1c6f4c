/*
 * Sends keys to the deal window and checks where the card cursor goes, which cards leave a hand
 * and what a pause or a decided problem does to a key. The fixture starts the program and then
 * writes a problem straight into the global deal, contract and play state, so no file is read for
 * it. HandEntry keeps that deal but switches the program to entering cards. Most tests call
 * dispatch_keydown directly through press(); the last one queues its messages and pumps the loop,
 * since it is about what happens to a key on the way there.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/document_state.h"
#include "engine/play_state.h"
#include "engine/book_state.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "shell/commands.h"
#include "shell/keyboard.h"
#include "base/user_profile.h"
#include "support/movie_support.h"
#include "table/deal_window.h"
#include "lessons/answer_button.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"

using namespace platform;

namespace {

// South's and North's hands of a problem, South to lead, the hands' suits shown spades, hearts,
// clubs, diamonds.
class CardCursor : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        g_book.open = false;
        g_navigation.restoring_position = false;
        g_document.mode = DOC_PROBLEM;
        // South: S A73 H KQ5 D K42 C AJ94; North: S 84 H A73 D QJT95 C K62; the rest West and East.
        deal(1, "SA73HKQ5DK42CAJ94");
        deal(3, "S84HA73DQJT95CK62");
        // Gives out the cards with owner 0, so it must follow both deal() calls. Odd ranks go to
        // West (2), even ranks to East (4).
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 2; rank <= 14; ++rank)
                if (g_deal.card_owner[suit][rank] == 0) g_deal.card_owner[suit][rank] = rank % 2 ? 2 : 4;
        // The suit lengths are derived from the owners, so they are counted once all 52 cards are
        // dealt.
        recount_suit_lengths(1, 4, 1, 4);
        g_contract.declarer = 1;
        g_contract.dummy = 3;
        g_contract.tricks_needed = 9;
        g_auction.pass_count = 3;
        for (int seat = 1; seat <= 4; ++seat) {
            // Slot 0 is unused. Clubs are suit 4 and diamonds suit 3, so the third slot holds
            // clubs and the fourth diamonds.
            const int order[5] = {0, 1, 2, 4, 3};
            for (int slot = 1; slot <= 4; ++slot) g_suit_order.suit[seat][slot] = order[slot];
        }
        // -1 marks a hand that lies face up and 1 one that is face down.
        g_hand_shown[1] = g_hand_shown[3] = -1;
        g_hand_shown[2] = g_hand_shown[4] = 1;
        g_display_options.pictures_of_cards = 1;
        on_play(1, 1, 3);
    }
    // A card's place in the string is its rank: '2' is at 2, 'T' at 10 and 'A' at 14. The hand may
    // hold only suit letters and characters from that string.
    void deal(int seat, const std::string& hand) {
        int suit = 1;
        for (char c : hand) {
            if (c == 'S') suit = 1;
            else if (c == 'H') suit = 2;
            else if (c == 'D') suit = 3;
            else if (c == 'C') suit = 4;
            else g_deal.card_owner[suit][std::string(" 123456789TJQKA").find(c)] = seat;
        }
    }
    // Puts a seat on play with its cursor on a card. Rank 15, one above the ace, means that no
    // card is selected.
    void on_play(int seat, int suit, int rank) {
        g_play.seat_on_play = seat;
        g_play.turn_seat = seat;
        g_play.selected_suit = suit;
        g_play.selected_rank = rank;
    }
    void press(unsigned key) { dispatch_keydown(g_deal_window, key); }
    std::pair<int, int> cursor() const { return {g_play.selected_suit, g_play.selected_rank}; }
};

// In South's row the cursor runs through the suits as drawn and wraps: Left from the spade ace
// reaches the last suit, diamonds, at its two. Without pictures the suits go by number, so Down
// from hearts (2) lands on diamonds (3) and not on clubs. In the dummy a change of suit lands on
// the lowest card, as from spades to the three of hearts.
TEST_F(CardCursor, TheCursorKeysMoveAsTheHandIsDrawn) {
    struct Case {
        const char* what;
        int seat, suit, rank;  // the cursor before
        bool follow;           // a trick led in spades is in progress
        bool pictures;
        unsigned key;
        int to_suit, to_rank;
    } cases[] = {
        {"Right from the lowest spade: the next suit's highest card", 1, 1, 3, false, true, KEY_RIGHT, 2, 13},
        {"Right while following suit wraps within the suit", 1, 1, 3, true, true, KEY_RIGHT, 1, 14},
        {"Left from the ace: the previous suit in the hand's order", 1, 1, 14, false, true, KEY_LEFT, 3, 2},
        {"Left while following wraps to the lowest", 1, 1, 14, true, true, KEY_LEFT, 1, 3},
        {"Right steps down through the suit", 1, 2, 13, false, true, KEY_RIGHT, 2, 12},
        {"Right from no card selects the highest", 1, 4, 15, false, true, KEY_RIGHT, 4, 14},
        {"Right from the lowest club: diamonds come after clubs here", 1, 4, 4, false, true, KEY_RIGHT, 3, 13},
        {"Up does nothing to a hand in one row", 1, 2, 12, false, true, KEY_UP, 2, 12},
        {"Without pictures Up is the suit before, at its lowest", 1, 2, 12, false, false, KEY_UP, 1, 3},
        {"Without pictures Down is the next suit, spades to clubs", 1, 2, 12, false, false, KEY_DOWN, 3, 2},
        {"Without pictures Right wraps within the suit", 1, 2, 5, false, false, KEY_RIGHT, 2, 13},
        {"Without pictures following suit keeps the suit", 1, 1, 3, true, false, KEY_DOWN, 1, 3},
        {"The dummy: Down is the next lower card", 3, 1, 8, false, true, KEY_DOWN, 1, 4},
        {"The dummy: Up is the next higher card", 3, 1, 4, false, true, KEY_UP, 1, 8},
        {"The dummy: Right is the next suit in its order", 3, 1, 8, false, true, KEY_RIGHT, 2, 3},
        {"The dummy: Left is the suit before", 3, 2, 3, false, true, KEY_LEFT, 1, 4},
        {"Home selects the highest card without playing it", 1, 3, 2, false, true, KEY_HOME, 3, 13},
        {"End selects the lowest card", 1, 4, 14, false, true, KEY_END, 4, 4},
    };
    for (const Case& c : cases) {
        g_display_options.pictures_of_cards = c.pictures ? 1 : -1;
        // Position 2 with spades led makes the seat follow suit; position 1 with no suit led puts
        // it on lead.
        g_play.trick_position = c.follow ? 2 : 1;
        g_play.trick_suit_led[1] = c.follow ? 1 : 0;
        on_play(c.seat, c.suit, c.rank);
        press(c.key);
        EXPECT_EQ(cursor(), std::make_pair(c.to_suit, c.to_rank)) << c.what;
        EXPECT_EQ(g_play.cards_played, 0) << c.what;
    }
}

TEST_F(CardCursor, ReturnWithNoCardSelectedPlaysTheLowest) {
    // South's hearts are K, Q and 5. A played card gets the owner -1, which differs from 0, a card
    // dealt to nobody.
    on_play(1, 2, 15);
    press(KEY_RETURN);
    EXPECT_EQ(g_deal.card_owner[2][5], -1) << "the five of hearts is played";
    EXPECT_EQ(g_deal.card_owner[2][12], 1);
}

TEST_F(CardCursor, ReturnPlaysTheSelectedCardAndBackspaceTheHighest) {
    on_play(1, 4, 11);
    press(KEY_RETURN);
    EXPECT_EQ(g_deal.card_owner[4][11], -1);
    reset_card_play();
    // The cursor gives only the suit here: it stands on the two, yet Backspace plays the king.
    on_play(1, 3, 2);
    press(KEY_BACK);
    EXPECT_EQ(g_deal.card_owner[3][13], -1) << "the king of diamonds";
    EXPECT_EQ(g_deal.card_owner[3][2], 1);
}

TEST_F(CardCursor, AFaceDownSeatOnPlayIsInert) {
    // Return with no card selected plays one for South, as tested above; for West, whose hand is
    // face down, it must do nothing.
    on_play(2, 1, 15);
    g_play.trick_position = 1;
    for (unsigned key : {KEY_RIGHT, KEY_LEFT, KEY_HOME, KEY_RETURN, KEY_BACK}) {
        press(key);
        EXPECT_EQ(cursor(), std::make_pair(1, 15)) << key;
    }
    EXPECT_EQ(g_play.cards_played, 0);
}

TEST_F(CardCursor, ADecidedProblemTakesNoCursorKeysButEscStillGivesTheVerdict) {
    g_play.contract_made = 1;
    press(KEY_RIGHT);
    EXPECT_EQ(cursor(), std::make_pair(1, 3));
    // Undecided again, and with the status text emptied, so that a text found after Escape comes
    // from that key.
    g_play.contract_made = 0;
    g_play.status_text.clear();
    press(KEY_ESCAPE);
    EXPECT_FALSE(g_play.status_text.empty()) << "the verdict is shown";
    EXPECT_EQ(g_play.selected_rank, 15) << "the cursor is unmarked";
}

TEST_F(CardCursor, AKeyDuringATrickPauseEndsThePauseFirst) {
    // A pause is the counter and the timer together, so both are set and both must be gone
    // afterwards.
    g_trick_pause.counter = 3;
    set_timer(g_deal_window, TIMER_TRICK_PAUSE, 400);
    press(KEY_RIGHT);
    EXPECT_EQ(g_trick_pause.counter, 0);
    EXPECT_FALSE(timer_running(g_deal_window, TIMER_TRICK_PAUSE));
    EXPECT_EQ(cursor(), std::make_pair(2, 13)) << "and the key is then handled";
}

// A blank deal entered card by card.
class HandEntry : public CardCursor {
protected:
    // The base fixture's cards stay dealt, which gives the delete test something to remove.
    void SetUp() override {
        CardCursor::SetUp();
        g_document.mode = DOC_LIN;
        g_document.bid_along = false;
        g_commands.blank_deal_entry = true;
        g_play.trick_position = 1;
        g_auction.pass_count = -1;
    }
};

TEST_F(HandEntry, TabGoesToTheNextSeatAndReturnToTheNextSuit) {
    on_play(4, 1, 15);
    press(KEY_TAB);
    EXPECT_EQ(g_play.seat_on_play, 1) << "East wraps to South";
    EXPECT_EQ(g_play.selected_rank, 15);
    // Return takes the suits by number and not as drawn: clubs are suit 4, so the next seat
    // follows, although South's row still shows diamonds after them.
    on_play(1, 4, 15);
    press(KEY_RETURN);
    EXPECT_EQ(g_play.seat_on_play, 2) << "after clubs the next seat's spades";
    EXPECT_EQ(g_play.selected_suit, 1);
    EXPECT_EQ(g_play.cards_played, 0) << "nothing is played";
}

// Hearts start as K, Q and 5. Delete removes the king under the cursor, leaving a length of 2;
// Backspace with the cursor on the five removes the queen, the next higher card still held,
// leaving 1. Right then moves to clubs, the suit drawn after hearts.
TEST_F(HandEntry, DeleteAndBackspaceTakeCardsOutOfTheHand) {
    on_play(1, 2, 13);
    press(KEY_DELETE);
    EXPECT_EQ(g_deal.card_owner[2][13], 0) << "dealt to nobody";
    EXPECT_EQ(cursor(), std::make_pair(2, 12)) << "the next lower card";
    EXPECT_EQ(g_deal.suit_length[1][2], 2);
    EXPECT_TRUE(g_document.changed);
    on_play(1, 2, 5);
    press(KEY_BACK);
    EXPECT_EQ(g_deal.card_owner[2][12], 0) << "the card above the cursor";
    EXPECT_EQ(g_deal.suit_length[1][2], 1);
    press(KEY_RIGHT);
    EXPECT_EQ(cursor(), std::make_pair(4, 15)) << "past the two the next suit, and entry selects no card";
}

// Keys through the program's own loop.
TEST_F(CardCursor, TabIsTheProgramsAndAltWithTheAnswerLetterIsThatLetter) {
    g_document.mode = DOC_LIN;
    g_commands.blank_deal_entry = true;
    on_play(1, 1, 15);
    Message tab;
    tab.window = g_deal_window;
    tab.id = MSG_KEYDOWN;
    tab.wparam = KEY_TAB;
    tab.char_code = '\t';
    queue_input(tab);
    pump();
    EXPECT_EQ(g_play.seat_on_play, 2);
    g_commands.blank_deal_entry = false;
    g_document.mode = DOC_LIN;
    // The page stops at aq with a button labelled Go, whose first letter is the accelerator. Only
    // the answer lets " gone" through, and the label itself never joins the commentary.
    load_movie("nt|Ready?|aq|Go|at| gone|pg||");
    movie_run_page(1);
    ASSERT_EQ(answer_button_accelerator(), 'G');
    Message alt;
    alt.window = g_deal_window;
    alt.id = MSG_SYSKEYDOWN;
    alt.wparam = 'G';
    alt.alt = true;
    queue_input(alt);
    pump();
    EXPECT_EQ(commentary(), "Ready? gone");
}

}  // namespace
