/*
 * Checks the text lin_deal_records() makes from the global deal, auction, play and match state,
 * and the way save_lin_deal_file() puts it on disk. The Writer tests set those globals by hand or
 * by running a movie, then compare the text or read it back through the movie engine. The cards
 * played are written from g_played_cards, not from the play record, so a test that wants them
 * calls keep_play_line() first. The SaveFile tests work in the program's folder and look at what
 * is left there after a good or a failed save.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "engine/auction.h"
#include "engine/deal_types.h"
#include "engine/movie_table.h"
#include "engine/play_state.h"
#include "match_fixture.h"
#include "movie_support.h"
#include "file_size_limit.h"
#include "program_fixture.h"
#include "base/path_resolver.h"
#include "team_matches/lin_writer.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"

namespace {

class Writer : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        // Has to follow the reset in MatchTest::SetUp(); the read-back test repeats the same pair
        // before it loads its second movie.
        ensure_text_buffers();
    }
};

// Runs a movie through all its stops, as a reader paging to its end does.
void run_movie(const std::string& text) {
    load_movie(text);
    movie_run_page(1);
    // The limit of 200 steps keeps a movie that never reaches its end from hanging the test.
    for (int steps = 0; g_movie_stops.resume_offset != 0 && steps < 200; ++steps) movie_continue();
}

// The card line of the play record in order, as card codes.
std::vector<int> played_line() {
    std::vector<int> line;
    for (int t = 1; t <= 13; ++t)
        for (int p = 1; p <= 4; ++p) {
            const PlayRecordEntry& e = g_play_record.entry[t][p];
            // Only entries up to cards_played count. With 10 cards, trick 3 gives its places 1 and
            // 2 (cards 9 and 10), and place 3 would be card 11.
            if (is_suit(e.suit) && is_rank(e.rank) && (t - 1) * 4 + p <= g_play.cards_played)
                line.push_back(card_code(e.suit, e.rank));
        }
    return line;
}

// What a single-deal record keeps of the cards played: its line of play.
void keep_play_line(const std::vector<int>& line) {
    g_played_cards = PlayedCardList{};
    // Element 0 holds the number of cards; the cards themselves start at element 1.
    g_played_cards.card[0] = static_cast<int>(line.size());
    for (std::size_t i = 0; i < line.size() && i < 52; ++i) g_played_cards.card[i + 1] = line[i];
}

const char* kDeal = "md|3SAKQ2HK54DA3CQ432,SJ86HQJ2DKJ7CJ987,ST54HA96DQT5CAK65,S973HT873D98642CT|";

TEST_F(Writer, ADealWithoutCallsOrCards) {
    g_contract.dealer = 1;
    g_deal.card_owner[1][14] = 1;   // South: the ace of spades
    g_deal.card_owner[4][2] = -3;   // North played the two of clubs: still North's card
    g_deal.card_owner[2][13] = 2;
    // Hands run South, West, North, East, and a suit letter is written even when the suit is
    // empty. The minus sign on the two of clubs marks it as played, yet it is still listed in
    // North's hand. The four names come twice, once for each room.
    EXPECT_EQ(lin_deal_records(), "pn|South,West,North,East,South,West,North,East|md|1SAHDC,SHKDC,SHDC2,SHDC|sv|0|"
                                  "\r\npg||\r\n");
}

TEST_F(Writer, VulnerabilityLetters) {
    struct Case {
        int ns, ew;
        const char* record;
    } cases[] = {{1, 1, "sv|b|"}, {1, 0, "sv|n|"}, {0, 1, "sv|e|"}, {0, 0, "sv|0|"}};
    for (const auto& c : cases) {
        g_contract.ns_vulnerable = c.ns;
        g_contract.ew_vulnerable = c.ew;
        EXPECT_NE(lin_deal_records().find(c.record), std::string::npos) << c.record;
    }
}

TEST_F(Writer, PlayersOnlyOutsideAnImpsTeamMatch) {
    struct Case {
        bool read, pairs;
        int scoring;
        bool written;
    } cases[] = {{false, false, 0, true}, {true, false, 0, false}, {true, true, 0, true}, {true, false, 1, true}};
    for (const auto& c : cases) {
        g_match.match_document = c.read;
        g_match.pairs_event = c.pairs;
        g_match.scoring_type = c.scoring;
        // Searching backwards from position 0 matches only at the very start. The names are left
        // out in just one of the four cases: a match document that is no pairs event and has
        // scoring type 0.
        EXPECT_EQ(lin_deal_records().rfind("pn|", 0) == 0, c.written) << c.read << c.pairs << c.scoring;
    }
}

TEST_F(Writer, CallsWithTheirNotesAndSixCardsOnTwoLines) {
    g_contract.dealer = 2;
    g_auction.dealer_column = 1;
    // Level 0 marks the calls that are not bids: kinds 1, 2 and 3 come out as P, D and R. Kind 5
    // at level 1 is 1N.
    const int calls[] = {call_code(1, 5), call_code(0, 2), call_code(0, 3), call_code(2, 4), call_code(0, 1)};
    for (int k = 0; k < 5; ++k) g_call_list.calls[k] = calls[k];
    g_call_list.count = 5;
    g_auction.call_notes[1][1] = "15-17";
    g_auction.call_notes[2][1] = "Stayman? no|ep|";  // the fifth call wraps to row 2
    keep_play_line({card_code(1, 14), card_code(1, 2), card_code(1, 3), card_code(1, 4), card_code(2, 10),
                    card_code(2, 11)});
    g_play.tricks_claimed = 9;
    g_match.match_document = true;
    const std::string out = lin_deal_records();
    // Each note follows its call, without the bars that would have ended the record early. The
    // fifth and sixth cards go on a second line.
    EXPECT_EQ(out.substr(out.find("sv|0|")),
              "sv|0|mb|1N|an|15-17|mb|D|mb|R|mb|2C|mb|P|an|Stayman? noep|pg||\r\n"
              "pc|SA|pc|S2|pc|S3|pc|S4|pg||\r\n"
              "pc|HT|pc|HJ|pg||\r\n"
              "mc|9|pg||\r\n");
}

TEST_F(Writer, FourCardsEndTheirLineOnce) {
    keep_play_line({card_code(3, 5), card_code(3, 6), card_code(3, 7), card_code(3, 8)});
    g_match.match_document = true;
    const std::string out = lin_deal_records();
    // The fourth card closes the line and no empty card line follows it. The last pg is the
    // closing line, which here has no mc record because nothing was claimed.
    EXPECT_EQ(out.substr(out.find("sv|0|")), "sv|0|\r\npc|D5|pc|D6|pc|D7|pc|D8|pg||\r\npg||\r\n");
}

TEST_F(Writer, NamesCannotAddRecordsOrFields) {
    g_player_names.room_seat[0][1] = "Ann|ep|";
    g_player_names.room_seat[0][2] = "Bob, Jr.";
    const std::string out = lin_deal_records();
    // Commas separate the names and bars end the record, so both are dropped from a name: "Bob,
    // Jr." becomes "Bob Jr.".
    EXPECT_EQ(out.substr(0, out.find("|md|")), "pn|Annep,Bob Jr.,North,East,South,West,North,East");
}

TEST_F(Writer, WhatIsWrittenReadsBackAsTheSameDeal) {
    run_movie(std::string(kDeal) + "sv|e|mb|1C|mb|P|mb|1S|mb|P|mb|1N|an|12-14|mb|P|mb|3N|mb|p|mb|p|mb|p|pg||" +
              "pc|D6|pc|DA|pc|D7|pc|D5|pg||pc|SA|pc|S6|pc|S4|pc|S3|pg||pc|SK|pc|S8|pg||mc|10|");
    // These checks prove that the movie was really read; without them two equally empty states
    // would compare as equal.
    ASSERT_EQ(g_contract.tricks_needed, 9);
    ASSERT_EQ(g_contract.declarer, NORTH);
    ASSERT_EQ(g_play.cards_played, 10);
    ASSERT_EQ(g_play.tricks_claimed, 10);
    // Copies the play record into the list the writer takes its cards from; without it the text
    // would have no line of play.
    keep_play_line(played_line());

    // Everything is copied by value, because the reset below clears the globals.
    const DealHands deal = g_deal;
    const ContractState contract = g_contract;
    const AuctionGrid grid = g_auction.grid;
    const std::string note = g_auction.call_notes[2][2];
    const std::vector<int> line = played_line();
    const int claimed = g_play.tricks_claimed;
    const std::string written = lin_deal_records();

    reset_all_state();
    ensure_text_buffers();
    run_movie(written);
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank)
            EXPECT_EQ(g_deal.card_owner[suit][rank], deal.card_owner[suit][rank]) << suit << " " << rank;
    EXPECT_EQ(g_contract.dealer, contract.dealer);
    EXPECT_EQ(g_contract.ns_vulnerable, contract.ns_vulnerable);
    EXPECT_EQ(g_contract.ew_vulnerable, contract.ew_vulnerable);
    EXPECT_EQ(g_contract.tricks_needed, contract.tricks_needed);
    EXPECT_EQ(g_contract.trump, contract.trump);
    EXPECT_EQ(g_contract.declarer, contract.declarer);
    for (int r = 1; r <= AUCTION_ROWS; ++r)
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(g_auction.grid.cell[r][c].level, grid.cell[r][c].level) << r << c;
            EXPECT_EQ(g_auction.grid.cell[r][c].kind, grid.cell[r][c].kind) << r << c;
        }
    // North deals from column 2, so the fifth call, 1N, falls in row 2 column 2. Comparing with
    // the literal keeps two empty notes from passing.
    EXPECT_EQ(note, "12-14");
    EXPECT_EQ(g_auction.call_notes[2][2], note);
    EXPECT_EQ(played_line(), line);
    EXPECT_EQ(g_play.tricks_claimed, claimed);
}

class SaveFile : public ProgramTest {};

TEST_F(SaveFile, ReplacesTheFileAndLeavesNothingBeside) {
    write_file("hands/deals/Mine.lin", "old bytes");
    g_contract.dealer = 4;
    // The capitals and backslashes must lead to the existing Mine.lin. A second file with the name
    // in capitals would show in the count below.
    ASSERT_EQ(save_lin_deal_file("HANDS\\DEALS\\MINE.LIN"), 1);
    EXPECT_EQ(read_file("hands/deals/Mine.lin"), lin_deal_records());
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "hands/deals")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(SaveFile, AFailedSaveLeavesTheOldFile) {
    write_file("hands/deals/Mine.lin", "old bytes");
    {
        // The new content cannot be written whole, as on a full disk.
        FileSizeLimit full(4);
        // The limit covers only the save; it is lifted before the old content is read and the
        // folder is counted.
        EXPECT_EQ(save_lin_deal_file("hands\\deals\\Mine.lin"), 0);
    }
    EXPECT_EQ(read_file("hands/deals/Mine.lin"), "old bytes");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "hands/deals"),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file is left behind
    // A missing folder, a path that climbs out of the program's folder and an empty name are each
    // refused with 0.
    EXPECT_EQ(save_lin_deal_file("hands\\nowhere\\Mine.lin"), 0);
    EXPECT_EQ(save_lin_deal_file("..\\outside.lin"), 0);
    EXPECT_EQ(save_lin_deal_file(""), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "outside.lin"));
}

}  // namespace
