// A recorded match opened in the running program, on its first page before any board record.
#include <string>

#include "engine/deal_types.h"
#include "shell/document_opener.h"
#include "engine/auction.h"
#include "engine/play_state.h"
#include "engine/movie_state.h"
#include "program_fixture.h"
#include "table/movie_view.h"
#include "engine/match_state.h"
#include "base/card_ids.h"
#include "base/command_ids.h"
#include "lessons/table_requests.h"
#include "platform/messages.h"

namespace {

class MatchFirstPage : public ProgramTest {};

// The first page shows the header's first board, with that board's dealer and vulnerability.
TEST_F(MatchFirstPage, ShowsTheHeadersFirstBoard) {
    struct Case {
        const char* first;
        int board, dealer, ns, ew;
    } cases[] = {
        {"6", 6, EAST, 0, 1},   // board 6: East deals, East-West vulnerable
        {"1", 1, NORTH, 0, 0},  // board 1: North deals, nobody vulnerable
        {"11", 11, SOUTH, 0, 0},
    };
    write_minimal_book();
    ASSERT_EQ(start(), 1);
    for (const Case& c : cases) {
        const std::string first = c.first;
        write_file("cup.lin", "vg|Cup,Final,I," + first + ",12,Lions,0,Tigers,0|\r\nst||nt|The match.|pg||\r\n"
                              "qx|o" + first + ",Open room|st||md|1SAKQJHAKQJDAKQCAK,,,|nt|Board.|pg||\r\n");
        SCOPED_TRACE(first);
        open_document_path("cup.lin");
        ASSERT_TRUE(g_match.match_document);
        ASSERT_EQ(g_movie_board.board_cursor, 0) << "still before the board record";
        EXPECT_EQ(g_match.board, c.board);
        EXPECT_EQ(match_title().board, c.board);
        EXPECT_EQ(g_contract.dealer, c.dealer);
        EXPECT_EQ(g_contract.ns_vulnerable, c.ns);
        EXPECT_EQ(g_contract.ew_vulnerable, c.ew);
    }
}

}  // namespace

// A match recorded as the archives keep them: results, players, two rooms of each board, calls and
// cards, but no links on its pages. It opens on its first board; Forward and End are off, and
// neither they nor the Right key step into the boards, since a match is stepped by its links.
TEST_F(MatchFirstPage, AMatchWithoutLinksShowsItsFirstBoardOnly) {
    const std::string board1 = "md|3SAKQJ2HK32DA4CK32,S7643HQJ4DKQJCQJ4,S1098HA1098D1098CA7,|";
    const std::string board2 = "md|4S5HAK765DAK2CA965,SAKQ2H432D543C432,SJ1098HQJD876CKQJ8,|";
    const std::string plays =
        "pc|S3|pc|SA|pc|S10|pc|S5|pc|SK|pc|S9|pc|H5|pc|S4|pc|SQ|pc|S8|pc|H6|pc|S6|pc|SJ|pc|S2|pc|C8|pc|S7|";
    write_minimal_book();
    ASSERT_EQ(start(), 1);
    write_file("archive.lin",
               "vg|Archive Teams,Final,I,1,2,Lions,0,Tigers,0|\r\n"
               "rs|4SS=,4SS-1,3NW,3NW+1|\r\n"
               "pn|Ann,Bob,Cid,Dan,Eve,Fay,Gus,Hal|pg||\r\n"
               "qx|o1|" + board1 + "sv|o|mb|1S|mb|p|mb|3S|mb|p|mb|4S|mb|p|mb|p|mb|p|pg||\r\n" + plays + "pg||\r\n"
               "qx|c1|" + board1 + "sv|o|mb|1S|mb|p|mb|4S|mb|p|mb|p|mb|p|pg||\r\n" + plays + "pg||\r\n"
               "qx|o2|" + board2 + "sv|n|mb|p|mb|1H|mb|p|mb|2N|mb|p|mb|3N|mb|p|mb|p|mb|p|pg||\r\n"
               "qx|c2|" + board2 + "sv|n|mb|p|mb|1H|mb|p|mb|3N|mb|p|mb|p|mb|p|pg||\r\n");
    open_document_path("archive.lin");
    pump();
    ASSERT_TRUE(g_match.match_document);
    EXPECT_EQ(g_match.board, 1);
    EXPECT_EQ(match_board_count(), 2);
    EXPECT_EQ(match_title().board, 1);
    EXPECT_EQ(g_contract.dealer, NORTH) << "board 1's dealer";
    EXPECT_FALSE(toolbar_button_enabled(CMD_STEP_FORWARD));
    EXPECT_FALSE(toolbar_button_enabled(CMD_GO_TO_END));

    const int stops = g_movie_stops.stop_count;
    const int cursor = g_movie_board.board_cursor;
    press_key(platform::KEY_RIGHT);
    press_key(platform::KEY_END);
    press_toolbar_button(CMD_STEP_FORWARD);
    press_toolbar_button(CMD_GO_TO_END);
    EXPECT_EQ(g_match.board, 1);
    EXPECT_EQ(g_movie_stops.stop_count, stops);
    EXPECT_EQ(g_movie_board.board_cursor, cursor);
    EXPECT_EQ(match_title().board, 1);
    EXPECT_FALSE(toolbar_button_enabled(CMD_STEP_FORWARD));
}
