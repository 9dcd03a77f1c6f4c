// The demo match of the courseware: its records read as the movie reads them, its boards agreeing
// with their results.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/auction.h"
#include "engine/deal_types.h"
#include "engine/play_state.h"
#include "engine/scoring.h"
#include "engine/lin_tags.h"
#include "engine/lin_scan.h"
#include "match_fixture.h"
#include "movie_support.h"
#include "team_matches/score_window.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"

namespace {

// Read in binary so that line ends stay as they are in the file. A file that cannot be opened
// gives an empty string, which SetUp() reports as a failure.
std::string demo_text() {
    std::ifstream in(std::string(DEALCRAFT_COURSEWARE) + "/hands/STARTER/DEMOCUP.LIN", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Segment {
    std::string id;
    std::string text;  // the records from its board marker to the next
};

class DemoMatch : public MatchTest {
protected:
    // Walks the whole file once, record by record. Each record is filed under its board segment,
    // and those with match data also go to their parsers in file order, so g_match and
    // g_player_names are filled before a test body starts.
    void SetUp() override {
        MatchTest::SetUp();
        ensure_text_buffers();
        text = demo_text();
        ASSERT_FALSE(text.empty());
        LinRecord rec;
        for (std::size_t pos = 0; pos < text.size();) {
            const LinScanResult kind = lin_next_record(text.c_str(), pos, text.size(), rec);
            if (kind == LIN_SCAN_END) break;
            ASSERT_EQ(kind, LIN_SCAN_TAG) << "at " << pos;
            const std::string arg = text.substr(rec.arg_begin, rec.arg_length);
            // The id is the argument up to its first comma, or all of it when there is none:
            // "o1,Open room" gives "o1".
            if (rec.tag == TAG_QX) segments.push_back({arg.substr(0, arg.find(',')), std::string()});
            // Comes after the push, so a segment begins with its own board marker. Records before
            // the first marker belong to no segment.
            if (!segments.empty()) segments.back().text += text.substr(pos, rec.next - pos);
            switch (rec.tag) {
                case TAG_VG: record(parse_lin_vg, arg); break;
                case TAG_PN: record(parse_lin_pn, arg); break;
                case TAG_RS: record(parse_lin_rs, arg); break;
                case TAG_MP: record(parse_lin_mp, arg); break;
                case TAG_BN: record(parse_lin_bn, arg); break;
                case TAG_PW: record(parse_lin_pw, arg); break;
                default: break;
            }
            pos = rec.next;
        }
    }
    std::string text;
    std::vector<Segment> segments;
};

TEST_F(DemoMatch, FourBoardsInTwoRoomsScoredInImps) {
    EXPECT_TRUE(g_match.match_document);
    EXPECT_EQ(g_match.team[0], "Lions");
    EXPECT_EQ(g_match.team[1], "Tigers");
    EXPECT_EQ(match_board_count(), 4);
    EXPECT_EQ(g_player_names.room_seat[ROOM_OPEN][SOUTH], "Ann");
    EXPECT_EQ(g_player_names.room_seat[ROOM_CLOSED][EAST], "Eve");
    const int expected[4] = {1, 12, -12, 13};
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(g_match.board_result[slot], expected[slot]) << slot;
    // 26 is 1 + 12 + 13, the boards with a positive result. The other side's 15 is the 12 of the
    // third board plus 3 that come from no board.
    EXPECT_EQ(g_match.total[0], 26);
    EXPECT_EQ(g_match.total[1], 15);
    ASSERT_EQ(segments.size(), 8u);
    // The two rooms of a board follow each other: k = 5 is room 1 of board 3.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(segments[k].id, board_record_id(k % 2, k / 2 + 1)) << k;
}

TEST_F(DemoMatch, EachRoomPlaysTheContractItsResultNames) {
    for (const Segment& seg : segments) {
        const int room = seg.id[0] == 'c' ? ROOM_CLOSED : ROOM_OPEN;
        // One digit is enough for the four boards here; a two-digit board number would be cut to
        // its first digit.
        const int board = seg.id[1] - '0';
        const RoomResult expected = g_match.result[room][board - 1];
        // A copy, because the movie runs on the same global state; it is put back before the board
        // number is set below.
        const MatchState match = g_match;
        load_movie(seg.text);
        movie_run_page(1);
        // The step limit ends the loop even if the movie never reports its end through a zero
        // resume_offset.
        for (int steps = 0; g_movie_stops.resume_offset != 0 && steps < 50; ++steps) movie_continue();
        for (int seat = 1; seat <= 4; ++seat) {
            int cards = 0;
            // Counts the cards as dealt, so 13 is right although a trick has been played by now.
            for (int suit = 1; suit <= 4; ++suit) cards += g_deal.dealt_suit_length[seat][suit];
            EXPECT_EQ(cards, 13) << seg.id << " seat " << seat;
        }
        EXPECT_EQ(g_contract.tricks_needed, expected.tricks_needed) << seg.id;
        EXPECT_EQ(g_contract.trump, expected.strain) << seg.id;
        EXPECT_EQ(g_contract.declarer, expected.declarer) << seg.id;
        EXPECT_EQ(g_play.tricks_claimed, expected.tricks_made) << seg.id;
        EXPECT_EQ(g_play.cards_played, 4) << seg.id;
        // The deal's dealer and vulnerability are the board number's.
        const ContractState dealt = g_contract;
        // dealt has to be copied before this point, since set_board_vul_dealer() writes the values
        // worked out from the board number into g_contract itself.
        g_match = match;
        g_match.board = board;
        set_board_vul_dealer();
        EXPECT_EQ(dealt.dealer, g_contract.dealer) << seg.id;
        EXPECT_EQ(dealt.ns_vulnerable, g_contract.ns_vulnerable) << seg.id;
        EXPECT_EQ(dealt.ew_vulnerable, g_contract.ew_vulnerable) << seg.id;
    }
}

TEST_F(DemoMatch, TheOtherRoomsAuctionIsReadFromItsRecords) {
    load_movie(text);
    g_auction.dealer_column = 3;  // board 2: East deals
    // The room passed is the one being shown; the auction read is that of the opposite room.
    ASSERT_EQ(read_other_room_auction(ROOM_OPEN, 2), 1);
    // The closed room: 1S P P X 2S 3H P 4H P P P from East's column.
    EXPECT_EQ(g_auction.other_room.cell[1][3].level, 1);
    EXPECT_EQ(g_auction.other_room.cell[1][3].kind, SPADES);
    // Two cells stay blank before East's column, so call n lies in cell n + 2 counted along the
    // rows. The double is the fourth call: cell 6, row 2 column 2.
    EXPECT_EQ(g_auction.other_room.cell[2][2].kind, CALL_DOUBLE);
    EXPECT_EQ(g_auction.other_room.cell[2][4].level, 3);
    EXPECT_EQ(g_auction.other_room.cell[2][4].kind, HEARTS);
    EXPECT_EQ(g_auction.other_room.cell[3][2].level, 4);
    // Two blanks and eleven calls fill 13 cells, which reach into a fourth row.
    EXPECT_EQ(g_auction.other_rows, 4);
    // A board without records returns 0 and also clears the row count left by the read before it.
    EXPECT_EQ(read_other_room_auction(ROOM_OPEN, 7), 0);
    EXPECT_EQ(g_auction.other_rows, 0);
}

}  // namespace
