// Judging the answers of every kind of question, and the calls the auction allows.
#include <gtest/gtest.h>

#include <string>

#include "engine/auction.h"
#include "engine/document_state.h"
#include "engine/play_state.h"
#include "engine/movie_state.h"
#include "lessons/questions.h"
#include "lessons/question_input.h"
#include "lessons/answer_checking.h"
#include "program_fixture.h"
#include "base/language.h"
#include "base/text_encoding.h"
#include "base/user_profile.h"
#include "support/movie_support.h"
#include "table/bidding_box.h"
#include "lessons/stop_tags.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"

namespace {

// Works on the global question and auction state without starting the program, so a test sets the
// auction by hand and reads the verdict straight from g_question_state.
class Checking : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all_state();
        ensure_text_buffers();
        // A legal call is judged right only in a movie, so LIN is the default; tests of other
        // documents change the mode before they pose.
        g_document.mode = DOC_LIN;
        g_display_options.sound = -1;
    }
    void TearDown() override { reset_all_state(); }
    // Poses a question as a movie's tag would. After a mark and a kind letter come the prompt, the
    // choices (parted by ~), the answer and up to two hands, parted by ^: "*C?^^HQ^S84HQJ" asks
    // for a card, offers no choices, wants the heart queen and shows one hand.
    void pose(const std::string& argument) {
        g_tag_argument = argument;
        movie_pose_question();
    }
    // Strains count down from notrump: 0 notrump, 1 spades, 2 hearts, 3 diamonds, 4 clubs. At
    // level 0 the strain is the call itself: 1 pass, 2 double, 3 redouble.
    static void call(int level, int strain) {
        g_auction.entry_level = level;
        g_auction.entry_strain = strain;
        check_call_answer();
    }
    // The last bid as the auction records it.
    static void last_bid(int level, int strain, int bidder, int doubled = 0) {
        g_auction.last_bid_level = level;
        g_auction.last_bid_strain = strain;
        g_auction.last_bidder = bidder;
        g_contract.doubled = doubled;
    }
};

// An answer: what the reader did, by kind.
enum class Act { Choice, Card, Hand, Number, Call };
// One row of the table below. Only a call uses b; the other kinds leave it 0. The verdict is 1 for
// right and -1 for wrong, and the name also becomes the test's name.
struct AnswerCase {
    const char* name;
    std::string argument;
    Act act;
    int a, b;  // the choice, card index, hand, number or the call's level and strain
    int verdict;
    const char* text;
};

class Answers : public Checking, public ::testing::WithParamInterface<AnswerCase> {};

// Puts each answer where its reader expects it: choices go in as commands counted from 0, cards
// and hands through the hit areas, numbers and calls as arguments.
TEST_P(Answers, AreJudged) {
    const AnswerCase& c = GetParam();
    pose(c.argument);
    switch (c.act) {
        case Act::Choice: handle_question_command(nullptr, QUESTION_CMD_CHOICE + c.a, 0); break;
        case Act::Card:
            g_question_hits.chosen = c.a;
            check_card_answer();
            break;
        case Act::Hand:
            g_question_hits.chosen_hand = c.a;
            check_hand_answer();
            break;
        case Act::Number: check_number_answer(c.a); break;
        case Act::Call: call(c.a, c.b); break;
    }
    EXPECT_EQ(g_question_state.verdict, c.verdict) << c.name;
    EXPECT_EQ(g_question_state.feedback, c.text) << c.name;
}

// Cards count from 0 in the order of the hand's text: in S84HQJ index 2 is the heart queen. The
// listed cards are read up to position 16: with three characters to a card and its comma, the
// sixth starts at position 15 and counts, the seventh at 18 and does not. In the number hand the
// honours alone make 13 (ace 4, king 3, jack 1, then king 3, queen 2), which is judged wrong, as
// 14 is wanted.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, Answers,
    ::testing::Values(
        AnswerCase{"yes right", "*Y?^^Y", Act::Choice, 0, 0, 1, "That is the correct answer."},
        AnswerCase{"yes wrong", "*Y?^^Y", Act::Choice, 1, 0, -1, "That answer is not correct."},
        AnswerCase{"a lower-case n takes No", "*Y?^^n", Act::Choice, 1, 0, 1, "That is the correct answer."},
        AnswerCase{"choice right", "*M?^a~b~c^3", Act::Choice, 2, 0, 1, "That is the correct answer."},
        AnswerCase{"choice wrong", "*M?^a~b~c^3", Act::Choice, 0, 0, -1, "That answer is not correct."},
        AnswerCase{"card right", "*C?^^HQ^S84HQJ", Act::Card, 2, 0, 1, "That is the correct card."},
        AnswerCase{"card wrong", "*C?^^HQ^S84HQJ", Act::Card, 3, 0, -1, "That card is not correct."},
        AnswerCase{"any listed card is right", "*C?^^SA,HK^SAQHK", Act::Card, 2, 0, 1, "That is the correct card."},
        AnswerCase{"the queen is not listed", "*C?^^SA,HK^SAQHK", Act::Card, 1, 0, -1, "That card is not correct."},
        AnswerCase{"card letters in either case", "*C?^^ht^HT9", Act::Card, 0, 0, 1, "That is the correct card."},
        AnswerCase{"cards after position 16 are not read", "*C?^^S2,S3,S4,S5,S6,S7,SA^SA2", Act::Card, 0, 0, -1,
                   "That card is not correct."},
        AnswerCase{"the sixth listed card is still read", "*C?^^S2,S3,S4,S5,S6,SA^SA", Act::Card, 0, 0, 1,
                   "That is the correct card."},
        AnswerCase{"hand right", "*H?^^2^SA^SK", Act::Hand, 1, 0, 1, "That is the correct hand."},
        AnswerCase{"hand wrong", "*H?^^2^SA^SK", Act::Hand, 0, 0, -1, "That hand is not correct."},
        AnswerCase{"no hand chosen", "*H?^^2^SA^SK", Act::Hand, -1, 0, -1, "You must select a hand."},
        AnswerCase{"number right", "*T?^^^SAKJ52HKQ3D7C8642", Act::Number, 14, 0, 1, "That is correct."},
        AnswerCase{"number wrong", "*T?^^^SAKJ52HKQ3D7C8642", Act::Number, 13, 0, -1, "That is not correct."},
        AnswerCase{"call right", "*B?^^1N,2C", Act::Call, 2, 4, 1, "That is the correct call."},
        AnswerCase{"a legal call that is not listed", "*B?^^1N,2C", Act::Call, 2, 3, -1, "That call is not correct."},
        AnswerCase{"pass is a call of its own", "*B?^^P", Act::Call, 0, 1, 1, "That is the correct call."},
        AnswerCase{"calls in lower case", "*B?^^3h", Act::Call, 3, 2, 1, "That is the correct call."},
        AnswerCase{"double with no bid to double", "*B?^^1C", Act::Call, 0, 2, -1, "That is an illegal call."},
        AnswerCase{"an unfinished call", "*B?^^1N", Act::Call, 1, -1, -1, "That is an illegal call."}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) {
        // GoogleTest allows only letters, digits and underscores here, so "yes right" becomes
        // yes_right. Names must still differ after that. The cast keeps isalnum defined for bytes
        // above 127.
        std::string n;
        for (const char* c = info.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return n;
    });

TEST_F(Checking, AfterAnOpponentsTwoHeartsTwoClubsIsIllegal) {
    // Posed before West's bid is recorded: after 2H neither 1N nor 2C could be called, and the
    // question would not be posed.
    pose("*B?^^1N,2C");
    g_play.turn_seat = 1;      // South
    last_bid(2, 2, 2);         // West's 2H
    call(2, 4);
    EXPECT_EQ(g_question_state.verdict, -1);
    EXPECT_EQ(g_question_state.feedback, "That is an illegal call.");
    // The text is made when the call is judged, so a change of language shows at the next answer
    // without posing again.
    g_language = LANG_DUTCH;
    call(2, 4);
    EXPECT_EQ(g_question_state.feedback, "Dat is een onvoldoende bod.");
    g_language = LANG_ENGLISH;
    // Notrump outranks hearts at the same level, so the call is legal and merely not among the
    // answers.
    call(2, 0);  // 2NT is enough
    EXPECT_EQ(g_question_state.feedback, "That call is not correct.");
}

// The auction stands as the question finds it; a question is posed only where one of its answers
// may be called, so each list below holds a call the auction allows beside the one typed.
TEST_F(Checking, DoubleAndRedoubleFollowWhoBid) {
    g_play.turn_seat = 1;
    last_bid(1, 1, 3);  // partner's 1S
    pose("*B?^^X,P");
    call(0, 2);
    EXPECT_EQ(g_question_state.feedback, "That is an illegal call.") << "no double of partner's bid";
    // The same 1S, now from an opponent: the double is allowed, so the list needs no pass beside
    // it.
    last_bid(1, 1, 2);  // West's 1S
    pose("*B?^^X");
    call(0, 2);
    EXPECT_EQ(g_question_state.verdict, 1);

    last_bid(1, 1, 3);  // partner's 1S, undoubled
    pose("*B?^^R,P");
    call(0, 3);
    EXPECT_EQ(g_question_state.feedback, "That is an illegal call.") << "no redouble of an undoubled bid";
    // Partner's bid now stands doubled, the one state of the three in which a redouble is legal.
    last_bid(1, 1, 3, 2);
    pose("*B?^^R");
    call(0, 3);
    EXPECT_EQ(g_question_state.verdict, 1);
    last_bid(1, 1, 3, 4);
    pose("*B?^^R,P");
    call(0, 3);
    EXPECT_EQ(g_question_state.feedback, "That is an illegal call.") << "already redoubled";
}

// At one level the lower strain number wins. After 2NT nothing at level 2 is enough, and even 3C
// is; after 1H, 1S is enough and 1D is not.
TEST_F(Checking, ABidMustOutrankTheLastOne) {
    g_play.turn_seat = 1;
    last_bid(2, 0, 2);  // 2NT
    EXPECT_FALSE(built_call_is_legal(2, 1));
    EXPECT_FALSE(built_call_is_legal(2, 0));
    EXPECT_TRUE(built_call_is_legal(3, 4));
    last_bid(1, 2, 2);  // 1H
    EXPECT_TRUE(built_call_is_legal(1, 1));
    EXPECT_FALSE(built_call_is_legal(1, 3));
    EXPECT_TRUE(built_call_is_legal(0, 1));
    // Strain 5 must rank as notrump too: 3S stays too low over it, and the next legal bid is 4C.
    last_bid(3, 5, 2);  // notrump as a problem file stores it
    EXPECT_FALSE(built_call_is_legal(3, 1));
    EXPECT_TRUE(built_call_is_legal(4, 4));
    // Bids end at level seven, however low the last one was.
    EXPECT_FALSE(built_call_is_legal(8, 1));
}

TEST_F(Checking, OutsideAMovieALegalCallIsNeitherRightNorWrong) {
    g_document.mode = DOC_PROBLEM;
    pose("*B?^^1N");
    call(1, 0);
    // The call is legal and even listed, yet outside a movie it gets no right verdict and no text.
    EXPECT_NE(g_question_state.verdict, 1);
    EXPECT_TRUE(g_question_state.feedback.empty());
}

TEST_F(Checking, OnceRightFurtherAnswersAreIgnored) {
    pose("*M?^a~b^1");
    handle_question_command(nullptr, QUESTION_CMD_CHOICE + 0, 0);
    ASSERT_EQ(g_question_state.verdict, 1);
    // A right verdict closes the question: the wrong choice that follows changes neither verdict
    // nor text.
    handle_question_command(nullptr, QUESTION_CMD_CHOICE + 1, 0);
    EXPECT_EQ(g_question_state.verdict, 1);
    EXPECT_EQ(g_question_state.feedback, "That is the correct answer.");
}

TEST_F(Checking, AWrongAnswerLeavesTheQuestionAnswerable) {
    pose("*M?^a~b^1");
    handle_question_command(nullptr, QUESTION_CMD_CHOICE + 1, 0);
    // Unlike 1, a verdict of -1 does not close the question, so the next choice is still judged.
    ASSERT_EQ(g_question_state.verdict, -1);
    handle_question_command(nullptr, QUESTION_CMD_CHOICE + 0, 0);
    EXPECT_EQ(g_question_state.verdict, 1);
}

TEST_F(Checking, VerdictTextsOfOtherLanguages) {
    g_language = LANG_GERMAN;
    pose("*C?^^SA^SAK");
    // Index 1 is the king, while the answer is the ace.
    g_question_hits.chosen = 1;
    check_card_answer();
    EXPECT_EQ(g_question_state.feedback, "Diese Karte ist nicht richtig.");
    g_language = LANG_SWEDISH;
    pose("*T?^^^SA");
    check_number_answer(4);
    // Feedback is held in code page 1252, so the expected text is converted before the two are
    // compared.
    EXPECT_EQ(g_question_state.feedback, to_code_page("Det är rätt.", 1252));
    g_language = LANG_FRENCH;  // no text of its own
    pose("*Y?^^Y");
    handle_question_command(nullptr, QUESTION_CMD_CHOICE + 0, 0);
    EXPECT_EQ(g_question_state.feedback, "That is the correct answer.");
}

// The flag tells whether the spelling holds a suit code such as @S; notrump has none. A caller
// that does not need it passes null.
TEST_F(Checking, SpellingOfCalls) {
    bool codes = false;
    EXPECT_EQ(spell_call(LANG_ENGLISH, 1, 0, &codes), "1NT");
    EXPECT_FALSE(codes);
    EXPECT_EQ(spell_call(LANG_ENGLISH, 4, 1, &codes), "4@S");
    EXPECT_TRUE(codes);
    EXPECT_EQ(spell_call(LANG_ITALIAN, 3, 0, nullptr), "3 Senza Atout");
    EXPECT_EQ(spell_call(LANG_NORWEGIAN, 1, 4, nullptr), to_code_page("1 Kløver", 1252));
    // Norwegian clubs take a plural ending above level 1, so the level changes the word as well as
    // the number.
    EXPECT_EQ(spell_call(LANG_NORWEGIAN, 2, 4, nullptr), to_code_page("2 Kløvere", 1252));
    EXPECT_EQ(spell_call(LANG_NORWEGIAN, 1, 1, nullptr), "1 Spar");
    EXPECT_EQ(spell_call(LANG_DUTCH, 0, 3, nullptr), "redoublet");
    EXPECT_EQ(spell_call(LANG_DANISH, 0, 1, nullptr), "Pas");
}

// Comments of the author take the place of the verdict when there are at least two.
TEST_F(Checking, AuthorsCommentsReplaceTheVerdict) {
    store_answer_comments(false, "Think again.");
    pose("*Y?^^Y");
    handle_question_command(nullptr, QUESTION_CMD_CHOICE + 1, 0);
    EXPECT_EQ(g_question_state.feedback, "That answer is not correct.") << "a single comment is never used";
    // The ^ parts the comments. The question already posed uses the new list at its next answer.
    store_answer_comments(false, "Think again.^Count the trumps.");
    handle_question_command(nullptr, QUESTION_CMD_CHOICE + 1, 0);
    const std::string f = g_question_state.feedback;
    // Which comment is taken is left open, so either one passes.
    EXPECT_TRUE(f == "Think again." || f == "Count the trumps.") << f;
    store_answer_comments(true, "Well done!^Right!^Yes, draw them.");
    // Holds the index of the last comment, not the count: three comments give 2.
    EXPECT_EQ(g_answer_comments.right_last, 2);
    handle_question_command(nullptr, QUESTION_CMD_CHOICE + 0, 0);
    const std::string r = g_question_state.feedback;
    EXPECT_TRUE(r == "Well done!" || r == "Right!" || r == "Yes, draw them.") << r;
}

TEST_F(Checking, CommentListsAreKeptToTheirRoom) {
    store_answer_comments(true, "");
    // An empty list still has one entry, an empty one at index 0, so this value cannot be told
    // from that of a single comment.
    EXPECT_EQ(g_answer_comments.right_last, 0);
    EXPECT_EQ(g_answer_comments.right[0], "");
    std::string many;
    // Builds "0^1^...^11", twelve comments, of which nine are kept, at indexes 0 to 8.
    for (int i = 0; i < 12; ++i) many += (i ? "^" : "") + std::to_string(i);
    store_answer_comments(true, many);
    EXPECT_EQ(g_answer_comments.right_last, 8);
    const std::string long_one = std::string(60, 'a') + ".";
    store_answer_comments(false, long_one);
    // The 60 letters are cut to 48 and the full stop is put back after them, 49 characters in all.
    EXPECT_EQ(g_answer_comments.wrong[0], std::string(48, 'a') + ".");
}

TEST_F(Checking, ARevealedCallGetsNoComment) {
    // Two comments would be enough to replace the verdict of a right answer; the told call keeps
    // its own text although its verdict is also 1.
    store_answer_comments(true, "One^Two");
    pose("*B?^^2C");
    handle_question_command(nullptr, QUESTION_CMD_TELL_ME, 0);
    EXPECT_EQ(g_question_state.feedback, "The correct call is 2@C.");
    EXPECT_EQ(g_question_state.verdict, 1);
}

TEST_F(Checking, ARightAnswerToAnExplainedQuestionMovesTheMovieOn) {
    // The > marks a question whose right answer runs the movie on; with * it stays. The run halts
    // at each question, so "Second part." appears only after the first answer.
    load_movie("lb|>YFirst?^^Y|at|Second part.|lb|*YSecond?^^N|pg||");
    movie_run_page(1);
    ASSERT_EQ(g_question_set.slot[0].prompt, "First?");
    handle_question_command(nullptr, QUESTION_CMD_CHOICE + 0, 0);
    // The movie stands at the next question, untouched by the first one's verdict.
    EXPECT_EQ(g_question_set.slot[0].prompt, "Second?");
    // 0 means not yet judged. A verdict written after the movie had moved on would land on the
    // second question and close it unanswered.
    EXPECT_EQ(g_question_state.verdict, 0);
    EXPECT_TRUE(g_question_state.feedback.empty());
    EXPECT_EQ(commentary(), "Second part.");
}

TEST_F(Checking, TellMeOnAnExplainedQuestionMovesOnAndLeavesTheNextOneOpen) {
    load_movie("lb|>CLead?^^SA^SAK|lb|*YSecond?^^N|pg||");
    movie_run_page(1);
    // Telling takes the same way onward as a right answer, and must likewise leave the next
    // question unjudged.
    handle_question_command(nullptr, QUESTION_CMD_TELL_ME, 0);
    EXPECT_EQ(g_question_set.slot[0].prompt, "Second?");
    EXPECT_EQ(g_question_state.verdict, 0);
}

TEST_F(Checking, ARightCardToAnExplainedQuestionMovesOnToo) {
    load_movie("lb|>CLead?^^SA^SAK|at|Next.|pg||");
    movie_run_page(1);
    g_question_hits.chosen = 0;
    check_card_answer();
    EXPECT_EQ(commentary(), "Next.");
    // No second question follows here, so the run goes on to the page's end and leaves no question
    // open.
    EXPECT_FALSE(question_set_open());
}

TEST_F(Checking, InAProblemAnExplainedQuestionStaysPut) {
    g_document.mode = DOC_PROBLEM;
    pose(">Y?^^Y");
    handle_question_command(nullptr, QUESTION_CMD_CHOICE + 0, 0);
    // There is no movie to run on, so the question stays active and shows its verdict, even with
    // the > mark.
    EXPECT_EQ(g_question_state.active, 1);
    EXPECT_EQ(g_question_state.feedback, "That is the correct answer.");
}

}  // namespace
