// A lesson's movie deals, bids and plays a whole board; the table shows each stop as it stands.
#include "table_fixture.h"

using platform::Rect;

namespace {

const char* const kBoard =
    "ah|Lesson 3|ah|Drawing trumps|md|1SAKJ54HK3DA72CQ86,S86HQJT9DQJT8CAJ5,SQT3HA874DK95CK32,|sv|n|pg||\n"
    "mb|1SP2SP|pg||\n"
    "mb|4SPPP|pg||\n"
    "pc|HQHAH2H3|pg||\n"
    "pc|S3S2SKS6|pg||\n"
    "pc|SAS8STS7|pg||\n"
    "pc|SJH9SQS9|pg||\n"
    "pc|D5D3DAD8|pg||\n"
    "pc|HKHTH4H5|pg||\n"
    "pc|D2DTDKD4|pg||\n"
    "pc|H7H6S4HJ|pg||\n"
    "pc|C6C5CKC4|pg||\n"
    "pc|H8CTS5DJ|pg||\n"
    "pc|D7DQD9D6|pg||\n"
    "pc|CAC2C7C8|pg||\n"
    "pc|CJC3C9CQ|pg||\n";

struct Stop {
    int calls;       // calls in the auction record
    int trick;       // trick on the table (its four cards shown), 0 before play
    int ns, ew;      // tricks won
};

const Stop kStops[] = {
    {0, 0, 0, 0},  {4, 0, 0, 0},  {8, 0, 0, 0},  {8, 1, 1, 0},  {8, 2, 2, 0},  {8, 3, 3, 0},
    {8, 4, 4, 0},  {8, 5, 5, 0},  {8, 6, 6, 0},  {8, 7, 7, 0},  {8, 8, 8, 0},  {8, 9, 9, 0},
    {8, 10, 10, 0}, {8, 11, 10, 1}, {8, 12, 10, 2}, {8, 13, 11, 2},
};

class MovieOnTheTable : public TableTest {};

TEST_F(MovieOnTheTable, EveryStopOfAFullBoardShowsOnTheTable) {
    RecordFeed movie(kBoard);
    for (const Stop& stop : kStops) {
        ASSERT_TRUE(movie.next_stop());
        paint();
        SCOPED_TRACE("trick " + std::to_string(stop.trick) + ", calls " + std::to_string(stop.calls));
        // The auction record holds every call made.
        int calls = 0;
        for (int row = 1; row <= 10; ++row)
            for (int column = 1; column <= 4; ++column) calls += g_table_panels.auction_cell_rect[row][column].empty() ? 0 : 1;
        EXPECT_EQ(calls, stop.calls);
        EXPECT_EQ(g_play.ns_tricks, stop.ns);
        EXPECT_EQ(g_play.ew_tricks, stop.ew);
        // Each hand shows exactly the cards it holds.
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 2; rank <= 14; ++rank) {
                const bool held = g_deal.card_owner[suit][rank] > 0;
                EXPECT_EQ(!g_hands_view.card_rect[suit][rank].empty(), held) << suit << " " << rank;
            }
        // Earlier tricks lie in the strip; the trick of this stop is on the table with its line.
        int quitted = 0;
        for (const Rect& r : g_trick_review.quitted_trick_rect) quitted += r.empty() ? 0 : 1;
        EXPECT_EQ(quitted, stop.trick > 0 ? stop.trick - 1 : 0);
        if (stop.trick > 0) {
            EXPECT_EQ(g_play.trick_position, 5);
            EXPECT_FALSE(g_table_panels.message_panel_rect.empty());
            EXPECT_FALSE(g_table_panels.tricks_panel_rect.empty());
            const TableFacts f = facts();
            for (int place = 1; place <= 4; ++place) {
                const PlayRecordEntry& e = g_play_record.entry[stop.trick][place];
                const int position = seat_to_screen_pos(f, e.seat);
                const platform::Color c =
                    at(played_card_pos(f, position, 0) + 35, played_card_pos(f, position, 1) + 48);
                EXPECT_FALSE(near_colour(c, g_display_colors.color[SLOT_DEAL])) << place;
            }
            EXPECT_TRUE(g_hands_view.dummy_columns_drawn);  // North, the dummy, at the top
        } else {
            EXPECT_TRUE(g_table_panels.tricks_panel_rect.empty() == (stop.calls < 8));
        }
    }
    EXPECT_FALSE(movie.next_stop());
}

}  // namespace
