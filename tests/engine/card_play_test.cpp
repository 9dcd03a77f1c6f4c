/*
 * Checks the play of cards from the single card up to the finished deal: who wins a trick, what
 * the play record keeps, what taking back restores, and when a contract counts as made or
 * defeated. The tests put cards and contract straight into the global state, play through the
 * fixture's helpers and read the same globals afterwards. A completed trick stays on the table at
 * position 5 until it is settled or gathered, and only then can the next one be led. The
 * EngineTest and ProblemPlay cases make that step by direct calls, while the TablePlay cases need
 * a deal window, because there a timer makes it.
 */
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/play_texts.h"
#include "engine_fixture.h"
#include "platform/event_loop.h"
#include "base/language.h"
#include "base/user_profile.h"
#include "table/deal_window.h"

namespace {

// Starts the play of the current deal with the given leader and trump.
void start_play(int leader, int trump, int tricks_needed = 0) {
    // Trick counts and the made and defeated flags are left alone here, so a test that wants
    // tricks already won sets them itself.
    g_contract.trump = trump;
    g_contract.tricks_needed = tricks_needed;
    g_play.trick_number = 1;
    g_play.trick_position = 1;
    g_play.seat_on_play = leader;
    g_play.turn_seat = leader;
}

// One card per seat is enough for a case, since each hand holds just the card it plays. A trump of
// 0 and a trump of 5 both mean notrump.
struct TrickCase {
    const char* name;
    int trump;
    const char* cards[4];  // West, North, East, South
    int winner;
};

class TrickWinner : public EngineTest, public ::testing::WithParamInterface<TrickCase> {};

TEST_P(TrickWinner, FollowsTrumpsAndSuitLed) {
    const TrickCase& c = GetParam();
    const int order[4] = {WEST, NORTH, EAST, SOUTH};
    for (int i = 0; i < 4; ++i) give_cards(order[i], c.cards[i]);
    start_play(WEST, c.trump);
    // West leads and the turn goes round in the order of the array, so the four cards need no seat
    // of their own.
    for (const char* card : c.cards) ASSERT_EQ(play(card), 1) << card;
    // Position 5 means four cards are down but not yet gathered. The winner is already on play and
    // the trick already counted, although trick_number has not moved on.
    EXPECT_EQ(g_play.trick_position, 5);
    EXPECT_EQ(g_play.trick_winner[1], c.winner);
    EXPECT_EQ(g_play.seat_on_play, c.winner);
    EXPECT_EQ(g_play.turn_seat, c.winner);
    bool ns = c.winner == NORTH || c.winner == SOUTH;
    EXPECT_EQ(g_play.ns_tricks, ns ? 1 : 0);
    EXPECT_EQ(g_play.ew_tricks, ns ? 0 : 1);
}

// In UnderruffLoses West leads S2, North ruffs with H9, East's H3 is a lower trump and South's SA
// is no trump at all, so North wins. DiscardNeverWins has nobody following or ruffing high: DA is
// neither a club nor a spade, and C4 is the best club.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrickWinner,
    ::testing::Values(TrickCase{"RuffBeatsSuitLed", HEARTS, {"S2", "H3", "SK", "SA"}, NORTH},
                      TrickCase{"NotrumpZeroKeepsSuitLed", 0, {"S2", "H3", "SK", "SA"}, SOUTH},
                      TrickCase{"NotrumpFiveKeepsSuitLed", 5, {"S2", "H3", "SK", "SA"}, SOUTH},
                      TrickCase{"HigherTrumpWins", HEARTS, {"S2", "H3", "H9", "SA"}, EAST},
                      TrickCase{"UnderruffLoses", HEARTS, {"S2", "H9", "H3", "SA"}, NORTH},
                      TrickCase{"DiscardNeverWins", SPADES, {"C2", "DA", "C3", "C4"}, SOUTH},
                      TrickCase{"TrumpLedHighestTrump", HEARTS, {"H2", "H5", "SA", "H4"}, NORTH},
                      TrickCase{"LeaderKeepsIt", CLUBS, {"DA", "D2", "D3", "D4"}, WEST}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, VoidRecordHoldsPlayNumberAndIsClearedByTakingBack) {
    // Trick 2, position 3 is play number 7: East shows out of clubs there.
    give_cards(WEST, "SA C2");
    // The play number counts four cards for each earlier trick plus the position in this one: (2 -
    // 1) * 4 + 3 = 7.
    give_cards(NORTH, "S2 C3");
    give_cards(EAST, "S3 H5");
    give_cards(SOUTH, "S4 C4");
    start_play(WEST, 0);
    for (const char* card : {"SA", "S2", "S3", "S4"}) ASSERT_EQ(play(card), 1);
    // The first trick has to be cleared from the table before West can lead C2 to the second.
    settle_complete_trick();
    ASSERT_EQ(g_play.seat_on_play, WEST);
    for (const char* card : {"C2", "C3", "H5"}) ASSERT_EQ(play(card), 1);
    EXPECT_EQ(g_play.void_shown[EAST][CLUBS], 7);
    // North followed with C3, and 0 means that no void has been shown.
    EXPECT_EQ(g_play.void_shown[NORTH][CLUBS], 0);
    undo_last_card();
    EXPECT_EQ(g_play.void_shown[EAST][CLUBS], 0);
    EXPECT_EQ(owner("H5"), EAST);
    EXPECT_EQ(g_deal.suit_length[EAST][HEARTS], 1);
    // Taking back leaves the returned card selected and its owner on play, so the same card could
    // be played again straight away.
    EXPECT_EQ(g_play.seat_on_play, EAST);
    EXPECT_EQ(g_play.selected_suit, HEARTS);
    EXPECT_EQ(g_play.selected_rank, 5);
    // A win_seat of -1 marks an entry whose card has not been played, so the undone position must
    // show it again.
    EXPECT_EQ(g_play_record.entry[2][3].win_seat, -1);
}

TEST_F(EngineTest, PlayedCardGoesNegativeAndLengthsFollow) {
    deal_standard();
    start_play(WEST, 0);
    ASSERT_EQ(play("SJ"), 1);
    // The sign tells played from held while the number still names the seat, which is how taking
    // back knows whose hand the card returns to.
    EXPECT_EQ(owner("SJ"), -WEST);
    // suit_length counts the cards still held and drops from 4 to 3; dealt_suit_length keeps the 4
    // of the original hand.
    EXPECT_EQ(g_deal.suit_length[WEST][SPADES], 3);
    EXPECT_EQ(g_deal.dealt_suit_length[WEST][SPADES], 4);
    EXPECT_EQ(g_play.card_announcement, card_code(SPADES, 11) + 100);
    EXPECT_EQ(g_play.seat_on_play, NORTH);
    EXPECT_EQ(g_play_record.entry[1][1].seat, WEST);
    // The next entry gets its seat as soon as the turn passes to it, before any card is there,
    // hence the -1 for the winner.
    EXPECT_EQ(g_play_record.entry[1][2].seat, NORTH);
    EXPECT_EQ(g_play_record.entry[1][2].win_seat, -1);
    EXPECT_EQ(g_play.trick_suit_led[1], SPADES);
    EXPECT_EQ(g_play.trick_leader[1], WEST);
    undo_last_card();
    EXPECT_EQ(owner("SJ"), WEST);
    EXPECT_EQ(g_deal.suit_length[WEST][SPADES], 4);
    EXPECT_FALSE(card_has_been_played());
}

// Everything a refused card must leave alone.
std::string play_snapshot() {
    // The deal, the play record and the list of played cards are compared byte by byte, so even a
    // change to a single field shows up. From g_play only the numbers listed below are taken, so a
    // new field that a refusal must not touch has to be added to that list.
    std::string s(reinterpret_cast<const char*>(&g_deal), sizeof g_deal);
    s.append(reinterpret_cast<const char*>(&g_play_record), sizeof g_play_record);
    s.append(reinterpret_cast<const char*>(&g_played_cards), sizeof g_played_cards);
    for (int v : {g_play.trick_number, g_play.trick_position, g_play.seat_on_play, g_play.turn_seat, g_play.ns_tricks,
                  g_play.ew_tricks, g_play.cards_played, g_trick_pause.counter})
        s += std::to_string(v) + ",";
    return s;
}

TEST_F(EngineTest, CardNobodyHoldsIsRefusedWithABeep) {
    deal_standard();
    start_play(WEST, 0);
    ASSERT_EQ(play("SJ"), 1);
    // SJ is a real card that has already been played, and "--" names no card at all. Both must be
    // refused in the same way.
    for (const char* card : {"SJ", "--"}) {
        std::string before = play_snapshot();
        int beeps = platform::beep_count();
        EXPECT_EQ(play(card), 0) << card;
        EXPECT_EQ(platform::beep_count(), beeps + 1);
        EXPECT_EQ(play_snapshot(), before) << card;
    }
    // A card dealt to nobody.
    g_deal.card_owner[HEARTS][2] = 0;
    // The owner was changed by hand, so the suit lengths are counted again to agree with it before
    // the snapshot is taken.
    recount_suit_lengths(1, 4, 1, 4);
    std::string before = play_snapshot();
    EXPECT_EQ(play("H2"), 0);
    EXPECT_EQ(play_snapshot(), before);
}

// Plays the whole standard deal: South wins every trick after the first lead.
const char* const FULL_PLAY[52] = {
    "SJ", "S5", "S2", "SA", "SK", "ST", "S6", "S3", "SQ", "S9", "S7", "S4", "HA", "HJ", "H5", "H2", "HK", "HT",
    "H6", "H3", "HQ", "H9", "H7", "H4", "DA", "DJ", "D5", "D2", "DK", "DT", "D6", "D3", "DQ", "D9", "D7", "D4",
    "CA", "CT", "C6", "C2", "CK", "C9", "C7", "C3", "CQ", "C8", "H8", "C4", "CJ", "S8", "D8", "C5"};

TEST_F(EngineTest, NoCardAfterTheLastTrickAndTakingBackFromTheEnd) {
    deal_standard();
    start_play(WEST, 0, 13);
    for (const char* card : FULL_PLAY) ASSERT_EQ(play(card), 1) << card;
    EXPECT_EQ(g_play.trick_number, 13);
    EXPECT_EQ(g_play.trick_position, 5);
    // With all 52 cards down nobody is on turn, which is shown by seat 0.
    EXPECT_EQ(g_play.turn_seat, 0);
    EXPECT_EQ(g_play.ns_tricks, 13);
    EXPECT_EQ(g_play.contract_made, 1);
    // A card put back by hand is still refused: there is no trick left to play it to.
    g_deal.card_owner[CLUBS][5] = EAST;
    int beeps = platform::beep_count();
    EXPECT_EQ(play("C5"), 0);
    EXPECT_EQ(platform::beep_count(), beeps + 1);
    // C5 was East's last card, so it is marked as played again; the taking back below relies on
    // that negative owner.
    g_deal.card_owner[CLUBS][5] = -EAST;
    settle_complete_trick();
    // Settling the thirteenth trick moves the number to 14, a trick that does not exist, and a
    // card must be refused there too.
    EXPECT_EQ(g_play.trick_number, 14);
    EXPECT_EQ(g_play.cards_played, 52);
    EXPECT_EQ(play("C5"), 0);
    undo_last_card();
    // Taking back from trick 14 has to step into trick 13, lift its fourth card and withdraw the
    // trick from its winner: 13 tricks become 12 and 52 cards become 51.
    EXPECT_EQ(g_play.trick_number, 13);
    EXPECT_EQ(g_play.trick_position, 4);
    EXPECT_EQ(owner("C5"), EAST);
    EXPECT_EQ(g_play.ns_tricks, 12);
    EXPECT_EQ(g_play.cards_played, 51);
}

TEST_F(EngineTest, RecordingNeverWritesPastTheLastCard) {
    deal_standard();
    start_play(WEST, 0);
    g_played_cards.recording = true;
    // Slot 52 is the last one in the list. Recording there fills it and sets the count in card[0]
    // to 52, but next must stay at 52 instead of moving to 53.
    g_played_cards.next = 52;
    ASSERT_EQ(play("SJ"), 1);
    EXPECT_EQ(g_played_cards.card[52], card_code(SPADES, 11));
    EXPECT_EQ(g_played_cards.card[0], 52);
    EXPECT_EQ(g_played_cards.next, 52);  // the field after the list is untouched
    // A recorded card equal to the stored one follows the stored line.
    g_played_cards.recording = true;
    g_played_cards.next = 2;
    // S5 is what North plays next, so the card matches slot 2. Recording then switches itself off
    // and the S2 stored behind it survives.
    g_played_cards.card[2] = card_code(SPADES, 5);
    g_played_cards.card[3] = card_code(SPADES, 2);
    ASSERT_EQ(play("S5"), 1);
    EXPECT_FALSE(g_played_cards.recording);
    EXPECT_EQ(g_played_cards.card[3], card_code(SPADES, 2));
}

TEST_F(EngineTest, StoredLineIsCutByADifferentCard) {
    deal_standard();
    start_play(WEST, 0);
    // card[0] holds the number of stored cards, and the cards themselves begin at index 1.
    g_played_cards.card[0] = 3;
    g_played_cards.card[1] = card_code(SPADES, 10);
    g_played_cards.card[2] = card_code(SPADES, 5);
    g_played_cards.card[3] = card_code(SPADES, 2);
    g_played_cards.recording = true;
    g_played_cards.next = 1;
    // Any value other than -1 serves here, to show that a claim belonging to the old line is
    // dropped together with it.
    g_play.tricks_claimed = 9;
    ASSERT_EQ(play("SJ"), 1);
    // The stored line began with ST and SJ was played, so the old cards no longer follow. The line
    // shrinks from three cards to the one just played, and the slot after it is zeroed.
    EXPECT_EQ(g_played_cards.card[0], 1);
    EXPECT_EQ(g_played_cards.card[1], card_code(SPADES, 11));
    EXPECT_EQ(g_played_cards.card[2], 0);
    EXPECT_EQ(g_play.tricks_claimed, -1);
}

TEST_F(EngineTest, PlayableSuitFollowsTheLeadElseStartsAtTheLastSuit) {
    give_cards(WEST, "H2");
    give_cards(NORTH, "S5 H9 D3");
    give_cards(EAST, "D4 C4");
    start_play(WEST, 0);
    g_document.mode = DOC_PROBLEM;
    ASSERT_EQ(play("H2"), 1);
    EXPECT_EQ(g_play.selected_suit, HEARTS);  // North follows
    ASSERT_EQ(play("H9"), 1);
    // East holds D4 and C4 and cannot follow to the heart, so the suit he last used decides where
    // the selection starts.
    g_play.seat_last_suit[EAST] = CLUBS;
    select_playable_suit();
    EXPECT_EQ(g_play.selected_suit, CLUBS);  // East is void: his last suit
    g_play.seat_last_suit[EAST] = HEARTS;
    select_playable_suit();
    EXPECT_EQ(g_play.selected_suit, DIAMONDS);  // none of hearts: the next suit he holds
    // The hands and the turn are unchanged. The mode alone makes the selection 0, and setting
    // play_flow brings back the diamonds of the earlier call.
    g_document.mode = DOC_LIN;
    select_playable_suit();
    EXPECT_EQ(g_play.selected_suit, 0);  // a record outside free play selects nothing
    g_movie_table.play_flow = 1;
    select_playable_suit();
    EXPECT_EQ(g_play.selected_suit, DIAMONDS);
}

// A problem: South declares 4 hearts; West and East are the computer's, face down.
class ProblemPlay : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        deal_standard();
        g_document.mode = DOC_PROBLEM;
        g_contract.declarer = SOUTH;
        g_contract.dummy = NORTH;
        // -1 is a hand lying face up and 1 a hand lying face down. The user plays both North and
        // South.
        g_hand_shown[SOUTH] = g_hand_shown[NORTH] = -1;
        g_hand_shown[WEST] = g_hand_shown[EAST] = 1;
        start_play(WEST, HEARTS, 10);
    }
};

TEST_F(ProblemPlay, TenthTrickMakesTheContractAndTheVerdictFollowsTheGathering) {
    // Nine tricks are already in, so the first trick played here is the tenth of the ten needed.
    g_play.ns_tricks = 9;
    // The line fixes which cards the computer plays for West and East. The user's cards in it
    // still have to be played by the test.
    set_play_line({"SJ", "S5", "S2", "SA"});
    continue_computer_play();  // West leads
    ASSERT_EQ(owner("SJ"), -WEST);
    ASSERT_EQ(play("S5"), 1);  // East answers at once
    ASSERT_EQ(owner("S2"), -EAST);
    ASSERT_EQ(play("SA"), 1);
    // The contract is decided as soon as the fourth card falls, but the status text still reports
    // the trick. The verdict replaces it only when the trick is gathered.
    EXPECT_EQ(g_play.contract_made, 1);
    EXPECT_EQ(g_play.status_text, "South wins trick 1.");
    EXPECT_EQ(gather_trick(), 0);
    EXPECT_EQ(g_play.status_text, "Correct");
    EXPECT_EQ(g_play.trick_number, 2);
    EXPECT_EQ(g_play.trick_leader[2], SOUTH);
}

TEST_F(ProblemPlay, FourthDefenceTrickDefeatsIt) {
    // Ten tricks needed leave the defence three of the thirteen, so a fourth one, 3 + 1, defeats
    // the contract.
    g_play.ew_tricks = 3;
    g_language = LANG_GERMAN;
    // South has no small spade: give him one to lose the trick with.
    give_cards(SOUTH, "S8");
    set_play_line({"SJ", "S5", "S2", "S8"});
    continue_computer_play();
    ASSERT_EQ(play("S5"), 1);
    ASSERT_EQ(play("S8"), 1);
    EXPECT_EQ(g_play.trick_winner[1], WEST);
    EXPECT_EQ(g_play.contract_defeated, 1);
    gather_trick();
    EXPECT_EQ(g_play.status_text, "Falsch");
}

// A deal can only lose cards through a fault; a seat on play with none ends the play, decided by the
// tricks taken, instead of waiting for a card that never comes.
TEST_F(ProblemPlay, ASeatOnPlayWithNoCardEndsThePlayWithItsVerdict) {
    // Owner 0 takes the cards out of the deal altogether, so West is still on lead but holds
    // nothing.
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank)
            if (g_deal.card_owner[suit][rank] == WEST) g_deal.card_owner[suit][rank] = 0;
    // Four tricks are short of the ten needed, so the play ends as defeated.
    g_play.ns_tricks = 4;
    continue_computer_play();  // West on lead, nothing to lead
    EXPECT_EQ(g_play.contract_defeated, 1);
    EXPECT_EQ(g_play.status_text, "Incorrect");

    // The same for the user's seat: North, next after West's lead, holds nothing.
    SetUp();
    // The fresh SetUp() has dealt the cards again, which gives West back the SJ he is to lead;
    // this time North is emptied.
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank)
            if (g_deal.card_owner[suit][rank] == NORTH) g_deal.card_owner[suit][rank] = 0;
    g_play.ns_tricks = 10;
    set_play_line({"SJ"});
    // This one call plays West's lead, finds North without a card and ends the play. The ten
    // tricks already taken make the verdict "Correct".
    continue_computer_play();
    ASSERT_EQ(owner("SJ"), -WEST);
    EXPECT_EQ(g_play.contract_made, 1);
    EXPECT_EQ(g_play.status_text, "Correct");
}

TEST_F(ProblemPlay, VerdictWordsInEveryLanguage) {
    struct Row {
        int language;
        const char* defeated;
        const char* made;
        const char* other;
    };
    // The accented letters are written as single bytes, \xe8 and \xe4, because the texts are
    // compared byte by byte and a two-byte UTF-8 letter would not match.
    const Row rows[] = {{1, "Ukorrekt", "Correct", "Afbrudt"},     {2, "Fout", "Correct", "Onvolledig"},
                        {3, "Incorrect", "Correct", "Incomplete"}, {4, "Incorrecte", "Correct", "Incompl\xe8te"},
                        {5, "Falsch", "Richtig", "Unvollst\xe4ndig"}, {6, "Non corretta", "Bene!", "Non giocata"},
                        {7, "Incorrecto", "Correct", "Incompleto"}, {8, "Ukorrekt", "Correct", "Ufullstendig"},
                        {9, "Felaktigt spelat", "Correct", "Oavslutad"}, {10, "Incorrect", "Correct", "Incomplete"},
                        {12, "Incorrect", "Correct", "Incomplete"}};
    for (const Row& r : rows) {
        g_language = r.language;
        // Both flags are 0 at the start of a row, since the row before cleared them. Each row then
        // tries defeated alone, made alone and neither, the last giving the word for an unfinished
        // play.
        g_play.contract_defeated = 1;
        show_problem_verdict();
        EXPECT_EQ(g_play.status_text, r.defeated) << r.language;
        g_play.contract_defeated = 0;
        g_play.contract_made = 1;
        show_problem_verdict();
        EXPECT_EQ(g_play.status_text, r.made) << r.language;
        g_play.contract_made = 0;
        show_problem_verdict();
        EXPECT_EQ(g_play.status_text, r.other) << r.language;
    }
}

TEST_F(EngineTest, TrickLinesInEveryLanguage) {
    // Languages count from 1, so index 0 only fills the gap. The French accent is written in octal
    // because a hex escape would also swallow the e that follows it. The seat name is passed in
    // and appears unchanged in every language.
    const char* expected[11] = {"",
                                "South tager stik 4",
                                "South wint slag 4",
                                "South wins trick 4.",
                                "South fait lev\351e 4",
                                "South gewinnt Stich 4",
                                "South vince la presa 4",
                                "South gana la baza 4",
                                "South vinner stikk 4.",
                                "South vinner stick 4",
                                "South wins trick 4."};
    for (int language = 1; language <= 10; ++language)
        EXPECT_EQ(trick_line(language, "South", 4), expected[language]) << language;
}

// The two orders place the user's last card third in trick 2 with a computer card after it, once
// in North's hand and once in South's.
struct TakeBackCase {
    const char* name;
    int trick_one_winner;
    const char* trick_two[4];   // in playing order
    const char* taken_back[2];  // expected, last first
};

class TakeBack : public ProblemPlay, public ::testing::WithParamInterface<TakeBackCase> {};

// Taking back must not stop at the computer's card. In the first case trick 2 runs SK, ST, S6, S3:
// East's S3 comes back first, then North's S6, and there it stops, because S6 is a card the user
// chose.
TEST_P(TakeBack, StopsAtTheUsersLastCard) {
    const TakeBackCase& c = GetParam();
    // Trick 1 is won by the seat that leads trick 2.
    std::vector<const char*> line;
    if (c.trick_one_winner == SOUTH) {
        line = {"SJ", "S5", "S2", "SA"};
    } else {
        // SK moves from South to North so that North can beat West's SJ and lead the second trick.
        give_cards(NORTH, "SK");
        line = {"SJ", "SK", "S2", "SQ"};
    }
    line.insert(line.end(), std::begin(c.trick_two), std::end(c.trick_two));
    set_play_line({line[0], line[1], line[2], line[3], line[4], line[5], line[6], line[7]});
    continue_computer_play();
    // The loop starts at 1 because West's lead, line[0], has already been played by the computer.
    for (int i = 1; i < 8; ++i) {
        // Index 4 is the lead to trick 2, so the finished first trick has to be settled before it.
        if (i == 4) {
            ASSERT_EQ(g_play.trick_winner[1], c.trick_one_winner);
            settle_complete_trick();
        }
        // The owner is negative once a card has been played, so abs() finds the seat in either
        // state. These cards fall on their own after the user's card before them.
        if (std::abs(owner(line[i])) == WEST || std::abs(owner(line[i])) == EAST) continue;  // the computer's card
        ASSERT_EQ(play(line[i]), 1) << line[i];
    }
    ASSERT_EQ(g_play.trick_position, 5);
    undo_last_card();
    for (const char* card : c.taken_back) EXPECT_GT(owner(card), 0) << card;
    EXPECT_EQ(g_play.trick_number, 2);
    EXPECT_EQ(g_play.trick_position, 3);
    // Eight cards were down and two came back. The user's seat is on play again, with the returned
    // card selected.
    EXPECT_EQ(g_play.cards_played, 6);
    EXPECT_EQ(g_play.seat_on_play, owner(c.taken_back[1]));
    EXPECT_EQ(g_play.turn_seat, owner(c.taken_back[1]));
    EXPECT_EQ(g_play.selected_suit, test_suit(c.taken_back[1]));
    EXPECT_EQ(g_play.selected_rank, test_rank(c.taken_back[1]));
    // The second card of the trick, also the computer's, stays on the table.
    EXPECT_LT(owner(c.trick_two[1]), 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, TakeBack,
                         ::testing::Values(TakeBackCase{"SouthWestNorthEast", SOUTH, {"SK", "ST", "S6", "S3"}, {"S3", "S6"}},
                                           TakeBackCase{"NorthEastSouthWest", NORTH, {"S7", "S3", "SA", "ST"}, {"ST", "SA"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A card is forced when it is the only one its hand holds in the suit led; the other suits in the
// hand do not matter.
TEST_F(ProblemPlay, ForcedCardsArePlayedButNotTheDummysFirst) {
    g_play_settings.autoplay_singletons = 1;
    // North has one spade left after the opening lead, South one: South's is forced, the dummy's is not.
    for (int rank : {7, 6}) g_deal.card_owner[SPADES][rank] = EAST;
    g_deal.card_owner[SPADES][13] = EAST;
    g_deal.card_owner[SPADES][12] = EAST;
    recount_suit_lengths(1, 4, 1, 4);
    ASSERT_EQ(g_deal.suit_length[NORTH][SPADES], 1);
    ASSERT_EQ(g_deal.suit_length[SOUTH][SPADES], 1);
    set_play_line({"SJ", "S5", "S2", "SA"});
    continue_computer_play();
    ASSERT_EQ(owner("SJ"), -WEST);
    EXPECT_EQ(owner("S5"), NORTH);  // the dummy's first card waits for the user
    ASSERT_EQ(play("S5"), 1);
    EXPECT_EQ(owner("S2"), -EAST);
    // Playing S5 sets off both answers: East's card from the line, then South's lone spade without
    // any action by the user, which completes the trick.
    EXPECT_EQ(owner("SA"), -SOUTH);
    EXPECT_EQ(g_play.trick_position, 5);
}

TEST_F(EngineTest, KeyboardPlaysHighestAndLowest) {
    deal_standard();
    start_play(WEST, 0);
    g_document.mode = DOC_PROBLEM;
    // As the leader West is free to choose, so the selected suit decides and his highest heart
    // goes out.
    g_play.selected_suit = HEARTS;
    play_highest_in_suit();
    EXPECT_EQ(owner("HJ"), -WEST);
    g_play.selected_suit = 0;  // no suit chosen: North follows in hearts
    play_lowest_in_suit();
    EXPECT_EQ(owner("H5"), -NORTH);
}

TEST_F(EngineTest, ResetReturnsPlayedCardsAndPutsWestOnPlay) {
    deal_standard();
    start_play(WEST, 0);
    for (const char* card : {"SJ", "S5", "S2"}) ASSERT_EQ(play(card), 1);
    // The highlight sits on a card that was not played, which shows that the reset clears the
    // marks as well as the cards.
    g_marks.card_highlight[HEARTS][14] = 1;
    reset_card_play();
    EXPECT_EQ(owner("SJ"), WEST);
    EXPECT_EQ(g_deal.suit_length[WEST][SPADES], 4);
    EXPECT_EQ(g_deal.dealt_suit_length[EAST][CLUBS], 4);
    EXPECT_EQ(g_marks.card_highlight[HEARTS][14], 0);
    EXPECT_EQ(g_play.trick_number, 1);
    EXPECT_EQ(g_play.trick_position, 1);
    // After three cards South was on play, so West here comes from the reset and not from the
    // state left behind.
    EXPECT_EQ(g_play.seat_on_play, WEST);
    EXPECT_EQ(g_play.seat_last_suit[SOUTH], 1);
}

// The table's own window: pauses run on its timer.
class TablePlay : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(start(), 1);
        // The pause timer belongs to the deal window, so the window has to exist before any trick
        // is completed.
        set_up_board_window();
        ASSERT_TRUE(platform::is_window(g_deal_window));
        g_display_options.confirm_end_of_trick = -1;
        g_document.mode = DOC_LIN;
        deal_standard();
        g_play.turn_seat = g_play.seat_on_play = WEST;
    }
    void play_first_trick() {
        for (const char* card : {"SJ", "S5", "S2", "SA"}) ASSERT_EQ(play(card), 1);
    }
    void tick() { advance(400, 400); }
};

TEST_F(TablePlay, TrickPauseEndsAfterNineTicks) {
    play_first_trick();
    // The counter starts at 1 when the fourth card falls. Eight ticks bring it to 9 with the trick
    // still lying there, and the ninth gathers the trick, sets the counter to 0 and stops the
    // timer.
    EXPECT_EQ(g_trick_pause.counter, 1);
    EXPECT_TRUE(platform::timer_running(g_deal_window, TIMER_TRICK_PAUSE));
    for (int i = 0; i < 8; ++i) tick();
    EXPECT_EQ(g_play.trick_position, 5);
    EXPECT_EQ(g_trick_pause.counter, 9);
    tick();
    EXPECT_EQ(g_play.trick_position, 1);
    EXPECT_EQ(g_play.trick_number, 2);
    EXPECT_EQ(g_trick_pause.counter, 0);
    EXPECT_FALSE(platform::timer_running(g_deal_window, TIMER_TRICK_PAUSE));
}

TEST_F(TablePlay, HeldTrickWaitsForTheRelease) {
    trick_handling_from_record("H");
    play_first_trick();
    // Twenty ticks are well past the nine that end an ordinary pause, so the trick can only be
    // lying there because it is held.
    for (int i = 0; i < 20; ++i) tick();
    EXPECT_EQ(g_play.trick_position, 5);
    EXPECT_EQ(finish_trick_pause(), 0);  // a click does not end it
    EXPECT_EQ(g_play.trick_position, 5);
    // The release gathers the trick at once, without waiting for another tick.
    trick_handling_from_record("r");
    EXPECT_EQ(g_play.trick_position, 1);
    EXPECT_EQ(g_play.trick_number, 2);
    EXPECT_EQ(g_trick_pause.counter, 0);
}

TEST_F(TablePlay, PassingTricksAreGatheredAtOnce) {
    trick_handling_from_record("C");
    play_first_trick();
    // No tick has passed, so the fourth card itself must have gathered the trick and no timer was
    // started.
    EXPECT_EQ(g_play.trick_number, 2);
    EXPECT_EQ(g_play.trick_position, 1);
    EXPECT_FALSE(platform::timer_running(g_deal_window, TIMER_TRICK_PAUSE));
}

TEST_F(TablePlay, DecidedProblemKeepsItsRatingUntilAKey) {
    g_document.mode = DOC_PROBLEM;
    g_contract.trump = HEARTS;
    g_contract.tricks_needed = 10;
    // With nine tricks in and ten needed, this trick decides the contract, so gathering it starts
    // a second pause for the rating.
    g_play.ns_tricks = 9;
    g_hand_shown[WEST] = g_hand_shown[EAST] = 1;
    set_play_line({"SJ", "S5", "S2", "SA"});
    continue_computer_play();
    ASSERT_EQ(play("S5"), 1);
    ASSERT_EQ(play("SA"), 1);
    for (int i = 0; i < 9; ++i) tick();  // the trick pause ends on its own
    EXPECT_EQ(g_play.trick_number, 2);
    EXPECT_EQ(g_play.status_text, "Correct");
    EXPECT_EQ(g_trick_pause.end_state, -2);
    EXPECT_GT(g_trick_pause.counter, 0) << "the rating pause that the gathering started goes on at once";
    // The rating pause does not run out with the ticks as the trick pause did; it lasts until
    // finish_trick_pause() ends it.
    for (int i = 0; i < 30; ++i) tick();
    EXPECT_EQ(g_trick_pause.end_state, -2);
    EXPECT_GT(g_trick_pause.counter, 0);
    finish_trick_pause();
    EXPECT_EQ(g_trick_pause.end_state, 0);
    EXPECT_EQ(g_trick_pause.counter, 0);
}

TEST_F(TablePlay, OpeningLeadNamesTheDeclarerAndTurnsTheDummyUp) {
    make_calls_from_record("P1SP2SPPP");  // South passes, West opens 1S, East raises: West declares
    // West was the first of his side to bid spades, so he declares although East bid them last.
    // The lead then falls to North, on West's left.
    ASSERT_EQ(g_contract.declarer, WEST);
    ASSERT_EQ(g_play.turn_seat, NORTH);
    // All hands are turned down first and then North's alone is turned up, so that East's hand
    // coming up can only be due to the lead.
    for (int s = 1; s <= 4; ++s) g_hand_shown[s] = 1;
    g_hand_shown[NORTH] = -1;
    ASSERT_EQ(play("S5"), 1);
    EXPECT_EQ(g_contract.dummy, EAST);
    EXPECT_EQ(g_hand_shown[EAST], -1);
    EXPECT_EQ(g_play.turn_seat, EAST);
    undo_last_card();
    EXPECT_EQ(g_hand_shown[EAST], 1);  // back to the one hand face up besides the leader's
    // Without an opening lead there is no dummy yet, and -1 says so.
    EXPECT_EQ(g_contract.dummy, -1);
}

TEST_F(TablePlay, ComputerLeadsForWestAndWaitsForTheDummy) {
    g_document.mode = DOC_PROBLEM;
    g_contract.tricks_needed = 10;
    g_hand_shown[WEST] = g_hand_shown[EAST] = 1;
    set_play_line({"HJ", "H5"});
    // The play is started by a message to the window, so the test covers the window's own handling
    // as well as the computer's lead.
    platform::send_message(g_deal_window, MSG_START_PLAY);
    EXPECT_EQ(owner("HJ"), -WEST);
    // H5 is next in the line, but it belongs to the user's side, so the computer stops after
    // West's card.
    EXPECT_EQ(g_play.seat_on_play, NORTH);
    EXPECT_EQ(g_hand_shown[SOUTH], -1);
    EXPECT_EQ(g_hand_shown[NORTH], -1);  // the dummy turns face up after the lead
    EXPECT_EQ(g_hand_shown[EAST], 1);
}

}  // namespace
