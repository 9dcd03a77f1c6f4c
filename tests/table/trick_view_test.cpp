/*
 * Drives the trick display through the table fixture: tests put a played deal or a hand-set play
 * record into global state, paint, and read back pixels and rectangles, or ask directly for the
 * lines and sentences built from that state. SetUp leaves each test with a finished auction, 4S by
 * South, so card play can start at once with West's lead. Tests of the review choose the trick and
 * the step counter themselves before painting. Probe positions come from facts() and
 * played_card_pos, so they move with the layout.
 */
#include "table/trick_view.h"

#include <cctype>
#include <vector>

#include "base/language.h"
#include "table_fixture.h"

using platform::Color;
using platform::Rect;

namespace {

// Each run of digits becomes one number, so a count line can be checked without knowing its
// language: "NS 2 EW 1" gives {2, 1}. The cast is needed because translated text can hold bytes
// above 127, and isdigit is undefined for negative values.
std::vector<int> numbers_in(const std::string& s) {
    std::vector<int> out;
    for (std::size_t i = 0; i < s.size();) {
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            int n = 0;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) n = n * 10 + (s[i++] - '0');
            out.push_back(n);
        } else {
            ++i;
        }
    }
    return out;
}

// Blue has to stay below 140 here and above 230 in white(), so no pixel can pass both tests.
bool yellow(Color c) { return c.r > 200 && c.g > 200 && c.b < 140; }
bool white(Color c) { return c.r > 230 && c.g > 230 && c.b > 230; }

class TricksTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        deal();
        bid("1SP2SP4SPPP");  // South declares, West leads
    }
    // West wins trick 1, North trick 2, South tricks 3 and 4.
    void four_tricks() {
        // Each string is one trick in playing order, two characters a card, starting with the seat
        // on lead. The winner leads next, so West starts the second string, North the third and
        // South the fourth; reordering the strings would give the cards to the wrong seats.
        play("HQH4H2H3");
        gather();
        play("HJHAH5HK");
        gather();
        play("S3S2SAS6");
        gather();
        play("SKS8STS7");
        gather();
    }
    // The trick's cards, set as the card play leaves them: seat, card, the seat winning after it.
    static void set_card(int trick, int place, int seat, const char* card, int winner) {
        // Trick and place count from 1. Only the record is written, so a test that paints must set
        // g_play.trick_number and trick_position to match.
        PlayRecordEntry& e = g_play_record.entry[trick][place];
        e.seat = seat;
        e.suit = card_suit(card);
        e.rank = card_rank(card);
        e.win_seat = winner;
    }
    // Samples every second pixel, starting two pixels inside the edges. The result is a measure to
    // compare between two paints of the same box, not an area.
    int non_grey_in(const Rect& r) const {
        int n = 0;
        for (int y = r.top + 2; y < r.bottom - 2; y += 2)
            for (int x = r.left + 2; x < r.right - 2; x += 2)
                if (!near_colour(at(x, y), platform::rgb(192, 192, 192))) ++n;
        return n;
    }
};

// The counts stop at the trick under review, not at the last one played: North-South hold three of
// four tricks, yet the line for trick 3 must say 2 and 1.
TEST_F(TricksTest, TheReviewOfTrickThreeCountsTricksOneToThreeInEveryLanguage) {
    four_tricks();
    EXPECT_EQ(g_play.ns_tricks, 3);
    for (int language = 1; language <= LANGUAGE_COUNT; ++language) {
        g_language = language;
        apply_language_strings();
        const std::vector<int> n = numbers_in(review_count_line(language, 3));
        // A fatal check, because the next lines index n[0] and n[1].
        ASSERT_EQ(n.size(), 2u) << language;
        EXPECT_EQ(n[0], 2) << language;  // North-South: tricks 2 and 3
        EXPECT_EQ(n[1], 1) << language;  // East-West: trick 1
        EXPECT_EQ(numbers_in(review_trick_line(language, 3)), std::vector<int>{3});
    }
    g_language = LANG_ENGLISH;
    apply_language_strings();
    EXPECT_EQ(review_count_line(LANG_ENGLISH, 3), "NS 2 EW 1");
    EXPECT_EQ(review_trick_line(LANG_GERMAN, 3), "Stich 3");
    EXPECT_EQ(review_trick_line(LANG_POLISH, 3), "Trick 3");
}

TEST_F(TricksTest, TheReviewShowsOneCardMorePerStep) {
    four_tricks();
    g_trick_review.reviewed_trick = 2;
    // Starting from 0 means the first step must already show something; after that each card must
    // add to the count.
    int previous = 0;
    for (int step = 1; step <= 4; ++step) {
        g_deal_window_state.trick_review_counter = step;
        paint();
        const Rect box = g_trick_review.review_box;
        ASSERT_FALSE(box.empty());
        EXPECT_EQ(box.right, facts().client_width - 5);
        const int n = non_grey_in(box);
        EXPECT_GT(n, previous) << step;
        previous = n;
    }
    // The trick in progress is no past trick.
    g_trick_review.reviewed_trick = 4;
    // The counter still stands at 4 from the loop, so only the choice of trick can empty the box.
    // Reviewed tricks count from 0: with four gathered, index 4 is the fifth trick.
    paint();
    EXPECT_TRUE(g_trick_review.review_box.empty());
}

TEST_F(TricksTest, WithAnimationTheReviewGrowsACardEvery500Milliseconds) {
    four_tricks();
    g_trick_review.reviewed_trick = 1;
    g_deal_window_state.trick_review_counter = 1;  // as the mouse handler starts it
    platform::set_timer(g_deal_window, TIMER_TRICK_REVIEW, 500);
    paint();
    int previous = non_grey_in(g_trick_review.review_box);
    for (int step = 2; step <= 4; ++step) {
        // No paint() follows, so the timer's tick has to bring the redraw by itself.
        advance(500);
        EXPECT_EQ(g_deal_window_state.trick_review_counter, step);
        const int n = non_grey_in(g_trick_review.review_box);
        EXPECT_GT(n, previous) << step;
        previous = n;
    }
    // Two more periods would carry the counter to 6 if it went on counting.
    advance(1000);
    EXPECT_EQ(g_deal_window_state.trick_review_counter, 4);  // the timer stops at four cards
}

TEST_F(TricksTest, QuittedTricksLieInTheSidePanelByWhoWonThem) {
    four_tricks();
    paint();
    // The rectangles count from 0 while tricks in the play record count from 1, so r[0] is trick 1
    // and r[4] belongs to a trick not yet played.
    const auto& r = g_trick_review.quitted_trick_rect;
    EXPECT_EQ(r[0].left, g_layout.side_panel_left);
    EXPECT_EQ(r[0].height(), g_cards.card_width);   // West's trick lies on its side
    EXPECT_EQ(r[1].height(), g_cards.card_height);  // North's stands
    EXPECT_EQ(r[0].right, r[1].left);               // each cut where the next begins
    // Together with the line above, this leaves a strip exactly 12 wide visible of trick 1.
    EXPECT_EQ(r[1].left - r[0].left, 12);
    EXPECT_EQ(r[3].bottom, g_layout.lower_area_top - 5);
    EXPECT_TRUE(r[4].empty());
}

TEST_F(TricksTest, ACompleteTrickShowsFourCardsUntilItIsGathered) {
    play("HQH4H2H3");
    // trick_position is the place of the next card, so 5 means that all four cards lie on the
    // table.
    ASSERT_EQ(g_play.trick_position, 5);
    paint();
    const TableFacts f = facts();
    // The position is a seat number: 2 West, 3 North, 4 East. White at either of two spots, near
    // the top right or the lower left, counts as a card.
    auto card_shown = [&](int position) {
        const int x = played_card_pos(f, position, 0), y = played_card_pos(f, position, 1);
        return white(at(x + 60, y + 4)) || white(at(x + 6, y + 90));
    };
    EXPECT_TRUE(card_shown(2));
    EXPECT_TRUE(card_shown(3));
    EXPECT_TRUE(card_shown(4));
    EXPECT_TRUE(g_trick_review.quitted_trick_rect[0].empty());
    // Gathering is what moves the trick: the side panel must be empty before it and filled after
    // it, and the table the other way round.
    gather();
    paint();
    EXPECT_FALSE(card_shown(3));
    EXPECT_FALSE(g_trick_review.quitted_trick_rect[0].empty());
}

TEST_F(TricksTest, WithNarrationTheCardWinningSoFarIsHighlighted) {
    // The option is 1 for on and -1 for off, so a test for zero would not tell them apart.
    g_display_options.annotate_cards = 1;
    // Trick 2: West leads a heart, North discards, East trumps.
    g_play.trick_number = 2;
    // Three cards are down and the fourth is awaited.
    g_play.trick_position = 4;
    set_card(2, 1, WEST, "H5", WEST);
    set_card(2, 2, NORTH, "C2", WEST);
    set_card(2, 3, EAST, "S2", EAST);
    paint();
    const TableFacts f = facts();
    auto top_right = [&](int position) {
        return at(played_card_pos(f, position, 0) + 60, played_card_pos(f, position, 1) + 4);
    };
    auto bottom_left = [&](int position) {
        return at(played_card_pos(f, position, 0) + 5, played_card_pos(f, position, 1) + 92);
    };
    EXPECT_TRUE(white(bottom_left(2)));   // the lead, overtaken
    EXPECT_TRUE(white(top_right(3)));     // a discard that overtakes nothing
    EXPECT_TRUE(yellow(top_right(4)));    // the trump wins so far
    set_card(2, 4, SOUTH, "SA", SOUTH);
    // South's ace now wins, so East's two of spades must lose its mark and turn white again.
    g_play.trick_position = 5;
    paint();
    EXPECT_TRUE(white(top_right(4)));     // a higher trump followed
    // Without narration nothing is marked.
    g_display_options.annotate_cards = -1;
    paint();
    EXPECT_TRUE(white(top_right(4)));
    // The movie's YW record marks the winner without narration.
    g_movie_table.winning_card_marks = 1;
    // Going back to 4 takes South's ace out of the trick although its entry is still in the
    // record, so East's two wins again.
    g_play.trick_position = 4;
    paint();
    EXPECT_TRUE(yellow(top_right(4)));
}

TEST_F(TricksTest, EnglishSentencesByCaseAndTense) {
    // Spades must be trumps for the last card to count as a trump. The four entries then give one
    // case each of leading, following, discarding and trumping.
    g_contract.trump = SPADES;
    set_card(5, 1, WEST, "H5", WEST);
    set_card(5, 2, NORTH, "H9", NORTH);
    set_card(5, 3, EAST, "C2", NORTH);
    set_card(5, 4, SOUTH, "S2", SOUTH);
    // Winning turns the closing full stop into a comma and fills the third line; tense changes
    // only the verb in the first.
    struct Case {
        int place;
        bool past, won;
        const char* line1;
        const char* lead_in;
        const char* closing;
        const char* line3;
    } cases[] = {
        {1, false, false, "1. West leads ", " the ", ".", ""},
        {1, true, false, "1. West led ", " the ", ".", ""},
        {2, false, false, "2. North follows", "with the ", ".", ""},
        {2, true, false, "2. North followed", "with the ", ".", ""},
        {3, false, false, "3. East discards", "the ", ".", ""},
        {3, true, false, "3. East discarded", "the ", ".", ""},
        {4, false, true, "4. South trumps", "with the ", ",", "winning trick 5."},
        {4, true, true, "4. South trumped", "with the ", ",", "winning trick 5."},
    };
    for (const Case& k : cases) {
        const CardSentence s = card_sentence(LANG_ENGLISH, 5, k.place, k.past, k.won);
        EXPECT_EQ(s.line1, k.line1);
        EXPECT_EQ(s.lead_in, k.lead_in);
        EXPECT_EQ(s.closing, k.closing);
        EXPECT_EQ(s.line3, k.line3);
    }
    // Dutch leads differ by trick; German adds "aus" and joins the winning line with "und".
    EXPECT_EQ(card_sentence(LANG_DUTCH, 5, 1, false, false).line1, "1. West speelt ");
    EXPECT_EQ(card_sentence(LANG_DUTCH, 5, 1, false, false).closing, " voor.");
    // The sentence takes its seat from the record, so trick 1 needs an entry of its own before it
    // can be asked for.
    set_card(1, 1, WEST, "H5", WEST);
    EXPECT_EQ(card_sentence(LANG_DUTCH, 1, 1, false, false).line1, "1. West komt uit ");
    EXPECT_EQ(card_sentence(LANG_GERMAN, 5, 1, false, true).closing, " aus und");
    // Spanish chooses the article by the queen.
    set_card(5, 2, NORTH, "HQ", NORTH);
    EXPECT_EQ(card_sentence(LANG_SPANISH, 5, 2, false, false).lead_in, "con la ");
    EXPECT_EQ(card_sentence(LANG_SPANISH, 5, 4, false, false).lead_in, "con el ");
    // Places and tricks outside the record give nothing.
    EXPECT_TRUE(card_sentence(LANG_ENGLISH, 0, 1, false, false).line1.empty());
    // Trick 0 lies below the first trick and place 7 beyond the fourth card.
    EXPECT_TRUE(card_sentence(LANG_ENGLISH, 5, 7, false, false).line1.empty());
}

TEST_F(TricksTest, NarrationWithoutPicturesWritesBesideTheNameStrips) {
    g_display_options.annotate_cards = 1;
    g_display_options.pictures_of_cards = -1;
    play("HQHA");
    paint();
    // West's sentence box ends at the right of its name strip, in light grey.
    const Rect strip = g_hands_view.name_strip_rect[2];
    EXPECT_TRUE(near_colour(at(strip.right - 20, strip.top + 4), platform::rgb(192, 192, 192)));
}

}  // namespace
