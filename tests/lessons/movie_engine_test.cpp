/*
 * Runs small lesson movies through the engine without a window and checks the global state left at
 * each halt. A movie is a chain of two-letter tags with arguments; text tags build the commentary,
 * and stop tags end a run, which movie_continue() takes up at resume_offset. The first tests pin
 * down single rules for stops, page ends, pending stops, fast-forward and look-ahead. The later
 * ones record the whole visible state in a Snapshot on the way forward, step back with nav_back(),
 * and demand the same state again, since a back step replays the page silently up to the earlier
 * stop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/auction.h"
#include "engine/document_state.h"
#include "engine/movie_table.h"
#include "engine/play_state.h"
#include "engine/lin_tags.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/page_state.h"
#include "support/movie_support.h"
#include "platform/system.h"
#include "support/program_fixture.h"
#include "lessons/lesson_page_state.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"
#include "lessons/navigation.h"

namespace {

// The engine keeps its state in globals, so it is reset both before and after a test; otherwise
// one movie's stops or styles would leak into the next. The text buffers have to be there before
// load_movie() is called.
class MovieEngine : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all_state();
        ensure_text_buffers();
        set_document_name("BOOKS\\TEST.LIN");
    }
    void TearDown() override { reset_all_state(); }
    void open(const std::string& text) {
        load_movie(text);
        movie_run_page(1);
    }
    // A read-only view of the live state, not a copy: it follows each run. Tests that need to
    // change a stop value write to g_movie_stops by name.
    const MovieStopState& st = g_movie_stops;
};

TEST_F(MovieEngine, HaltsAtEachStopResumesAfterItAndCountsTheEnd) {
    const std::string text = "nt|One|pg||at| two|pg||at| three|";
    open(text);
    EXPECT_EQ(commentary(), "One");
    EXPECT_EQ(st.stop_count, 1);
    EXPECT_EQ(st.last_stop_tag, TAG_PG);
    // Offsets count from 1, so that 0 is free to mean that nothing is left to resume. Here pg||
    // begins at 7, the tag after it at 11, and the offset is 12.
    EXPECT_EQ(st.resume_offset, text.find("pg||") + 4 + 1);
    EXPECT_EQ(st.resume_page, 1);
    movie_continue();
    EXPECT_EQ(commentary(), "One two");
    EXPECT_EQ(st.stop_count, 2);
    movie_continue();
    EXPECT_EQ(commentary(), "One two three");
    EXPECT_EQ(st.stop_count, 3) << "the end of a page with stops is one more stop";
    EXPECT_EQ(st.resume_offset, 0u);
    // The highest count reached is kept per page; this is page 1, with two PG stops and its end.
    EXPECT_EQ(st.page_stop_max[1], 3);
    movie_continue();
    EXPECT_EQ(commentary(), "One two three");
    EXPECT_EQ(st.stop_count, 3) << "nothing is left to resume";
}

TEST_F(MovieEngine, AMovieWithoutStopsRunsToItsEnd) {
    open("nt|All|at| of it|");
    EXPECT_EQ(commentary(), "All of it");
    // The end adds to the count just when the page has had a stop before it, so a movie without
    // stops stays at 0.
    EXPECT_EQ(st.stop_count, 0);
    EXPECT_EQ(st.resume_offset, 0u);
    movie_continue();
    EXPECT_EQ(commentary(), "All of it");
}

TEST_F(MovieEngine, APgAtTheVeryEndHaltsThereAndContinuingCountsTheEnd) {
    const std::string text = "nt|a|pg||";
    open(text);
    // The text is 9 characters long and the offset is 10, one past the end. Not being 0, it still
    // allows one more continue, which reads nothing but counts the end as stop 2.
    EXPECT_EQ(st.resume_offset, text.size() + 1);
    movie_continue();
    EXPECT_EQ(st.stop_count, 2);
    EXPECT_EQ(st.resume_offset, 0u);
    EXPECT_EQ(commentary(), "a");
}

TEST_F(MovieEngine, LowerCaseTagsAndEveryStopTagHalt) {
    for (const char* stop : {"pg||", "Pg||", "aq|Next|", "lb|*q|", "pa|0|"}) {
        // If a stop tag failed to halt, the following AT would run too and the commentary would be
        // "xy".
        open(std::string("nt|x|") + stop + "at|y|");
        EXPECT_EQ(commentary(), "x") << stop;
        EXPECT_EQ(st.stop_count, 1) << stop;
    }
}

TEST_F(MovieEngine, ANameThatIsNoTagEndsThePage) {
    open("nt|a|pg||xx|b|at|c|");
    // The unknown name xx acts like the end of the text: the run counts the end as stop 2, drops
    // the resume point and never reaches the AT behind it.
    movie_continue();
    EXPECT_EQ(commentary(), "a");
    EXPECT_EQ(st.stop_count, 2);
    EXPECT_EQ(st.resume_offset, 0u);
}

TEST_F(MovieEngine, HandAndAuctionDiagramsAreWrappedForTheCommentary) {
    // A hand becomes ^@...@ and an auction ^!...@ within the commentary. The second diagram is set
    // off by a space; in the next movie the text already ends in one and gets no second.
    open("nt|x|ih|SAKQ|ia|1S P|");
    EXPECT_EQ(commentary(), "x^@SAKQ@ ^!1S P@");
    open("nt|ab |ih|S|");
    EXPECT_EQ(commentary(), "ab ^@S@");
}

TEST_F(MovieEngine, ALongestDiagramArgumentIsWrappedWithoutOverflow) {
    // An argument is cut at 11999 characters, one fewer than given here. The wrapping then adds
    // four: a space, ^@ in front and @ behind.
    open("nt|ab|ih|" + std::string(12000, 'S') + "|pg||");
    EXPECT_EQ(commentary(), "ab ^@" + std::string(11999, 'S') + "@");
    EXPECT_EQ(g_tag_argument.size(), 11999u + 4u);
    EXPECT_EQ(st.stop_count, 0) << "the cut rest \"S|\" is no tag and ends the page";
}

TEST_F(MovieEngine, ARunNeverReadsPastTheLoadedText) {
    // The run is started separately so that the length can be shortened in between. The buffer
    // still holds at|b| behind position 5, so only the length can stop the run.
    load_movie("nt|a|at|b|");
    g_document.length = 5;  // as if the text were "nt|a|"
    movie_run_page(1);
    EXPECT_EQ(commentary(), "a");
}

TEST_F(MovieEngine, PendingStopsHaltAtTheirCountAndMoveThePageStart) {
    load_movie("nt|a|pg||at|b|pg||at|c|at|d|pg||");
    // A count of 2 lets the run pass the first PG and halt at the second. Once met it goes back to
    // -1, meaning no target, so that the next run halts at its first stop.
    g_movie_stops.pending_stops = 2;
    movie_run_page(1);
    EXPECT_EQ(commentary(), "ab");
    EXPECT_EQ(st.stop_count, 2);
    EXPECT_EQ(st.pending_stops, -1);
    EXPECT_EQ(g_commentary.page_start_length, 1u) << "the stop passed on the way starts the page part";
    movie_continue();
    // The page part now starts after "ab", length 2, and the AT that adds "c" greys everything up
    // to there.
    EXPECT_EQ(g_commentary.page_start_length, 2u);
    EXPECT_EQ(g_commentary.grey_limit, 2u) << "AT greys what came before the page part";
}

TEST_F(MovieEngine, NeKeepsTheEndFromCountingAndMakesTheNextStepSilent) {
    // The page has one stop, so its end would normally make the count 2; the NE keeps it at 1.
    open("nt|a|pg||ne||at|b|");
    movie_continue();
    EXPECT_EQ(commentary(), "ab");
    EXPECT_EQ(st.stop_count, 1);
    EXPECT_TRUE(g_navigation.silent_replay);
}

TEST_F(MovieEngine, FastForwardAdvancesOneStopPerRunToTheEnd) {
    open("nt|a|pg||at|b|pg||at|c|");
    // State 1 means that fast-forward is under way. It stays 1 after an ordinary stop, becomes 3
    // at the end of the movie, and 2 at a file link, as the next test shows.
    g_movie_flags.fast_forward_state = 1;
    movie_continue();
    EXPECT_EQ(st.stop_count, 2);
    EXPECT_EQ(g_movie_flags.fast_forward_state, 1);
    movie_continue();
    EXPECT_EQ(g_movie_flags.fast_forward_state, 3);
    EXPECT_EQ(commentary(), "abc");
}

TEST_F(MovieEngine, FastForwardEndsAtAFileLink) {
    // The run halts in front of the link without following it, so the text behind it is not added.
    open("nt|a|pg||at|b|lf|next.lin|at|c|");
    g_movie_flags.fast_forward_state = 1;
    movie_continue();
    EXPECT_EQ(g_movie_flags.fast_forward_state, 2);
    EXPECT_EQ(commentary(), "ab");
}

TEST_F(MovieEngine, HaltingLooksAheadForAFileLink) {
    // The look-ahead covers the stretch from the resume point to the next stop. In the second
    // movie a PG comes before the LF, so the link belongs to a later step and is not reported.
    open("nt|a|pg||at|b|lf|next.lin|");
    EXPECT_TRUE(st.link_ahead);
    open("nt|a|pg||at|b|pg||lf|next.lin|");
    EXPECT_FALSE(st.link_ahead);
}

TEST_F(MovieEngine, AFreshRunOfPageOneStartsTheTextAndRowsAgain) {
    // A row letter counts from a = 0: c gives 2, d gives 3 and f gives 5.
    open("nt|a|hf|c|hb|d|wb|e|hq|f|pg||");
    EXPECT_EQ(g_page_rows.hf, 2);
    EXPECT_EQ(g_page_rows.hq, 5);
    g_movie_stops.resume_offset = 0;
    // With the resume point cleared, -1 runs the current page again from its start. The commentary
    // is "a" and not "aa", so the old text has been dropped first.
    movie_run_page(-1);
    EXPECT_EQ(commentary(), "a");
    EXPECT_EQ(g_page_rows.hb, 3);
    // This movie sets no rows, so the values below are the defaults a fresh page starts with; none
    // may remain from the movie before.
    load_movie("at|z|");
    movie_run_page(1);
    EXPECT_EQ(g_page_rows.hf, 25);
    EXPECT_EQ(g_page_rows.hb, 0);
    EXPECT_EQ(g_page_rows.wb, 0);
    EXPECT_EQ(g_page_rows.hq, 26);
}

TEST_F(MovieEngine, RunZeroResetsThePageStateWithoutRunning) {
    open("nt|a|pg||at|b|");
    movie_run_page(0);
    EXPECT_EQ(st.current_page, 0);
    EXPECT_EQ(commentary(), "a");
    EXPECT_NE(st.resume_offset, 0u) << "only a re-run from the start drops the resume point";
}

// Back-step equivalence: every stop reached by a back step looks exactly as when reached going forward.
struct Snapshot {
    // The defaulted comparison covers each member, arrays included. A new field must also be
    // filled in snapshot(): left at its zero value it would be equal on both sides and check
    // nothing.
    std::string commentary;
    std::size_t length, page_start, grey;
    int stop_count, pending, current_page, last_stop_tag, text_shown, resume_page;
    std::size_t resume_offset;
    bool link_ahead;
    int silent, full_height, lesson_view;
    int current_style;
    std::string faces[TEXT_STYLE_COUNT];
    int sizes[TEXT_STYLE_COUNT];
    // Only whether a font exists is recorded, because a replay may make the font anew and a
    // different object must still count as equal.
    bool fonts[TEXT_STYLE_COUNT];
    int colour_current, red1;
    int rows[4];
    std::string title;
    int title_shown, header, bevel, fill, corner;
    std::string table;  // the deal, auction and play as the records left them
    bool operator==(const Snapshot&) const = default;
};

// Cards on the table or quitted. A complete trick reached going forward waits on the table for its
// pause, while a silent re-run gathers it at once: the same cards have been played either way.
int cards_played() { return (g_play.trick_number - 1) * 4 + std::min(g_play.trick_position, 5) - 1; }

Snapshot snapshot() {
    Snapshot s{};
    s.commentary = commentary();
    s.length = g_commentary.length;
    s.page_start = g_commentary.page_start_length;
    s.grey = g_commentary.grey_limit;
    s.stop_count = g_movie_stops.stop_count;
    s.pending = g_movie_stops.pending_stops;
    s.current_page = g_movie_stops.current_page;
    s.last_stop_tag = g_movie_stops.last_stop_tag;
    s.text_shown = g_movie_stops.text_shown;
    s.resume_page = g_movie_stops.resume_page;
    s.resume_offset = g_movie_stops.resume_offset;
    s.link_ahead = g_movie_stops.link_ahead;
    s.silent = g_navigation.silent_replay;
    s.full_height = g_movie_flags.full_height_text;
    s.lesson_view = g_document.lesson_view;
    s.current_style = g_text_styles.current_style;
    for (int i = 0; i < TEXT_STYLE_COUNT; ++i) {
        s.faces[i] = g_text_styles.style[i].face;
        s.sizes[i] = g_text_styles.style[i].size;
        s.fonts[i] = g_text_styles.style[i].font.valid();
    }
    s.colour_current = g_colour_slots.current_slot;
    s.red1 = g_colour_slots.red[1];
    s.rows[0] = g_page_rows.hf;
    s.rows[1] = g_page_rows.hb;
    s.rows[2] = g_page_rows.wb;
    s.rows[3] = g_page_rows.hq;
    s.title = g_page_title.text;
    s.title_shown = g_page_title.title_shown;
    s.header = g_page_frame.tu;
    s.bevel = g_page_frame.depth_3d;
    s.fill = g_page_frame.cq;
    s.corner = g_page_frame.tb;
    // The owner of each of the 52 cards, ranks 2 to 14, goes into one string, so a single
    // misplaced card makes two snapshots differ.
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) s.table += std::to_string(g_deal.card_owner[suit][rank]) + ",";
    for (int row = 1; row <= 10; ++row)
        for (int col = 1; col <= 4; ++col)
            s.table += std::to_string(g_auction.grid.cell[row][col].level) + std::to_string(g_auction.grid.cell[row][col].kind);
    // The play is recorded as a number of cards instead of trick and position, since those two can
    // differ between a forward run and a replay of the same cards.
    s.table += " row " + std::to_string(g_auction.row) + " col " + std::to_string(g_auction.column) + " passes " +
               std::to_string(g_auction.pass_count) + " applied " + std::to_string(g_call_list.applied) + " played " +
               std::to_string(cards_played()) + " vul " +
               std::to_string(g_contract.ns_vulnerable) + std::to_string(g_contract.ew_vulnerable) + " seat " +
               std::to_string(g_movie_table.seat_selection_request) + " hc " + std::to_string(g_movie_table.heading_count);
    return s;
}

// Five stops, with deal, auction and play records, text styles, colours and rows between them.
const char* const kLesson =
    "mn|Opening leads|st||nt|Lesson one.|md|3SAKQJHAKQDAKQCAKQ,ST98HJT9DJT9CJT98,S765H8765D876C765,"
    "S432H432D5432C432|sv|n|hq|c|cr|1200|pg||\r\n"
    "at| The auction:|mb|1s|mb|p|an|strong|cd|1|pg||\r\n"
    "nt|Page two `^\x09red|cp|3|at| and more|mb|2s|mb|p|mb|4s|mb|ppp|3d|2|tu|y|pg||\r\n"
    "at| The lead.|pc|h4|pc|ha|pc|h9|pc|h5|fh|16|ff|1Times New Roman|fm|1|fd|1|pg||\r\n"
    "bt||nt|Full page|hf|c|cq|2|tb|y|sk|n,s|up|2|pg||\r\n"
    "at| The end.|";

TEST_F(MovieEngine, EveryStopReachedByABackStepMatchesTheForwardArrival) {
    // For each k the movie runs to stop k, one step beyond, and back. With k = 5 the step beyond
    // reaches the end, which counts as stop 6, so stepping back from the end is covered too.
    for (int k = 1; k <= 5; ++k) {
        open(kLesson);
        for (int i = 1; i < k; ++i) movie_continue();
        ASSERT_EQ(st.stop_count, k);
        Snapshot forward = snapshot();
        movie_continue();
        ASSERT_EQ(st.stop_count, k + 1);
        nav_back();
        Snapshot back = snapshot();
        // Spells out the fields for the failure message, because a failed comparison of two
        // snapshots does not tell which field differs.
        auto show = [](const Snapshot& x) {
            std::string o;
            o += " len=" + std::to_string(x.length) + " ps=" + std::to_string(x.page_start) + " grey=" + std::to_string(x.grey);
            o += " sc=" + std::to_string(x.stop_count) + " pend=" + std::to_string(x.pending) + " cp=" + std::to_string(x.current_page);
            o += " lst=" + std::to_string(x.last_stop_tag) + " ts=" + std::to_string(x.text_shown) + " rp=" + std::to_string(x.resume_page);
            o += " ro=" + std::to_string(x.resume_offset) + " la=" + std::to_string(x.link_ahead) + " rm=" + std::to_string(x.silent);
            o += " fh=" + std::to_string(x.full_height) + " lv=" + std::to_string(x.lesson_view) + " cs=" + std::to_string(x.current_style);
            for (int i = 0; i < 5; ++i) o += " [" + x.faces[i] + "," + std::to_string(x.sizes[i]) + "," + std::to_string(x.fonts[i]) + "]";
            o += " col=" + std::to_string(x.colour_current) + " r1=" + std::to_string(x.red1);
            for (int r : x.rows) o += " row=" + std::to_string(r);
            o += " table=" + x.table;
            o += " title=" + x.title + " shown=" + std::to_string(x.title_shown) + " h=" + std::to_string(x.header) + " b=" + std::to_string(x.bevel) + " f=" + std::to_string(x.fill) + " c=" + std::to_string(x.corner);
            return o;
        };
        EXPECT_TRUE(back == forward) << show(forward) << "\n" << show(back) << "\n" << "stop " << k << ": forward \"" << forward.commentary << "\" back \""
                                     << back.commentary << "\"";
        EXPECT_EQ(back.commentary, forward.commentary) << "stop " << k;
        if (k == 4) {
            // A trick still waiting is trick 1 at position 5, 0 x 4 + 5 - 1 = 4; once gathered it
            // is trick 2 at position 1, 1 x 4 + 1 - 1 = 4.
            EXPECT_EQ(cards_played(), 4) << "the four cards of the first trick are played";
            // The last bid is 4S, and a bid needs six tricks more than its level: 6 + 4 = 10.
            EXPECT_EQ(g_contract.tricks_needed, 10);
        }
        // The FF that sets style 1 stands between stops 3 and 4. Stepping back from 4 to 3 must
        // therefore undo it, which works only if the replay starts from fresh styles.
        EXPECT_EQ(back.faces[1], forward.faces[1]) << "stop " << k << ": a style made later is not there yet";
        EXPECT_EQ(st.page_stop_max[1], k + 1) << "the highest count reached stays";
        EXPECT_FALSE(g_navigation.back_step_rerun);
        EXPECT_FALSE(g_navigation.silent_replay);
        // Forward again from the stop reached by the back step arrives at k + 1 as before.
        movie_continue();
        EXPECT_EQ(st.stop_count, k + 1);
    }
}

TEST_F(MovieEngine, AFixtureMovieStepsForwardThroughEveryStopAndBackWithIdenticalPages) {
    // Binary mode keeps the line ends as they are in the file, so the engine reads the same bytes
    // on each platform.
    std::ifstream in(std::string(DEALCRAFT_FIXTURES) + "/movies/five_stops.lin", std::ios::binary);
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    std::string movie((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A fixture that cannot be opened also reads as empty, so this stops the test before an empty
    // movie could pass for a result.
    ASSERT_FALSE(movie.empty());
    open(movie);
    // An unused entry at index 0 makes forward[k] the state at stop k.
    std::vector<Snapshot> forward{Snapshot{}, snapshot()};
    while (st.resume_offset != 0) {
        movie_continue();
        forward.push_back(snapshot());
    }
    ASSERT_EQ(st.stop_count, 6) << "five stops and the end";
    // Stepping back starts from the end, stop 6, so the first state compared is that of stop 5.
    for (int k = 5; k >= 1; --k) {
        nav_back();
        ASSERT_EQ(st.stop_count, k);
        EXPECT_TRUE(snapshot() == forward[static_cast<std::size_t>(k)]) << "stop " << k;
        EXPECT_EQ(commentary(), forward[static_cast<std::size_t>(k)].commentary) << "stop " << k;
    }
    nav_back();
    EXPECT_EQ(st.stop_count, 1) << "back at the first stop stays there";
}

TEST_F(MovieEngine, BackAtTheFirstStopDoesNothing) {
    open("nt|a|pg||at|b|pg||");
    nav_back();
    EXPECT_EQ(st.stop_count, 1);
    EXPECT_EQ(commentary(), "a");
}

}  // namespace
