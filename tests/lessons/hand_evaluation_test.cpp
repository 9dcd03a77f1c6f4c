// Point counts of a question's hand and the Tell-me answers of every kind of question.
#include <gtest/gtest.h>

#include <string>

#include "engine/auction.h"
#include "engine/document_state.h"
#include "engine/play_state.h"
#include "engine/movie_state.h"
#include "lessons/questions.h"
#include "lessons/question_input.h"
#include "lessons/hand_evaluation.h"
#include "program_fixture.h"
#include "base/language.h"
#include "base/text_encoding.h"
#include "support/movie_support.h"

namespace {

// State is reset both before and after each test because the questions live in globals. The
// document mode is set last, since the Tell-me text of a call question depends on it.
class Questions : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all_state();
        ensure_text_buffers();
        g_document.mode = DOC_LIN;
    }
    void TearDown() override { reset_all_state(); }
    // The argument starts with a star and the letter of the question's kind, then the prompt.
    // Carets separate the choices, the right answer and the hands, so "*H?^^2^SA^SK" has no
    // choices, answer 2 and two hands.
    void pose(const std::string& argument) {
        g_tag_argument = argument;
        movie_pose_question();
    }
};

// The letter picks what is counted: P high cards, L long suits, S short suits, T high cards plus
// long suits, D high cards plus short suits. The first hand gives 13 + 1 = 14 for T and 13 + 3 =
// 16 for D.
struct CountCase {
    const char* hand;
    char letter;
    int points;
};

class PointCounts : public Questions, public ::testing::WithParamInterface<CountCase> {};

TEST_P(PointCounts, OfTheQuestionsOwnHand) {
    const CountCase& c = GetParam();
    pose(std::string("*") + c.letter + "Count^^^" + c.hand);
    EXPECT_EQ(compute_question_points(), c.points) << c.hand << " " << c.letter;
    // The count is returned and also left in number_base, and the two must agree.
    EXPECT_EQ(g_question_state.number_base, c.points);
}

// The first hand: 13 high-card points, a five-card suit and a singleton.
INSTANTIATE_TEST_SUITE_P(
    Hands, PointCounts,
    ::testing::Values(CountCase{"SAKJ52HKQ3D7C8642", 'T', 14}, CountCase{"SAKJ52HKQ3D7C8642", 'D', 16},
                      CountCase{"SAKJ52HKQ3D7C8642", 'P', 13}, CountCase{"SAKJ52HKQ3D7C8642", 'L', 1},
                      CountCase{"SAKJ52HKQ3D7C8642", 'S', 3},
                      // a void 5, a singleton 3, a doubleton 1 by short suits; six cards count 2 by long suits
                      CountCase{"SAKQJ32H432D32C", 'S', 5 + 1}, CountCase{"SAKQJ32H432D32C", 'L', 2},
                      CountCase{"SAKQJ32H432D32C", 'D', 10 + 6}, CountCase{"SAKQJ32H4322D3C", 'S', 5 + 3},
                      // a flat Yarborough
                      CountCase{"S5432H432D432C432", 'T', 0}, CountCase{"S5432H432D432C432", 'S', 0}));

TEST_F(Questions, SuitsAndTotalsOfTheBreakdown) {
    pose("*TCount^^^SAKJ52HKQ3D7C8642");
    // Index 0 holds the total and 1 to 4 the suits in the order spades, hearts, diamonds, clubs.
    // Spades A K J give 4 + 3 + 1 = 8, and hearts K Q give 3 + 2 = 5.
    EXPECT_EQ(g_question_set.high_card_points[1], 8);
    EXPECT_EQ(g_question_set.high_card_points[2], 5);
    EXPECT_EQ(g_question_set.high_card_points[3], 0);
    EXPECT_EQ(g_question_set.high_card_points[4], 0);
    EXPECT_EQ(g_question_set.distribution_points[1], 1);
    EXPECT_EQ(g_question_set.high_card_points[0], 13);
    EXPECT_EQ(g_question_set.distribution_points[0], 1);
    // A high-card count keeps no distribution total, a distribution count no high-card total.
    pose("*PCount^^^SAKJ52HKQ3D7C8642");
    EXPECT_EQ(g_question_set.distribution_points[0], 0);
    EXPECT_EQ(g_question_set.distribution_points[1], 1) << "the suits keep theirs";
    pose("*SCount^^^SAKJ52HKQ3D7C8642");
    EXPECT_EQ(g_question_set.high_card_points[0], 0);
    // The singleton diamond alone makes these 3 points; the five-card spade suit adds nothing to a
    // count of short suits.
    EXPECT_EQ(g_question_set.distribution_points[0], 3);
}

// An argument that stops after the answer field names no hand, so the points come from South's
// cards in g_deal.
TEST_F(Questions, WithoutItsOwnHandSouthIsCountedAsDealtEvenAfterPlay) {
    // South holds the club honours, the spade ace and king and the heart ace; the ace of spades has been
    // played.
    for (int r = 2; r <= 14; ++r) g_deal.card_owner[4][r] = r <= 10 ? 2 : 1;
    // A played card keeps its holder as a negative number. The count must take -1 as South too, or
    // the total would be 17 instead of 21.
    g_deal.card_owner[1][14] = -1;
    g_deal.card_owner[1][13] = 1;
    g_deal.card_owner[2][14] = 1;
    g_deal.card_owner[2][13] = 3;
    pose("*PCount^^");
    // clubs J Q K A (10), spades A K (7), heart ace (4)
    EXPECT_EQ(compute_question_points(), 21);
    // The first argument is a suit, not a seat: 1 gives the spade ace and king, 4 + 3 = 7.
    EXPECT_EQ(compute_hand_points(1, POINTS_HIGH_CARD), 7);
    EXPECT_EQ(compute_hand_points(3, POINTS_DISTRIBUTION), 0);
}

// suit_codes is 1 where the expected text holds @ codes for suit symbols and 0 where the suits are
// spelled as words or do not occur.
struct TellCase {
    const char* name;
    int language;
    std::string argument;
    std::string text;  // UTF-8
    int suit_codes;
};

class TellMe : public Questions, public ::testing::WithParamInterface<TellCase> {};

TEST_P(TellMe, WritesTheRightAnswer) {
    const TellCase& c = GetParam();
    // The language must be set before the answer is revealed, because the sentence is built at
    // that moment.
    g_language = c.language;
    pose(c.argument);
    reveal_quiz_answer();
    // The feedback is kept in the code page of the language, so the UTF-8 text of the table is
    // converted before the two are compared.
    EXPECT_EQ(g_question_state.feedback, to_code_page(c.text, code_page_of_language(c.language))) << c.name;
    EXPECT_EQ(g_question_state.feedback_suit_codes, c.suit_codes) << c.name;
    EXPECT_EQ(g_question_state.verdict, 1) << c.name;
}

// The rows pin down how wording differs by language. English lists each right card or call, while
// Dutch gives one: the first card, but the last call. German uses "ist" for one card and "sind"
// for two, yet "ist" for two calls. One point takes the singular and zero the plural. A choice
// loses its ampersand, and a ten written as T comes out as 10.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TellMe,
    ::testing::Values(
        TellCase{"points of its own hand", LANG_ENGLISH, "*T?^^^SAKJ52HKQ3D7C8642",
                 "This hand has 14 total points.", 0},
        TellCase{"one point ends in the singular", LANG_ENGLISH, "*L?^^^SAK432H32D32C32",
                 "This hand has 1 long suit point.", 0},
        TellCase{"no points take the plural", LANG_ENGLISH, "*S?^^^S5432H432D432C432",
                 "This hand has 0 short suit points.", 0},
        TellCase{"high card points of South", LANG_ENGLISH, "*P?^^", "South has 0 high card points.", 0},
        TellCase{"points in German", LANG_GERMAN, "*P?^^^SA", "Diese Hand hat 4 Figurenpunkte.", 0},
        TellCase{"points in Swedish", LANG_SWEDISH, "*T?^^^SA", "Den här handen har 4 honnörs- och fördelningspoäng.",
                 0},
        TellCase{"long suit points in Swedish", LANG_SWEDISH, "*L?^^^SAK432", "Den här handen har 1 långfärgspoäng.",
                 0},
        TellCase{"distribution in Dutch falls back to English", LANG_DUTCH, "*L?^^^SAK432",
                 "This hand has 1 long suit point.", 0},
        TellCase{"the second hand", LANG_ENGLISH, "*H?^^2^SA^SK", "The second hand.", 0},
        TellCase{"the first hand in Danish", LANG_DANISH, "*H?^^1^SA^SK", "Den første hånd.", 0},
        TellCase{"yes", LANG_ENGLISH, "*Y?^^y", "The correct answer is Yes.", 0},
        TellCase{"no in Dutch", LANG_DUTCH, "*Y?^^N", "Het juiste antwoord is Nee.", 0},
        TellCase{"a choice without its ampersand", LANG_ENGLISH, "*M?^&Spades~&Clubs^2",
                 "The correct answer is Clubs.", 0},
        TellCase{"Unknown is quoted", LANG_ENGLISH, "*M?^Yes~&unKnown^2", "The correct answer is \"unKnown\".", 0},
        TellCase{"a choice in Italian", LANG_ITALIAN, "*M?^Uno~Due^1", "Uno è la risposta corretta.", 0},
        TellCase{"the right cards with suit codes", LANG_ENGLISH, "*C?^^SA,HK,DT^SAKH2",
                 "The @SA or the @HK or the @D10 is the correct card.", 1},
        TellCase{"one card in German", LANG_GERMAN, "*C?^^SQ^SAKQ", "Pik-Dame ist die richtige Karte.", 0},
        TellCase{"two cards in German", LANG_GERMAN, "*C?^^SQ,C2^SAKQ",
                 "Pik-Dame oder Treff-Zwei sind richtige Karten.", 0},
        TellCase{"the first card only in Dutch", LANG_DUTCH, "*C?^^HT,SA^SA", "@H10 is de juiste kaart.", 1},
        TellCase{"Italian rank and suit words", LANG_ITALIAN, "*C?^^DJ^SADJ", "Il fante di Quadri è la carta giusta.", 0},
        TellCase{"Swedish card words", LANG_SWEDISH, "*C?^^CA,CK^SACAK", "Det rätta kortet är Klöver Ess eller Klöver Kung.",
                 0},
        TellCase{"the right calls", LANG_ENGLISH, "*B?^^1N,2C", "The correct call is 1NT or 2@C.", 1},
        TellCase{"Dutch names the last call only", LANG_DUTCH, "*B?^^1N,2C", "Het juiste antwoord is 2@C.", 1},
        TellCase{"German spells calls in words", LANG_GERMAN, "*B?^^X,3H", "Double oder 3 Coeur ist die richtige Ansage.",
                 0},
        TellCase{"German joins the calls with oder", LANG_GERMAN, "*B?^^1N,2C",
                 "1 Notrump oder 2 Treff ist die richtige Ansage.", 0},
        TellCase{"Danish joins the calls with eller", LANG_DANISH, "*B?^^1N,2C",
                 "Den rigtige melding er 1 Sans eller 2 Klør.", 0},
        TellCase{"Norwegian singular at level one", LANG_NORWEGIAN, "*B?^^1H,2H",
                 "1 Hjerter eller 2 Hjertere er det riktige svaret.", 0}),
    [](const ::testing::TestParamInfo<TellCase>& info) {
        std::string n;
        // googletest accepts only letters, digits and underscores in these names, so other
        // characters become underscores. The cast is needed because isalnum is undefined for
        // negative char values.
        for (const char* c = info.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return n;
    });

TEST_F(Questions, TellingAPointsAnswerChoosesItsButton) {
    pose("*T?^^^SAKJ52HKQ3D7C8642");
    reveal_quiz_answer();
    // The right button's place is read from the question state, since it is not a fixed number.
    EXPECT_EQ(g_question_hits.chosen, g_question_state.random_offset);
}

TEST_F(Questions, TellingAHandAnswerChoosesTheHand) {
    pose("*H?^^2^SA^SK");
    reveal_quiz_answer();
    // Answers in the argument count from 1 and the chosen hand from 0, so answer 2 selects hand 1.
    EXPECT_EQ(g_question_hits.chosen_hand, 1);
    EXPECT_EQ(g_question_hits.chosen, 1);
}

TEST_F(Questions, TellingACallAnswerShowsTheFirstRightCallInTheBox) {
    pose("*B?^^2C,1N");
    reveal_quiz_answer();
    // The first call listed is shown, not the lowest one: 2C gives level 2 and strain 4 although
    // 1N would rank below it.
    EXPECT_EQ(g_auction.entry_level, 2);
    EXPECT_EQ(g_auction.entry_strain, 4);
}

TEST_F(Questions, OutsideAMovieATellMeCallAnswerWritesNothing) {
    // Replaces the movie mode set by SetUp, and has to happen before the question is posed and
    // answered.
    g_document.mode = DOC_PROBLEM;
    pose("*B?^^1N");
    reveal_quiz_answer();
    EXPECT_TRUE(g_question_state.feedback.empty());
}

TEST_F(Questions, AfterTellMeTheQuestionTakesNoAnswer) {
    pose("*Y?^^Y");
    handle_question_command(nullptr, QUESTION_CMD_TELL_ME, 0);
    // Keeps the told text so that the checks below show that neither a click on a choice nor a key
    // rewrites it.
    const std::string told = g_question_state.feedback;
    handle_question_command(nullptr, QUESTION_CMD_CHOICE + 1, 0);
    EXPECT_EQ(g_question_state.verdict, 1);
    EXPECT_EQ(g_question_state.feedback, told);
    question_key_char('y');
    EXPECT_EQ(g_question_state.feedback, told);
}

}  // namespace
