/*
 * Runs the movie's record handlers on literal arguments and checks what they leave in the deal,
 * auction, play and movie table globals. Single-record tests call a handler directly; MovieRun
 * strings the records of a full board together and halts at pg stops. That board is checked
 * against a table of expected values per stop, and by comparing a snapshot of the state at each
 * stop with one rebuilt from the start. Cards are tracked by owner: the seat while held, its
 * negative once played, 0 when not dealt.
 */
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "base/user_profile.h"
#include "table/layout.h"
#include "engine/match_state.h"

namespace {

class Records : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_document.mode = DOC_LIN;
    }
};

// Adds up the seat's lengths over suits 1 to 4. The deal keeps two sets, suit_length and
// dealt_suit_length, and this reads the dealt one.
int dealt(int seat) {
    int n = 0;
    for (int suit = 1; suit <= 4; ++suit) n += g_deal.dealt_suit_length[seat][suit];
    return n;
}

// Hands are listed South, West, North, East with commas between them, so the fourth, SJ, goes to
// East. A deal that does not begin with 0 starts afresh.
TEST_F(Records, DealWithoutADigitHasSouthDealing) {
    deal_standard(NORTH);
    deal_cards_from_record("SA,SK,SQ,SJ");
    EXPECT_EQ(g_contract.dealer, SOUTH);
    EXPECT_EQ(g_play.turn_seat, SOUTH);
    EXPECT_EQ(g_auction.dealer_column, 4);
    EXPECT_EQ(owner("SA"), SOUTH);
    EXPECT_EQ(owner("SJ"), EAST);
    EXPECT_EQ(owner("HA"), 0);  // the earlier deal is gone
}

// The digit counts seats in the order of the hands, from South as 1. North as dealer gives auction
// column 2, where South gives 4.
TEST_F(Records, DealerDigitThreeIsNorth) {
    deal_cards_from_record("3SA,SK,SQ,SJ");
    EXPECT_EQ(g_contract.dealer, NORTH);
    EXPECT_EQ(g_play.turn_seat, NORTH);
    EXPECT_EQ(g_auction.column, 2);
    EXPECT_EQ(g_auction.other_column, 2);
    EXPECT_EQ(g_movie_table.diagram_dealer_seat, NORTH);
}

// After three hands of 13, the 13 cards left go to East without being listed: 432 in spades,
// hearts and diamonds and 5432 in clubs. Hence four clubs and three spades.
TEST_F(Records, ThreeHandsGiveTheFourthTheRest) {
    deal_cards_from_record("1SAKQHAKQDAKQCAKQJ,SJT98HJT9DJT9CT98,S765H8765D8765C76,");
    for (int seat = 1; seat <= 4; ++seat) EXPECT_EQ(dealt(seat), 13) << seat;
    EXPECT_EQ(owner("C2"), EAST);
    EXPECT_EQ(g_deal.suit_length[EAST][CLUBS], 4);
    EXPECT_EQ(g_deal.suit_length[EAST][SPADES], 3);
}

// Thirteen spades fill South's hand, so HA behind them is dropped and stays undealt. H2, H3 and H4
// go to West, North and East; H5 and H6 come after the fourth hand and are ignored.
TEST_F(Records, NothingAfterTheFourthHandAndNoHandBeyondThirteen) {
    deal_cards_from_record("1SAKQJT98765432HA,H2,H3,H4,H5,H6");
    EXPECT_EQ(dealt(SOUTH), 13);
    EXPECT_EQ(g_deal.suit_length[SOUTH][SPADES], 13);
    EXPECT_EQ(owner("HA"), 0);
    EXPECT_EQ(owner("H4"), EAST);
    EXPECT_EQ(owner("H5"), 0);
    EXPECT_EQ(owner("H6"), 0);
}

// The empty first hand passes over South, so SA goes to West, who then has two spades. Both of
// South's spade counts have to drop with the card, or the lengths would disagree with the owners.
TEST_F(Records, DigitZeroAddsToTheDealAndMovesCards) {
    deal_cards_from_record("1SA,SK");
    deal_cards_from_record("0,SA,A");  // West takes the ace; ranks before a suit letter are not dealt
    EXPECT_EQ(owner("SA"), WEST);
    EXPECT_EQ(owner("SK"), WEST);
    EXPECT_EQ(g_deal.suit_length[SOUTH][SPADES], 0);
    EXPECT_EQ(g_deal.dealt_suit_length[SOUTH][SPADES], 0);
    EXPECT_EQ(g_deal.suit_length[WEST][SPADES], 2);
    EXPECT_EQ(owner("HA"), 0);
}

// The two commas pass over South and West, so the record tries to give North the SJ that West has
// already played. The owner stays at minus West, and North's spade count does not grow.
TEST_F(Records, DealNeverMovesAPlayedCard) {
    deal_standard();
    g_play.turn_seat = WEST;
    play_cards_from_record("SJ");
    deal_cards_from_record("0,,SJ");
    EXPECT_EQ(owner("SJ"), -WEST);
    EXPECT_EQ(g_deal.suit_length[NORTH][SPADES], 3);
}

// The rows run on the same state, so o after b also shows that earlier flags are cleared. An empty
// argument sets no_vulnerability, while o and - leave it at 0 along with the other two.
TEST_F(Records, Vulnerability) {
    const struct {
        const char* arg;
        int ns, ew, none;
    } rows[] = {{"", 0, 0, 1}, {"n", 1, 0, 0}, {"E", 0, 1, 0}, {"b", 1, 1, 0}, {"o", 0, 0, 0}, {"-", 0, 0, 0}};
    for (const auto& r : rows) {
        set_vulnerability_from_record(r.arg);
        EXPECT_EQ(g_contract.ns_vulnerable, r.ns) << r.arg;
        EXPECT_EQ(g_contract.ew_vulnerable, r.ew) << r.arg;
        EXPECT_EQ(g_movie_table.no_vulnerability, r.none) << r.arg;
    }
}

class PlayRecords : public Records {
protected:
    void SetUp() override {
        Records::SetUp();
        deal_standard();
        make_calls_from_record("1NPPP");  // South declares, West leads
    }
};

// A suit letter without a rank plays the lowest card of that suit held by the seat on turn: from
// JT98 West plays the 8. East still holds S2 when its club is played, so a record is not bound to
// follow suit.
TEST_F(PlayRecords, BareSuitPlaysTheLowestCard) {
    play_cards_from_record("S");
    EXPECT_EQ(owner("S8"), -WEST);
    play_cards_from_record("sc");  // North's lowest spade, then East's lowest club
    EXPECT_EQ(owner("S5"), -NORTH);
    EXPECT_EQ(owner("C2"), -EAST);
    EXPECT_EQ(g_movie_table.cards_played_since_stop, 3);
}

// The exclamation mark covers one card: SJ gets mark 2, and S5 behind it stays at 0.
TEST_F(PlayRecords, SilentCardIsMarkedForSilentReplay) {
    play_cards_from_record("!SJS5");
    EXPECT_EQ(g_deal.card_mark[SPADES][11], 2);
    EXPECT_EQ(g_deal.card_mark[SPADES][5], 0);
    EXPECT_FALSE(g_navigation.silent_replay);  // restored after the card
}

// South's ace wins trick 1, so South leads SK to trick 2. trick_position is the place of the next
// card, here 2 after one card.
TEST_F(PlayRecords, CardsRunOnIntoTheNextTrick) {
    play_cards_from_record("SJS5S2SASK");
    EXPECT_EQ(g_play.trick_number, 2);
    EXPECT_EQ(g_play.trick_position, 2);
    EXPECT_EQ(owner("SK"), -SOUTH);
    EXPECT_EQ(g_play_record.entry[2][1].seat, SOUTH);
    EXPECT_EQ(g_play.trick_leader[2], SOUTH);
}

TEST_F(PlayRecords, CardNotHeldIsNotPlayed) {
    play_cards_from_record("SJ");
    // The raw bytes of g_deal catch a change in any of its fields, not just the owner. Each
    // refused card should beep once and leave North on turn at position 2.
    std::string before(reinterpret_cast<const char*>(&g_deal), sizeof g_deal);
    int beeps = platform::beep_count();
    play_cards_from_record("SJ");  // a movie replaying a card already played
    play_cards_from_record("SA");  // South's card while North is on turn
    EXPECT_EQ(platform::beep_count(), beeps + 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&g_deal), sizeof g_deal), before);
    EXPECT_EQ(g_play.trick_position, 2);
    play_cards_from_record("H");  // a suit the seat holds: its lowest card
    EXPECT_EQ(owner("H5"), -NORTH);
}

// An empty argument sets turn_seat to 0, and without a seat to take it from even SJ, which West
// holds, is refused with a beep. Naming West makes the same card playable.
TEST_F(PlayRecords, NoSeatOnTurnPlaysNothing) {
    set_turn_seat_from_record("");
    EXPECT_EQ(g_play.turn_seat, 0);
    int beeps = platform::beep_count();
    play_cards_from_record("SJ");
    EXPECT_EQ(platform::beep_count(), beeps + 1);
    EXPECT_EQ(owner("SJ"), WEST);
    set_turn_seat_from_record("w");
    play_cards_from_record("SJ");
    EXPECT_EQ(owner("SJ"), -WEST);
}

TEST_F(PlayRecords, NoCardAfterTrickThirteen) {
    std::string all;
    // Each group is one trick in playing order. West leads the first; South wins it with the ace
    // and leads from then on.
    for (const char* c : {"SJS5S2SA", "SKSTS6S3", "SQS9S7S4", "HAHJH5H2", "HKHTH6H3", "HQH9H7H4", "DADJD5D2",
                          "DKDTD6D3", "DQD9D7D4", "CACTC6C2", "CKC9C7C3", "CQC8H8C4", "CJS8D8C5"})
        all += c;
    play_cards_from_record(all);
    ASSERT_EQ(g_play.trick_number, 13);
    // Position 5 means that the trick is complete and still on the table.
    ASSERT_EQ(g_play.trick_position, 5);
    EXPECT_EQ(g_play.ns_tricks, 13);
    g_deal.card_owner[CLUBS][5] = SOUTH;  // even a card somebody holds
    // South is on turn and holds C5, so neither turn nor ownership can be the reason for refusing
    // it.
    g_play.turn_seat = SOUTH;
    int beeps = platform::beep_count();
    play_cards_from_record("C5");
    EXPECT_EQ(platform::beep_count(), beeps + 1);
    EXPECT_EQ(g_play.trick_number, 13);
    EXPECT_EQ(owner("C5"), SOUTH);
}

// One card has been played and two are asked back: the handler takes the one and stops. A number
// makes the take-back silent, hence mark 2. The empty argument afterwards finds no card, so it
// must not count a back step either.
TEST_F(PlayRecords, TakingBackStopsAtTheFirstCard) {
    play_cards_from_record("SJ");
    take_back_cards_from_record("2");
    EXPECT_EQ(owner("SJ"), WEST);
    EXPECT_FALSE(card_has_been_played());
    EXPECT_EQ(g_deal.card_mark[SPADES][11], 2);  // taken back silently
    take_back_cards_from_record("");
    EXPECT_EQ(g_movie_table.cards_taken_back_since_stop, 0);
}

// With an empty argument the card gets no mark and is counted. Undoing SA reopens the finished
// trick: the position returns to 4, and the trick that North-South had won is given back.
TEST_F(PlayRecords, TakingBackWithoutArgumentIsCountedForTheBackStep) {
    play_cards_from_record("SJS5S2SA");
    take_back_cards_from_record("");
    EXPECT_EQ(g_movie_table.cards_taken_back_since_stop, 1);
    EXPECT_EQ(g_movie_table.cards_played_since_stop, 0);
    EXPECT_EQ(g_deal.card_mark[SPADES][14], 0);
    EXPECT_EQ(owner("SA"), SOUTH);
    EXPECT_EQ(g_play.trick_number, 1);
    EXPECT_EQ(g_play.trick_position, 4);
    EXPECT_EQ(g_play.ns_tricks, 0);
}

// Free play begins one card into trick 1. Ending it takes back S5, S2, SA and SK, across the
// border between two tricks, and leaves the movie's own SJ played.
TEST_F(PlayRecords, FreePlayEndsWhereItBegan) {
    play_cards_from_record("SJ");
    free_play_from_record("y");
    EXPECT_EQ(g_movie_table.play_flow, 1);
    EXPECT_EQ(g_play.selected_suit, SPADES);  // North follows
    for (const char* card : {"S5", "S2", "SA", "SK"}) ASSERT_EQ(play(card), 1);
    free_play_from_record("N");
    EXPECT_EQ(g_movie_table.play_flow, 0);
    EXPECT_EQ(g_play.trick_number, 1);
    EXPECT_EQ(g_play.trick_position, 2);
    EXPECT_EQ(owner("SJ"), -WEST);
    EXPECT_EQ(owner("SA"), SOUTH);
    EXPECT_EQ(g_play.selected_suit, 0);
}

// Free play begins with a finished trick on the table and adds SK and ST. Ending it returns to the
// 4 cards played before, so the finished trick stays.
TEST_F(PlayRecords, FreePlayFromAWaitingTrickEndsAfterIt) {
    play_cards_from_record("SJS5S2SA");
    free_play_from_record("Y");  // trick 1 waits at position 5
    for (const char* card : {"SK", "ST"}) ASSERT_EQ(play(card), 1);
    free_play_from_record("x");
    EXPECT_EQ(g_play.cards_played, 4);
    EXPECT_EQ(owner("SA"), -SOUTH);
    EXPECT_EQ(owner("SK"), SOUTH);
}

// Free play begins at six cards, but the take-back of nine leaves none. Ending it has to stop when
// no card is left; a loop waiting to get back to six would have nothing to stop it.
TEST_F(PlayRecords, FreePlayEndStopsWhenNothingIsLeft) {
    play_cards_from_record("SJS5S2SASKST");
    free_play_from_record("Y");
    take_back_cards_from_record("9");  // the movie takes back more than free play added
    ASSERT_FALSE(card_has_been_played());
    free_play_from_record("N");
    EXPECT_EQ(g_movie_table.play_flow, 0);
    EXPECT_FALSE(card_has_been_played());
    free_play_from_record("N");  // not in free play: nothing
    EXPECT_EQ(g_movie_table.play_flow, 0);
}

// The second number has 14 digits, more than a 32-bit int holds, and is capped at 1,000,000.
TEST_F(PlayRecords, ClaimSetsTheTricksClaimed) {
    claim_from_record("9");
    EXPECT_EQ(g_play.tricks_claimed, 9);
    claim_from_record("99999999999999");
    EXPECT_EQ(g_play.tricks_claimed, 1000000);
}

// The question mark sets call_marker; the next call or a take-back clears it. pass_count is 0 once
// the pass is gone and 1S stands alone, and -1 when no call is left.
TEST_F(Records, CallMarkerAndTakingBackCalls) {
    deal_standard();
    make_calls_from_record("1S?");
    EXPECT_EQ(g_movie_table.call_marker, 1);
    make_calls_from_record("P");
    EXPECT_EQ(g_movie_table.call_marker, 0);
    make_calls_from_record("?");
    take_back_calls_from_record("1");
    EXPECT_EQ(g_movie_table.call_marker, 0);
    EXPECT_EQ(g_auction.pass_count, 0);
    take_back_calls_from_record("");
    take_back_calls_from_record("");  // no call made: nothing
    EXPECT_EQ(g_auction.pass_count, -1);
    EXPECT_EQ(g_call_list.applied, 0);
}

// The first letter names the seat to select, the second the seat to show. The request waits until
// a card is played or apply_seat_selection_request() runs; an empty one clears the selection and
// sets South's g_hand_shown back to -1.
TEST_F(Records, SeatSelectionIsAppliedBeforeCardsAndDeals) {
    deal_standard();
    make_calls_from_record("1NPPP");
    request_seat_selection_from_record("eN");
    EXPECT_EQ(g_board.selected_seat, 0);  // waits for the page's end, or a card
    play_cards_from_record("SJ");
    EXPECT_EQ(g_board.selected_seat, EAST);
    EXPECT_EQ(g_hand_shown[EAST], -1);
    EXPECT_EQ(g_hand_shown[NORTH], -1);  // the seat to show
    EXPECT_EQ(g_hand_shown[SOUTH], 1);
    request_seat_selection_from_record("");
    apply_seat_selection_request(false);
    EXPECT_EQ(g_board.selected_seat, 0);
    EXPECT_EQ(g_hand_shown[SOUTH], -1);
}

// A balloon's first letter picks the seat and the rest is its text; xyz does not start with a seat
// letter, so it changes nothing, like the empty argument. Texts beyond the limits are cut. There
// is room for three headings, and the fourth is dropped.
TEST_F(Records, BalloonsHeadingsAndResultText) {
    set_speech_balloon_from_record("wI pass");
    EXPECT_EQ(g_movie_table.balloons[WEST], "I pass");
    set_speech_balloon_from_record("N" + std::string(150, 'b'));
    EXPECT_EQ(g_movie_table.balloons[NORTH], std::string(BALLOON_CHARS, 'b'));
    set_speech_balloon_from_record("xyz");
    set_speech_balloon_from_record("");
    EXPECT_TRUE(g_movie_table.balloons[SOUTH].empty());
    EXPECT_TRUE(g_movie_table.balloons[EAST].empty());
    for (const char* h : {"One", "Two", "Three", "Four"}) add_heading_from_record(h);
    EXPECT_EQ(g_movie_table.heading_count, 3);
    EXPECT_EQ(g_movie_table.headings[2], "Three");
    remove_headings_from_record("");
    add_heading_from_record(std::string(40, 'h'));
    EXPECT_EQ(g_movie_table.heading_count, 1);
    EXPECT_EQ(g_movie_table.headings[0], std::string(HEADING_CHARS, 'h'));
    set_board_result_from_record(std::string(120, 'r'));
    EXPECT_EQ(g_match.result_text, std::string(BOARD_RESULT_CHARS, 'r'));
}

// An unknown letter resets danger_seat to 0, whereas a row request without a number leaves the 4
// from before.
TEST_F(Records, SeatLettersAndDanger) {
    set_danger_seat_from_record("e");
    EXPECT_EQ(g_movie_table.danger_seat, EAST);
    set_danger_seat_from_record("q");
    EXPECT_EQ(g_movie_table.danger_seat, 0);
    set_diagram_dealer_from_record("W");
    EXPECT_EQ(g_movie_table.diagram_dealer_line, 1);
    EXPECT_EQ(g_movie_table.diagram_dealer_seat, WEST);
    set_diagram_dealer_from_record("");
    EXPECT_EQ(g_movie_table.diagram_dealer_line, 0);
    request_auction_rows_from_record("4");
    EXPECT_EQ(g_movie_table.auction_rows_request, 4);
    request_auction_rows_from_record("x");
    EXPECT_EQ(g_movie_table.auction_rows_request, 4);
}

// The first choice stores the setting found, 1, in saved_view_mode. Later ones leave it alone: if
// Y saved again, it would store the movie's -1. An empty argument restores the setting and leaves
// -99, which marks that nothing is saved.
TEST_F(Records, ViewModeIsSavedAndRestored) {
    g_display_options.pictures_of_cards = 1;
    choose_view_mode_from_record("n");
    EXPECT_EQ(g_display_options.pictures_of_cards, -1);
    EXPECT_EQ(g_play_settings.saved_view_mode, 1);
    choose_view_mode_from_record("Y");
    EXPECT_EQ(g_display_options.pictures_of_cards, 1);
    EXPECT_EQ(g_play_settings.saved_view_mode, 1);
    choose_view_mode_from_record("N");
    choose_view_mode_from_record("");
    EXPECT_EQ(g_display_options.pictures_of_cards, 1);
    EXPECT_EQ(g_play_settings.saved_view_mode, -99);
}

// The rows build on one another, so their order matters. c turns holding off but still expects the
// narration from s and the heading from W; n then clears the narration and d the heading. R and
// the empty argument leave the three numbers at 0.
TEST_F(Records, TrickHandlingLetters) {
    const struct {
        const char* arg;
        int hold, narration, heading;
        bool held;
    } rows[] = {{"H", 1, 0, 0, true},  {"s", 1, 1, 0, true},  {"W", 1, 1, 1, true}, {"c", -1, 1, 1, false},
                {"T", -1, 1, 2, false}, {"Q", -1, 1, 2, false}, {"n", -1, 0, 2, false}, {"d", -1, 0, 0, false},
                {"R", 0, 0, 0, false},  {"", 0, 0, 0, false}};
    for (const auto& r : rows) {
        trick_handling_from_record(r.arg);
        EXPECT_EQ(g_movie_table.trick_hold, r.hold) << r.arg;
        EXPECT_EQ(g_movie_table.narration_forced, r.narration) << r.arg;
        EXPECT_EQ(g_movie_table.tricks_heading, r.heading) << r.arg;
        EXPECT_EQ(g_movie_flags.trick_display_held, r.held) << r.arg;
    }
}

// The flags read their arguments differently: for FLAG_VULNERABLE_BOXES even N switches on,
// FLAG_DARK_AUCTION takes y but not x, and FLAG_WINNING_CARD_MARKS is on when the argument is
// empty. Off is -1 for hide_auction and 0 for the others.
TEST_F(Records, TableFlags) {
    const struct {
        TableFlag flag;
        const char* arg;
        // A pointer to member lets one loop check a different field of g_movie_table per row.
        int MovieTableState::*field;
        int value;
    } rows[] = {
        {FLAG_SHOW_AS_DEALT, "yes", &MovieTableState::show_as_dealt, 1},
        {FLAG_SHOW_AS_DEALT, "N", &MovieTableState::show_as_dealt, 0},
        {FLAG_HIDE_AUCTION, "x", &MovieTableState::hide_auction, 1},
        {FLAG_HIDE_AUCTION, "", &MovieTableState::hide_auction, -1},
        {FLAG_FIXED_SEATS, "x", &MovieTableState::fixed_seats, 1},
        {FLAG_FIXED_SEATS, "", &MovieTableState::fixed_seats, 0},
        {FLAG_VULNERABLE_BOXES, "N", &MovieTableState::vulnerable_boxes, 1},
        {FLAG_VULNERABLE_BOXES, "", &MovieTableState::vulnerable_boxes, 0},
        {FLAG_DARK_AUCTION, "y", &MovieTableState::dark_auction, 1},
        {FLAG_DARK_AUCTION, "x", &MovieTableState::dark_auction, 0},
        {FLAG_WINNING_CARD_MARKS, "", &MovieTableState::winning_card_marks, 1},
        {FLAG_WINNING_CARD_MARKS, "n", &MovieTableState::winning_card_marks, 0},
    };
    for (const auto& r : rows) {
        set_table_flag_from_record(r.flag, r.arg);
        EXPECT_EQ(g_movie_table.*r.field, r.value) << r.flag << " " << r.arg;
    }
}

// A suit letter holds until the next one, so SAKhq2 marks SA, SK, HQ and H2. Suit marks are pairs
// of seat and suit: SS is South's spades, nh North's hearts, and the comma is passed over. In 3ED
// the digit is the colour; without a digit the colour goes back to 0.
TEST_F(Records, CardAndSuitMarks) {
    highlight_cards_from_record("AK", true);  // no suit yet: nothing
    EXPECT_EQ(g_marks.card_highlight[SPADES][14], 0);
    highlight_cards_from_record("SAKhq2", true);
    EXPECT_EQ(g_marks.card_highlight[SPADES][14], 1);
    EXPECT_EQ(g_marks.card_highlight[SPADES][13], 1);
    EXPECT_EQ(g_marks.card_highlight[HEARTS][12], 1);
    EXPECT_EQ(g_marks.card_highlight[HEARTS][2], 1);
    highlight_cards_from_record("SK", false);
    EXPECT_EQ(g_marks.card_highlight[SPADES][13], 0);
    EXPECT_EQ(g_marks.card_highlight[SPADES][14], 1);
    mark_suits_from_record("SSnh,WC", true);
    EXPECT_EQ(g_marks.suit_mark[SOUTH][SPADES], 1);
    EXPECT_EQ(g_marks.suit_mark[NORTH][HEARTS], 1);
    EXPECT_EQ(g_marks.suit_mark[WEST][CLUBS], 1);
    mark_suits_from_record("NH", false);
    EXPECT_EQ(g_marks.suit_mark[NORTH][HEARTS], 0);
    colour_suits_from_record("3ED");
    EXPECT_EQ(g_marks.suit_colour[EAST][DIAMONDS], 3);
    colour_suits_from_record("ED");
    EXPECT_EQ(g_marks.suit_colour[EAST][DIAMONDS], 0);
}

// A small stand-in for the movie engine: runs records in order and halts at pg stops.
class MovieRun {
public:
    explicit MovieRun(std::string text) : text_(std::move(text)) {}

    // Runs on from the last halt to the next stop; false at the end.
    bool forward() {
        while (at_ < text_.size()) {
            while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
            // The name runs up to the next bar. Text without a bar holds no further record, and
            // forward() then returns false.
            std::size_t bar = text_.find('|', at_);
            if (bar == std::string::npos) break;
            std::string name = text_.substr(at_, bar - at_);
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            std::size_t end = text_.find('|', bar + 1);
            // An argument without a closing bar runs to the end of the text; at_ then lies past
            // the size, which the outer loop's condition catches.
            if (end == std::string::npos) end = text_.size();
            std::string arg = text_.substr(bar + 1, end - bar - 1);
            // Moved on before the record is acted on, so that returning at a pg leaves the next
            // call at the record behind the stop.
            at_ = end + 1;
            if (name == "PG") {
                // A selection that no card on this page has applied yet takes effect here. Without
                // this call sk|W would still be waiting at its stop.
                apply_seat_selection_request(false);
                return true;
            }
            dispatch(name, arg);
        }
        return false;
    }

    // Re-runs from the start up to stop n, as a back step does.
    void rerun(int n) {
        // The records build on the state they find, so a re-run has to clear it first. The mode is
        // set after the reset, as the fixture does after its base set-up.
        reset_all_state();
        g_document.mode = DOC_LIN;
        at_ = 0;
        for (int i = 0; i < n; ++i) forward();
    }

private:
    // Names are compared in upper case, which forward() has already produced; a name not listed
    // has no effect. HC and LC share a handler, as HS and LS do, and differ in whether the mark is
    // set or cleared.
    static void dispatch(const std::string& name, const std::string& arg) {
        if (name == "MD") deal_cards_from_record(arg);
        else if (name == "SV") set_vulnerability_from_record(arg);
        else if (name == "PC") play_cards_from_record(arg);
        else if (name == "UP") take_back_cards_from_record(arg);
        else if (name == "MB") make_calls_from_record(arg);
        else if (name == "OB") make_other_room_calls_from_record(arg);
        else if (name == "UB") take_back_calls_from_record(arg);
        else if (name == "AN") set_call_note_from_record(arg);
        else if (name == "MC") claim_from_record(arg);
        else if (name == "PF") free_play_from_record(arg);
        else if (name == "WT") set_turn_seat_from_record(arg);
        else if (name == "SK") request_seat_selection_from_record(arg);
        else if (name == "SD") set_diagram_dealer_from_record(arg);
        else if (name == "DO") set_danger_seat_from_record(arg);
        else if (name == "SB") set_speech_balloon_from_record(arg);
        else if (name == "AH") add_heading_from_record(arg);
        else if (name == "RH") remove_headings_from_record(arg);
        else if (name == "SA") request_auction_rows_from_record(arg);
        else if (name == "EM") set_board_result_from_record(arg);
        else if (name == "TC") trick_handling_from_record(arg);
        else if (name == "HC" || name == "LC") highlight_cards_from_record(arg, name == "HC");
        else if (name == "HS" || name == "LS") mark_suits_from_record(arg, name == "HS");
        else if (name == "CC") colour_suits_from_record(arg);
    }

    std::string text_;
    std::size_t at_ = 0;
};

// Appends the object's raw bytes, so it suits plain data. A std::string keeps a pointer in its
// bytes, which is why deal_snapshot() adds strings by their text.
void put(std::string& out, const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); }

// Everything the deal, auction and play records build, as one string to compare.
std::string deal_snapshot() {
    std::string s;
    put(s, &g_deal, sizeof g_deal);
    put(s, &g_marks, sizeof g_marks);
    put(s, &g_play_record, sizeof g_play_record);
    put(s, &g_played_cards, sizeof g_played_cards);
    // Two arrays are taken separately because g_auction also holds the call notes, whose strings
    // are added as text further down.
    put(s, &g_auction.grid, sizeof g_auction.grid);
    put(s, &g_auction.other_room, sizeof g_auction.other_room);
    put(s, &g_call_list, sizeof g_call_list);
    put(s, &g_contract, sizeof g_contract);
    put(s, g_hand_shown, sizeof g_hand_shown);
    const PlayState& p = g_play;
    // The comma after each number keeps neighbours apart: 1 and 12 would otherwise look like 11
    // and 2.
    for (int v : {p.trick_number, p.trick_position, p.seat_on_play, p.turn_seat, p.last_player, p.selected_suit,
                  p.selected_rank, p.ns_tricks, p.ew_tricks, p.contract_made, p.contract_defeated, p.last_card_rank,
                  p.last_card_suit, p.card_announcement, p.tricks_claimed, p.cards_played})
        s += std::to_string(v) + ",";
    put(s, p.seat_last_suit, sizeof p.seat_last_suit);
    put(s, p.trick_suit_led, sizeof p.trick_suit_led);
    put(s, p.trick_leader, sizeof p.trick_leader);
    put(s, p.trick_winner, sizeof p.trick_winner);
    put(s, p.void_shown, sizeof p.void_shown);
    s += p.status_text + "|";
    const AuctionState& a = g_auction;
    for (int v : {a.row, a.column, a.dealer_column, a.pass_count, a.last_bid_level, a.last_bid_strain, a.last_bidder,
                  a.rows_in_use, a.other_row, a.other_column, a.other_rows, g_layout.auction_first_row_shown})
        s += std::to_string(v) + ",";
    // The bar closes each note, empty ones included, so a note that moves to another cell changes
    // the snapshot.
    for (const auto& row : a.call_notes)
        for (const auto& note : row) s += note + "|";
    const MovieTableState& m = g_movie_table;
    for (int v : {m.play_flow, m.call_marker, m.no_vulnerability, m.danger_seat, m.trick_hold, m.auction_rows_request,
                  m.heading_count, m.seat_selection_request, m.seat_to_show, m.cards_played_since_stop,
                  m.cards_taken_back_since_stop, g_board.selected_seat})
        s += std::to_string(v) + ",";
    for (const auto& b : m.balloons) s += b + "|";
    for (const auto& h : m.headings) s += h + "|";
    return s;
}

// One board from the deal to the last trick.
const char* const FULL_BOARD =
    "md|1SAKQHAKQDAKQCAKQJ,SJT98HJT9DJT9CT98,S765H8765D8765C76,|sv|n|ah|Board 1|pg||\n"
    "mb|2N|an|20-21|mb|p|mb|6N|mb|p|pg||\n"
    "mb|7Np|mb|p|mb|p|pg||\n"
    "pc|SJ|pc|S5|pc|S2|pc|SA|pg||\n"
    "pc|SKSTS6S3|hc|HA|pg||\n"
    "up|1|sk|W|pg||\n"
    "pc|S3|pc|SQS9S7S4|sk||pg||\n"
    "pc|HAHJH5H2HKHTH6H3HQH9H7H4|sb|wWell played|pg||\n"
    "pc|DADJD5D2DKDTD6D3DQD9D7D4|pg||\n"
    "pc|CACTC6C2CKC9C7C3|pg||\n"
    "pc|CQC8H8C4|pc|CJS8D8C5|mc|13|pg||\n";

// The values expected at one stop. tricks_needed and declarer stay 0 until the auction is over,
// and cards counts the cards played so far, less those taken back.
struct StopRow {
    int trick, position, ns_tricks, turn_seat, pass_count, tricks_needed, declarer, cards;
};

// The fifth row has 8 cards and two tricks won. The next page takes one card back, so the sixth
// has 7 cards, one trick and East on turn at position 4. The contract of 7N needs 6 + 7 = 13
// tricks. After the last card no seat is on turn, hence 0.
const StopRow STOPS[] = {
    {1, 1, 0, SOUTH, -1, 0, 0, 0},    {1, 1, 0, SOUTH, 1, 0, 0, 0},     {1, 1, 0, WEST, 3, 13, SOUTH, 0},
    {1, 5, 1, SOUTH, 3, 13, SOUTH, 4}, {2, 5, 2, SOUTH, 3, 13, SOUTH, 8}, {2, 4, 1, EAST, 3, 13, SOUTH, 7},
    {3, 5, 3, SOUTH, 3, 13, SOUTH, 12}, {6, 5, 6, SOUTH, 3, 13, SOUTH, 24}, {9, 5, 9, SOUTH, 3, 13, SOUTH, 36},
    {11, 5, 11, SOUTH, 3, 13, SOUTH, 44}, {13, 5, 13, 0, 3, 13, SOUTH, 52},
};

TEST_F(Records, FullBoardThroughTheRecordsMatchesTheTableAtEveryStop) {
    MovieRun run(FULL_BOARD);
    for (const StopRow& row : STOPS) {
        ASSERT_TRUE(run.forward());
        // row is bound by reference, so its distance from STOPS gives the stop number, counted
        // from 1.
        int stop = static_cast<int>(&row - STOPS) + 1;
        EXPECT_EQ(g_play.trick_number, row.trick) << "stop " << stop;
        EXPECT_EQ(g_play.trick_position, row.position) << "stop " << stop;
        EXPECT_EQ(g_play.ns_tricks, row.ns_tricks) << "stop " << stop;
        EXPECT_EQ(g_play.turn_seat, row.turn_seat) << "stop " << stop;
        EXPECT_EQ(g_auction.pass_count, row.pass_count) << "stop " << stop;
        EXPECT_EQ(g_contract.tricks_needed, row.tricks_needed) << "stop " << stop;
        EXPECT_EQ(g_contract.declarer, row.declarer) << "stop " << stop;
        EXPECT_EQ(g_play.cards_played, row.cards) << "stop " << stop;
        EXPECT_EQ(g_play.ew_tricks, 0) << "stop " << stop;
    }
    // Behind the last pg there is only a line break, which holds no record.
    EXPECT_FALSE(run.forward());
    EXPECT_EQ(g_play.tricks_claimed, 13);
    EXPECT_EQ(g_contract.ns_vulnerable, 1);
    EXPECT_EQ(g_auction.call_notes[1][4], "20-21");
    EXPECT_EQ(g_movie_table.headings[0], "Board 1");
    EXPECT_EQ(g_movie_table.balloons[WEST], "Well played");
    EXPECT_EQ(g_marks.card_highlight[HEARTS][14], 1);
    EXPECT_EQ(g_deal.card_mark[SPADES][3], 0);  // played again after its silent take-back
    // A negative owner means played, so this covers the 52 cards, including S3, which was taken
    // back once.
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) EXPECT_LT(g_deal.card_owner[suit][rank], 0);
}

// The first run stores one snapshot per stop. Running on from stop to stop and starting over must
// arrive at the same bytes, or a back step would show a different table from the one left behind.
TEST_F(Records, EveryStopIsRebuiltAlikeByARerun) {
    MovieRun forward(FULL_BOARD);
    std::vector<std::string> seen;
    while (forward.forward()) seen.push_back(deal_snapshot());
    ASSERT_EQ(seen.size(), std::size(STOPS));
    // Back from every stop: a silent re-run from the start halts at the stop before with the same state.
    for (std::size_t k = seen.size(); k >= 1; --k) {
        // The loop ends at k = 1, so the unsigned k - 1 below does not wrap. rerun(k) halts at
        // stop k, whose snapshot is seen[k - 1].
        MovieRun again(FULL_BOARD);
        again.rerun(static_cast<int>(k));
        EXPECT_EQ(deal_snapshot(), seen[k - 1]) << "stop " << k;
    }
}

// Stop 6 follows up|1 and sk|W: S3, the eighth card, is back with East under mark 2, and West is
// selected. The next page has an empty sk, which clears the selection.
TEST_F(Records, SilentCardAfterAStopIsTheOneTakenBack) {
    MovieRun run(FULL_BOARD);
    for (int i = 0; i < 6; ++i) run.forward();
    EXPECT_EQ(g_deal.card_mark[SPADES][3], 2);
    EXPECT_EQ(owner("S3"), EAST);
    EXPECT_EQ(g_board.selected_seat, WEST);
    run.forward();
    EXPECT_EQ(g_board.selected_seat, 0);
}

}  // namespace

namespace {

// The resets differ in what they keep. A re-run that does not start over keeps the heading and
// no_vulnerability; one that does clears both. For a movie, true keeps the heading, tricks_heading
// and dark_auction, and false clears them.
TEST_F(Records, ResetsForReRunsAndNewMovies) {
    set_speech_balloon_from_record("SHi");
    trick_handling_from_record("H");
    trick_handling_from_record("T");
    add_heading_from_record("Lesson");
    set_table_flag_from_record(FLAG_HIDE_AUCTION, "1");
    set_table_flag_from_record(FLAG_DARK_AUCTION, "Y");
    set_vulnerability_from_record("");
    highlight_cards_from_record("SA", true);
    // The balloon and the trick holding go even in the milder re-run. hide_auction returns to -1,
    // its off value, and not to 0.
    reset_movie_table_for_rerun(false);
    EXPECT_TRUE(g_movie_table.balloons[SOUTH].empty());
    EXPECT_EQ(g_movie_table.trick_hold, 0);
    EXPECT_FALSE(g_movie_flags.trick_display_held);
    EXPECT_EQ(g_movie_table.hide_auction, -1);
    EXPECT_EQ(g_movie_table.heading_count, 1);  // kept unless the re-run starts over
    EXPECT_EQ(g_movie_table.no_vulnerability, 1);
    reset_movie_table_for_rerun(true);
    EXPECT_EQ(g_movie_table.heading_count, 0);
    EXPECT_EQ(g_movie_table.no_vulnerability, 0);
    clear_movie_marks();
    EXPECT_EQ(g_marks.card_highlight[SPADES][14], 0);
    add_heading_from_record("Kept");
    trick_handling_from_record("W");
    reset_movie_table_for_movie(true);
    EXPECT_EQ(g_movie_table.heading_count, 1);
    EXPECT_EQ(g_movie_table.tricks_heading, 1);
    // dark_auction was set before both re-runs and is still 1, so neither of them clears it.
    EXPECT_EQ(g_movie_table.dark_auction, 1);
    reset_movie_table_for_movie(false);
    EXPECT_EQ(g_movie_table.heading_count, 0);
    EXPECT_EQ(g_movie_table.tricks_heading, 0);
    EXPECT_EQ(g_movie_table.dark_auction, 0);
}

}  // namespace
