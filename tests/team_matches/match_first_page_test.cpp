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
        open_document("cup.lin");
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
