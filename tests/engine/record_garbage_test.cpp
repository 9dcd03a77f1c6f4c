/*
 * Feeds 4000 random records, each a name plus an argument that is mostly nonsense, to the record
 * handlers and checks after every one that the shared deal, play, auction and note state still
 * keeps its bounds. The test does not reset that state between rounds, so each record meets
 * whatever the earlier ones left behind. The seed is fixed, so a failing round comes back at the
 * same place on the next run.
 */
#include <algorithm>
#include <random>
#include <string>

#include "engine_fixture.h"

namespace {

// Holders and lengths agree, no hand is dealt more than 13 cards, and the play stays in its bounds.
void expect_consistent(const std::string& what) {
    for (int seat = 1; seat <= 4; ++seat) {
        int dealt = 0;
        for (int suit = 1; suit <= 4; ++suit) {
            int held = 0;
            // Only a positive owner counts as held: an owner of -3 adds nothing to seat 3, though
            // the range check below accepts it.
            for (int rank = 2; rank <= 14; ++rank) held += g_deal.card_owner[suit][rank] == seat;
            ASSERT_EQ(g_deal.suit_length[seat][suit], held) << what;
            dealt += g_deal.dealt_suit_length[seat][suit];
        }
        ASSERT_LE(dealt, 13) << what;
    }
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) {
            ASSERT_GE(g_deal.card_owner[suit][rank], -4) << what;
            ASSERT_LE(g_deal.card_owner[suit][rank], 4) << what;
        }
    ASSERT_GE(g_play.trick_number, 1) << what;
    // The upper limits sit one past the last trick and the last card: 14 follows the thirteenth
    // trick, and position 5 is a trick with all four cards down.
    ASSERT_LE(g_play.trick_number, 14) << what;
    ASSERT_GE(g_play.trick_position, 1) << what;
    ASSERT_LE(g_play.trick_position, 5) << what;
    ASSERT_LE(g_auction.rows_in_use, AUCTION_ROWS) << what;
    ASSERT_LE(g_auction.other_rows, AUCTION_ROWS) << what;
    ASSERT_LE(g_call_list.count, CALL_LIST_SIZE) << what;
    ASSERT_LE(g_call_list.applied, CALL_LIST_SIZE) << what;
    ASSERT_LE(g_played_cards.card[0], 52) << what;
    ASSERT_LE(g_movie_table.heading_count, HEADING_LINES) << what;
    for (const auto& row : g_auction.call_notes)
        for (const auto& note : row) ASSERT_LE(static_cast<int>(note.size()), CALL_NOTE_CHARS) << what;
}

TEST_F(EngineTest, GarbageArgumentsLeaveTheDealConsistent) {
    g_document.mode = DOC_LIN;
    std::mt19937 rng(7);
    // Besides seats, suits, ranks and separators there are two bytes outside printable text; 0xff
    // is negative where char is signed, which catches a table indexed by a raw char.
    const std::string letters = "SHDCNEWPXRAKQJT98765432!?*,0123456789yYhHcCrR |\x01\xff";
    const char* names[] = {"MD", "SV", "PC", "UP", "MB", "OB", "UB", "AN", "MC", "PF", "WT", "SK", "SB",
                           "AH", "RH", "TC", "HC", "LC", "HS", "LS", "CC", "DO", "SD", "SA", "EM"};
    int most_cards = 0, most_calls = 0;
    for (int round = 0; round < 4000; ++round) {
        const std::string name = names[rng() % std::size(names)];
        std::string arg;
        int length = static_cast<int>(rng() % 60);
        for (int i = 0; i < length; ++i) arg += letters[rng() % letters.size()];
        // Random letters seldom spell a usable deal, so about one MD in four gets a well-formed
        // one. The first gives a single hand 16 cards (13 spades and 3 hearts) to press on the
        // 13-card limit; the second gives three hands of 13 and leaves the fourth open.
        if (name == "MD" && rng() % 4 == 0) arg = rng() % 2 ? "1SAKQJT98765432HAKQ,DAKQJT98765432,C2," : "1SAKQHAKQDAKQCAKQJ,SJT98HJT9DJT9CT98,S765H8765D8765C76,";
        if (name == "MD") deal_cards_from_record(arg);
        else if (name == "SV") set_vulnerability_from_record(arg);
        else if (name == "PC") play_cards_from_record(arg);
        else if (name == "UP") take_back_cards_from_record(arg);
        else if (name == "MB") make_calls_from_record(arg);
        else if (name == "OB") make_other_room_calls_from_record(arg);
        else if (name == "UB") take_back_calls_from_record(arg);
        else if (name == "AN") set_call_note_from_record(arg + std::string(rng() % 300, 'n'));
        else if (name == "MC") claim_from_record(arg);
        else if (name == "PF") free_play_from_record(arg);
        else if (name == "WT") set_turn_seat_from_record(arg);
        else if (name == "SK") request_seat_selection_from_record(arg);
        else if (name == "SB") set_speech_balloon_from_record(arg);
        else if (name == "AH") add_heading_from_record(arg);
        else if (name == "RH") remove_headings_from_record(arg);
        else if (name == "TC") trick_handling_from_record(arg);
        else if (name == "HC" || name == "LC") highlight_cards_from_record(arg, name == "HC");
        else if (name == "HS" || name == "LS") mark_suits_from_record(arg, name == "HS");
        else if (name == "CC") colour_suits_from_record(arg);
        else if (name == "DO") set_danger_seat_from_record(arg);
        else if (name == "SD") set_diagram_dealer_from_record(arg);
        else if (name == "SA") request_auction_rows_from_record(arg);
        else if (name == "EM") set_board_result_from_record(arg);
        expect_consistent(name + "|" + arg + "| in round " + std::to_string(round));
        // A failed ASSERT in the helper returns only from the helper, so the loop has to stop
        // itself here.
        if (HasFatalFailure()) return;
        // Peaks are kept because a later record can take cards or calls back.
        most_cards = std::max(most_cards, g_play.cards_played);
        most_calls = std::max(most_calls, g_call_list.applied);
    }
    // The rounds reached deep into play and auction.
    EXPECT_GT(most_cards, 8) << most_cards;
    EXPECT_GT(most_calls, 8) << most_calls;
}

}  // namespace
