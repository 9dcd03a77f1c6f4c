// Reading the LB argument into a question, and posing it when the movie halts at the LB stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/auction.h"
#include "engine/document_state.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "lessons/questions.h"
#include "lessons/answer_checking.h"
#include "program_fixture.h"
#include "base/random.h"
#include "support/movie_support.h"
#include "table/bidding_box.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"
#include "lessons/navigation.h"

namespace {

// Collects the card codes of hand h in stored order and drops the zeros, which mark empty places.
// The order matters: the tests compare whole vectors, so they check the reading order as well as
// the cards.
std::vector<int> hand(const QuestionSlot& q, int h) {
    std::vector<int> v;
    for (int c : q.cards[h])
        if (c) v.push_back(c);
    return v;
}

// Builds the code the parser stores for a card: suit number times 20 plus rank, with the jack 11
// and the ace 14. The queen of hearts is 2 * 20 + 12 = 52. A letter other than S, H or D counts as
// clubs, so a mistyped suit in a test gives a club.
int card(char suit, int rank) { return (suit == 'S' ? 1 : suit == 'H' ? 2 : suit == 'D' ? 3 : 4) * 20 + rank; }

// One argument with the form, kind and three texts it must give. For arguments that pose nothing
// or are links, the expected kind is QUESTION_NONE and the texts are empty, so a half-read
// question would show up here.
struct ParseCase {
    const char* name;
    std::string argument;
    ParsedQuestion::Form form;
    int kind;
    std::string prompt, choices, answer;
};

class LbArguments : public ::testing::TestWithParam<ParseCase> {};

// The checks are EXPECT and carry the case name, so one wrong field does not hide the others of
// the same argument.
TEST_P(LbArguments, GiveTheirKindAndTexts) {
    const ParseCase& c = GetParam();
    const ParsedQuestion p = parse_question_argument(c.argument);
    EXPECT_EQ(p.form, c.form) << c.name;
    EXPECT_EQ(p.slot.kind, c.kind) << c.name;
    EXPECT_EQ(p.slot.prompt, c.prompt) << c.name;
    EXPECT_EQ(p.slot.choices, c.choices) << c.name;
    EXPECT_EQ(p.slot.answer, c.answer) << c.name;
}

// After the sign and the kind letter, carets divide prompt, choices and answer. In "*YDraw
// trumps?^^Y" the two carets enclose empty choices, and Y is the answer. With the caret right
// after the letter, "*Y^Draw trumps?^Y", the same words land in the choices and the prompt is
// empty.
INSTANTIATE_TEST_SUITE_P(
    Posing, LbArguments,
    ::testing::Values(
        ParseCase{"yes no with its answer", "*YDraw trumps?^^Y", ParsedQuestion::QUESTION, QUESTION_YES_NO,
                  "Draw trumps?", "", "Y"},
        ParseCase{"a caret straight after the letter empties the prompt", "*Y^Draw trumps?^Y",
                  ParsedQuestion::QUESTION, QUESTION_YES_NO, "", "Draw trumps?", "Y"},
        ParseCase{"choices keep bars for tildes", "*MWhich suit?^&Spades~&Hearts^2", ParsedQuestion::QUESTION,
                  QUESTION_CHOICE, "Which suit?", "&Spades|&Hearts", "2"},
        ParseCase{"a call question", "*bYour bid?^^1N,2C", ParsedQuestion::QUESTION, QUESTION_CALL, "Your bid?", "",
                  "1N,2C"},
        ParseCase{"explained card question", ">CLead?^^SA^SAK", ParsedQuestion::QUESTION, QUESTION_CARD, "Lead?", "",
                  "SA"},
        ParseCase{"a hand question", "*HWhich?^^2^SA^SK", ParsedQuestion::QUESTION, QUESTION_HAND, "Which?", "", "2"},
        ParseCase{"points questions empty their answer", "*PCount^^17^SAK", ParsedQuestion::QUESTION,
                  QUESTION_POINTS, "Count", "", ""},
        ParseCase{"fields missing at the end stay empty", "*Y", ParsedQuestion::QUESTION, QUESTION_YES_NO, "", "", ""},
        ParseCase{"a letter that is no kind poses nothing", "*QWhat?^^Y", ParsedQuestion::NOTHING, QUESTION_NONE, "",
                  "", ""},
        ParseCase{"a lone star poses nothing", "*", ParsedQuestion::NOTHING, QUESTION_NONE, "", "", ""},
        ParseCase{"an argument starting with a letter is a link", "chapter2.lin", ParsedQuestion::LINK, QUESTION_NONE,
                  "", "", ""},
        ParseCase{"an empty argument is a link too", "", ParsedQuestion::LINK, QUESTION_NONE, "", "", ""}),
    [](const ::testing::TestParamInfo<ParseCase>& info) {
        // Google Test accepts only letters, digits and underscores in a parameter name, so the
        // readable name is converted: "a lone star poses nothing" becomes
        // a_lone_star_poses_nothing. Names must still differ after this, or registering the tests
        // fails.
        std::string n;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (const char* c = info.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return n;
    });

TEST(LbHands, SuitsAndRanksInEitherCase) {
    // Both spellings must give the same eight cards. A suit letter holds until the next one, so
    // "H543" gives three hearts with the codes 45, 44 and 43.
    for (const char* a : {"*C^^^SKQ2H543DAJ", "*C^^^skq2h543daj"}) {
        const ParsedQuestion p = parse_question_argument(a);
        EXPECT_EQ(hand(p.slot, 0), (std::vector<int>{card('S', 13), card('S', 12), card('S', 2), card('H', 5),
                                                     card('H', 4), card('H', 3), card('D', 14), card('D', 11)}))
            << a;
        // Presence is kept apart from the cards, so a missing second hand can be told from the
        // first without counting cards.
        EXPECT_EQ(p.slot.hand_present[0], 1);
        EXPECT_EQ(p.slot.hand_present[1], 0);
    }
}

TEST(LbHands, TheSecondHandCarriesOnInTheLastSuit) {
    // The first hand ends in hearts, and the caret does not reset the suit. "QJ" has no suit
    // letter of its own and is read as codes 52 and 51.
    const ParsedQuestion p = parse_question_argument("*H^^^SAHK^QJ");
    EXPECT_EQ(hand(p.slot, 1), (std::vector<int>{card('H', 12), card('H', 11)}));
    EXPECT_EQ(p.slot.hand_present[1], 1);
}

TEST(LbHands, OtherCharactersAreSkipped) {
    const ParsedQuestion p = parse_question_argument("*C^^^S A-K 10 x7");
    // '1' and '0' name no rank; the blank, dash and x are passed over.
    EXPECT_EQ(hand(p.slot, 0), (std::vector<int>{card('S', 14), card('S', 13), card('S', 7)}));
}

TEST(LbHands, AFullFirstHandEndsAtTheCharacterAfterIt) {
    // Thirteen cards, then one more character (here 'C', not a caret) ends the field: the second hand follows.
    const ParsedQuestion p = parse_question_argument("*H^^^SAKQJT98765432CK^HA");
    EXPECT_EQ(hand(p.slot, 0).size(), 13u);
    EXPECT_EQ(hand(p.slot, 1), (std::vector<int>{card('S', 13)}))
        << "the 'C' ended the first hand; the K is the second hand's, still in spades";
    // The second hand has its limit too: the hearts from ace to two make thirteen, so the clubs
    // that follow are not read. The last card stored is therefore the two of hearts, code 42.
    const ParsedQuestion q = parse_question_argument("*H^^^SA^HAKQJT98765432CAKQ");
    EXPECT_EQ(hand(q.slot, 1).size(), 13u) << "the second hand ends after its thirteenth card";
    EXPECT_EQ(hand(q.slot, 1).back(), card('H', 2));
}

// The kind letter alone sets both values. T and D share the total and differ only in the
// distribution method, as L and S do for distribution points. S here stands directly after the
// star, so it is a kind letter and not a suit.
TEST(LbHands, PointLettersChooseTypeAndMethod) {
    struct Case {
        char letter;
        int type, method;
    } cases[] = {{'T', POINTS_TOTAL, DIST_LONG},
                 {'D', POINTS_TOTAL, DIST_SHORT_531},
                 {'P', POINTS_HIGH_CARD, DIST_LONG},
                 {'L', POINTS_DISTRIBUTION, DIST_LONG},
                 {'S', POINTS_DISTRIBUTION, DIST_SHORT_531}};
    for (const Case& c : cases) {
        // The three carets leave choices and answer empty, so that "SA" is read as the hand.
        const ParsedQuestion p = parse_question_argument(std::string("*") + c.letter + "?^^^SA");
        EXPECT_EQ(p.slot.kind, QUESTION_POINTS) << c.letter;
        EXPECT_EQ(p.slot.point_type, c.type) << c.letter;
        EXPECT_EQ(p.slot.distribution_method, c.method) << c.letter;
    }
}

TEST(LbTexts, LongTextsAreCutToTheirRoom) {
    // The text must be longer than each of the three limits for the cut to be tested. If a limit
    // is raised above 400, this length has to grow with it.
    const std::string long_text(400, 'a');
    const ParsedQuestion p = parse_question_argument("*M" + long_text + "^" + long_text + "^" + long_text);
    EXPECT_EQ(p.slot.prompt.size(), QUESTION_PROMPT_MAX);
    EXPECT_EQ(p.slot.choices.size(), QUESTION_CHOICES_MAX);
    EXPECT_EQ(p.slot.answer.size(), QUESTION_ANSWER_MAX);
}

// Runs the posing code on the program's global state, without a window. Since that state outlives
// a test, it is reset before and after each one, so the order of the tests does not matter.
class Posing : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all_state();
        ensure_text_buffers();
    }
    void TearDown() override { reset_all_state(); }
    // movie_pose_question takes its text from g_tag_argument, so that is set first. No movie is
    // loaded or run here; tests that need an auction or stops use load_movie instead.
    void pose(const std::string& argument) {
        g_tag_argument = argument;
        movie_pose_question();
    }
};

TEST_F(Posing, AQuestionIsTheOnlyOneOfItsSet) {
    pose("*YDraw trumps?^^Y");
    EXPECT_EQ(g_question_state.active, 1);
    EXPECT_EQ(g_question_set.current, 0);
    EXPECT_EQ(g_question_set.last, 0);
    EXPECT_EQ(g_question_set.slot[0].kind, QUESTION_YES_NO);
    EXPECT_EQ(g_question_set.slot[0].inline_flag, 1);
    EXPECT_EQ(g_question_state.verdict, 0);
    // Choices are counted from 0, so 0 would already mean the first button; -1 stands for no
    // choice yet.
    EXPECT_EQ(g_question_hits.chosen, -1);
    EXPECT_TRUE(question_set_open());
    for (int i = 1; i < QUESTION_SLOTS; ++i) EXPECT_EQ(g_question_set.slot[i].kind, QUESTION_NONE);
}

TEST_F(Posing, ANewQuestionStartsOpenAfterAnAnsweredOne) {
    pose("*YDraw trumps?^^Y");
    // Button 0 of a yes/no question is Yes, which matches the answer Y, so the verdict becomes 1.
    // Without this step the checks below would pass even if posing never cleared the old verdict.
    check_choice_answer(0);
    ASSERT_EQ(g_question_state.verdict, 1);
    // The sign '>' in place of '*' turns the explain flag on.
    pose(">MWhich?^a~b^2");
    EXPECT_EQ(g_question_state.verdict, 0);
    EXPECT_EQ(g_question_state.explain, 1);
    EXPECT_EQ(g_question_hits.chosen, -1);
    EXPECT_TRUE(g_question_state.feedback.empty());
}

TEST_F(Posing, AnUnknownLetterLeavesTheQuestionButNotTheExplainFlag) {
    pose(">YFirst?^^Y");
    // The sign is taken before the kind letter is judged. So '*' clears the flag that '>' had set,
    // while the unknown Z leaves the first question in its slot and still active.
    pose("*ZNothing");
    EXPECT_EQ(g_question_state.active, 1);
    EXPECT_EQ(g_question_set.slot[0].prompt, "First?");
    EXPECT_EQ(g_question_state.explain, 0);
}

// A question the reader could never get right is not posed: the movie rests on its stop without
// a question box, as for a letter that names no kind.
TEST_F(Posing, AQuestionThatCannotBeAnsweredIsNotPosed) {
    // Choice answers count from 1: "Duck~Win" has two labels, so 2 is posed while 3 and 0 are not.
    // For calls one readable answer is enough: in "9S,2H" no bid has level 9, but 2H can be given.
    // For cards the answer must be among the cards of the hand.
    struct Case {
        const char* name;
        const char* argument;
        bool posed;
    } cases[] = {
        {"a yes no question without its answer", "*YDraw?", false},
        {"a yes no answer other than Y or N", "*YDraw?^^maybe", false},
        {"a choice past the last label", "*MHow?^Duck~Win^3", false},
        {"a choice of none", "*MHow?^Duck~Win^0", false},
        {"the last choice", "*MHow?^Duck~Win^2", true},
        {"a call that cannot be read", "*BBid?^^8N,Q", false},
        {"an empty call answer", "*BBid?", false},
        {"one readable call among others", "*BBid?^^9S,2H", true},
        {"a card that is not in the hand", "*CLead?^^HA^SAK", false},
        {"a card question without a hand", "*CLead?^^SA", false},
        {"a hand other than 1 or 2", "*HWhich?^^3^SA^SK", false},
        {"a right choice of blanks", "*MHow?^Duck~  ^2", false},
        {"a right choice of an accelerator mark alone", "*MHow?^Duck~&^2", false},
        {"every choice blank", "*MHow?^ ~ ^1", false},
        {"a blank choice beside the right one", "*MHow?^Duck~ ^1", true},
        {"the second hand when there is none", "*HWhich?^^2^SA", false},
    };
    for (const Case& c : cases) {
        // A refused argument leaves an earlier question standing, as the unknown letter does
        // above. Without closing and resetting, a refused case after a posed one would still find
        // active at 1 and current at 0.
        close_question();
        reset_question_set();
        pose(c.argument);
        EXPECT_EQ(g_question_state.active, c.posed ? 1 : 0) << c.name;
        EXPECT_EQ(g_question_set.current, c.posed ? 0 : -1) << c.name;
    }
}

// A call question is posed only when one of its answers may be called in the auction on the table
// when the movie stops at it.
TEST_F(Posing, ACallQuestionWhoseEveryAnswerIsIllegalInItsAuctionIsNotPosed) {
    // Three hands are written out and the fourth is left empty after the last comma.
    const std::string deal = "md|1SAKQJ5HKQ3DA72CQ86,S86HJT92DQJT8CAJ5,SQT3HA874DK95CK32,|";
    // After 1NT-P-3NT-P the bid to beat is 3NT: 2C is too low, 4C is enough, and a pass is legal
    // at any turn. After 1S-P the caller is the bidder's partner and may not double; after 1S
    // alone it is an opponent, who may.
    struct Case {
        const char* name;
        std::string calls;  // the movie's calls before the question, South dealing
        const char* answer;
        bool posed;
    } cases[] = {
        {"2 clubs after 1NT-P-3NT-P", "1NP3NP", "2C", false},
        {"4 clubs after 1NT-P-3NT-P", "1NP3NP", "4C", true},
        {"a pass after 1NT-P-3NT-P", "1NP3NP", "P", true},
        {"an insufficient bid beside a sufficient one", "1NP3NP", "2C,4C", true},
        {"a double of partner's bid", "1SP", "X", false},
        {"a redouble of nothing doubled", "1SP", "R", false},
        {"a double of the opponents' bid", "1S", "X", true},
        {"any bid with no bid yet", "", "1C", true},
        {"a double with no bid yet", "", "X", false},
    };
    for (const Case& c : cases) {
        close_question();
        reset_question_set();
        // With no calls the mb tag is left out altogether, so the question meets an auction that
        // has not begun. For "1SP" and "X" the text after the deal is "mb|1SP|lb|*BBid?^^X|".
        load_movie(deal + (c.calls.empty() ? "" : "mb|" + c.calls + "|") + "lb|*BBid?^^" + c.answer + "|");
        // Running the page plays the deal and the calls before it reaches lb, so the question is
        // judged against the auction as it stands at that stop.
        movie_run_page(1);
        EXPECT_EQ(g_question_state.active, c.posed ? 1 : 0) << c.name;
        EXPECT_EQ(g_question_set.current, c.posed ? 0 : -1) << c.name;
    }
}

TEST_F(Posing, ALinkArgumentPosesNothing) {
    // The argument has no leading sign, so it is taken as a link and the question set stays at its
    // reset value of -1.
    pose("other.lin");
    EXPECT_EQ(g_question_state.active, 0);
    EXPECT_EQ(g_question_set.current, -1);
}

TEST_F(Posing, ACallQuestionOpensTheBiddingBoxAndClearsTheCall) {
    // Stands for a call left half entered earlier. Posing must clear both parts to -1, or the box
    // would open with an old level and strain already picked.
    g_auction.entry_level = 3;
    g_auction.entry_strain = 2;
    pose("*BBid?^^1N");
    EXPECT_EQ(g_bidding_box.open, 1);
    EXPECT_EQ(g_auction.entry_level, -1);
    EXPECT_EQ(g_auction.entry_strain, -1);
}

TEST_F(Posing, PointButtonsNeverGoBelowZero) {
    // A hand worth 2 high-card points: the lowest of the five buttons is never negative.
    for (unsigned seed = 1; seed <= 60; ++seed) {
        // The offset is drawn at random, so a range of fixed seeds covers many draws and still
        // gives the same result on every run.
        seed_random(seed);
        pose("*PHow many?^^^SQ32H5432D432C432");
        EXPECT_EQ(g_question_state.number_base, 2);
        // The offset is how far the lowest button lies below the right number. The queen gives a
        // base of 2, so an offset of 2 puts the lowest button at 0, and 3 would put it at -1.
        EXPECT_GE(g_question_state.random_offset, 0);
        EXPECT_LE(g_question_state.random_offset, 2);
    }
    // A richer hand offers all five places.
    bool seen[5] = {};
    for (unsigned seed = 1; seed <= 200; ++seed) {
        seed_random(seed);
        // This hand holds 9 points in spades and 7 in each other suit, 30 in all. Zero is far
        // away, so all offsets from 0 to 4 must turn up within the seeds.
        pose("*PHow many?^^^SAKQ2HAK2DAK2CAK2");
        seen[g_question_state.random_offset] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

TEST_F(Posing, ClosingEndsTheQuestion) {
    pose("*BBid?^^1N");
    // Closing the question also closes the bidding box it opened. The set's indexes go back to -1
    // through reset_question_set, called below.
    close_question_box();
    EXPECT_EQ(g_question_state.active, 0);
    EXPECT_EQ(g_bidding_box.open, 0);
    EXPECT_FALSE(question_set_open());
    reset_question_set();
    EXPECT_EQ(g_question_set.current, -1);
    EXPECT_EQ(g_question_set.last, -1);
}

TEST_F(Posing, TheMovieHaltsAtItsLbStopAndPosesTheQuestion) {
    // The at text stands behind the lb stop, so it must not be in the commentary while the
    // question is open. It is added to the nt text only when the reader goes on.
    load_movie("nt|Which card?|lb|*CYour lead?^^HQ^S84HQJT92|at| The queen.|pg||");
    movie_run_page(1);
    ASSERT_TRUE(question_set_open());
    EXPECT_EQ(g_question_set.slot[0].kind, QUESTION_CARD);
    EXPECT_EQ(commentary(), "Which card?");
    // Going on ends it: the next stop is no question.
    nav_next();
    EXPECT_FALSE(question_set_open());
    EXPECT_EQ(commentary(), "Which card? The queen.");
}

TEST_F(Posing, ABackStepReturnsToTheQuestionOpenAgain) {
    // Four stops: question One, a page end, question Two, a page end. Two steps forward lead from
    // One to Two, and two steps back lead to One again.
    load_movie("lb|*YOne?^^Y|pg||lb|*YTwo?^^N|pg||");
    movie_run_page(1);
    check_choice_answer(0);
    ASSERT_EQ(g_question_state.verdict, 1);
    nav_next();
    nav_next();
    ASSERT_EQ(g_question_set.slot[0].prompt, "Two?");
    nav_back();
    nav_back();
    EXPECT_TRUE(question_set_open());
    EXPECT_EQ(g_question_set.slot[0].prompt, "One?");
    // The answer given before is not kept: stepping back poses the question afresh, so the verdict
    // of 1 becomes 0.
    EXPECT_EQ(g_question_state.verdict, 0);
}

}  // namespace
