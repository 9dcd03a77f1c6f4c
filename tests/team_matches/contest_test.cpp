/*
 * Checks the contest from file names to results: scoring answers against a panel, ranking the user
 * among the others, showing answers, and writing results and reading them back. Most tests fill
 * g_contest by hand, as scoring and writing work from that shared state. Totals, rank and average
 * are stored there, so score_contest() has to run again after each change to the participants or
 * the user's name.
 */
#include <string>

#include "program_fixture.h"
#include "base/app_state.h"
#include "team_matches/contest.h"
#include "engine/match_state.h"
#include "team_matches/close_document.h"

namespace {

class Contest : public ProgramTest {
protected:
    // Problem 1: 2S scores 10, 3S 7; problem 2: the lead of the king of hearts 10, any small heart 6.
    void two_problems() {
        // An answer with a leading @ is a card to lead, one without it a bid, and x stands for any
        // small card of the suit.
        g_contest.problem[0].panel = {{"2S", 10}, {"3S", 7}};
        g_contest.problem[1].panel = {{"@HK", 10}, {"@Hx", 6}, {"@H2", 3}};
    }
};

TEST_F(Contest, FileNamesOfAMonth) {
    EXPECT_EQ(contest_file_name(1, 2024), "JAN24.qpn");
    EXPECT_EQ(contest_file_name(12, 1999), "DEC99.qpn");
    EXPECT_EQ(contest_file_name(3, 2005), "MAR05.qpn");
    EXPECT_EQ(contest_file_name(13, 2005), "");
    EXPECT_EQ(contest_file_path("MAR05.qpn"), "hands\\qpn\\MAR05.qpn");
    EXPECT_EQ(contest_results_path("MAR05.qpn", "QDM"), "hands\\qpn\\results\\MAR05.QDM");
    // An identifier with path parts in it gives no path at all, so results stay in their folder.
    EXPECT_EQ(contest_results_path("MAR05.qpn", "..\\x"), "");
    EXPECT_EQ(read_contest_file("MAR05.qpn"), 0);
}

TEST_F(Contest, AnswersMatchThePanelsInOrder) {
    two_problems();
    const ContestProblem& lead = g_contest.problem[1];
    EXPECT_EQ(contest_award(g_contest.problem[0], "2S"), 10);
    EXPECT_EQ(contest_award(g_contest.problem[0], "4S"), 0);
    EXPECT_EQ(contest_award(lead, "@HK"), 10);
    EXPECT_EQ(contest_award(lead, "@H5"), 6);  // a small heart
    // The two is listed after the small-card entry and still scores its own 3, not 6.
    EXPECT_EQ(contest_award(lead, "@H2"), 3);  // the panel names the two on its own
    EXPECT_EQ(contest_award(lead, "@S5"), 0);
}

TEST_F(Contest, RankTiesAndAverage) {
    two_problems();
    g_contest.problem[0].user_answer = "3S";
    g_contest.problem[1].user_answer = "@H7";
    ContestParticipant a, b, c;
    a.answer[0] = "2S";
    a.answer[1] = "@HK";  // 20
    b.answer[0] = "3S";
    b.answer[1] = "@H4";  // 13, a tie
    c.answer[0] = "1N";   // 0
    g_contest.others = {a, b, c};
    // The user has 7 + 6 = 13. Only the participant with 20 is ahead, so the rank is 2, and the
    // tie does not lower it. The average is 46 / 4 = 11 in whole numbers.
    score_contest();
    EXPECT_EQ(g_contest.user_total, 13);
    EXPECT_EQ(g_contest.user_rank, 2);
    EXPECT_EQ(g_contest.ties, 1);
    EXPECT_EQ(g_contest.average, (13 + 20 + 13 + 0) / 4);
    g_contest.user_name = "Kim";  // the user's own total is left out of the sum
    score_contest();
    EXPECT_EQ(g_contest.average, (20 + 13 + 0) / 4);
    g_contest.others.clear();
    score_contest();
    EXPECT_EQ(g_contest.average, 0);
    EXPECT_EQ(g_contest.user_rank, 1);
}

TEST_F(Contest, AnswersAsShown) {
    struct Case {
        const char* answer;
        const char* shown;
    } cases[] = {{"1N", "1NT"}, {"2S", "2@S"}, {"@SA", "@SA"}, {"@HT", "@H10"}, {"AB", "Ab"},
                 {"@Dx", "@Dx"}, {"@DX", "@Dx"}, {"3HX", "3@Hx"}, {"P", "P"}, {"", ""}};
    // The @ goes before a suit letter and is not doubled where the answer already has one. A ten
    // is written out, and a capital X becomes small.
    for (const auto& c : cases) EXPECT_EQ(contest_answer_display(c.answer), c.shown) << c.answer;
    // The two-digit years split at 40: 39 and below fall in the 2000s, 40 and above in the 1900s.
    EXPECT_EQ(contest_edition_year(39), 2039);
    EXPECT_EQ(contest_edition_year(40), 1940);
    EXPECT_EQ(contest_edition_year(99), 1999);
    EXPECT_EQ(contest_edition_year(5), 2005);
}

TEST_F(Contest, ResultsFileWrittenAndReadBack) {
    two_problems();
    g_app.user_id = "QDM";
    g_contest.file_name = "MAR05.qpn";
    g_contest.problem[0].user_answer = "2S";
    // Longer than the file keeps: the comment comes back cut to 1000 characters and the third
    // answer to 10.
    g_contest.problem[0].user_comment = std::string(1200, 'c');
    g_contest.problem[1].user_answer = "@H9";
    g_contest.problem[2].user_answer = "an answer too long";
    write_file("hands/qpn/results/.keep", "");
    ASSERT_EQ(write_contest_results(), 1);
    const std::string bytes = read_file("hands/qpn/results/MAR05.QDM");
    // The total takes two bytes, high byte first: 0 * 256 + 16, from awards of 10 and 6. The rank
    // follows in one byte.
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 16);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(bytes[3], 40);  // award 10 plus 30
    // Nine entries: the ninth has no problem behind it and is written empty.
    EXPECT_EQ(bytes.substr(bytes.size() - 3), std::string("\x1e\0\0", 3));

    ContestResults r;
    ASSERT_EQ(read_contest_results("hands\\qpn\\results\\MAR05.QDM", r), 1);
    EXPECT_EQ(r.total, 16);
    EXPECT_EQ(r.rank, 1);
    EXPECT_EQ(r.award[0], 10);
    EXPECT_EQ(r.award[1], 6);
    EXPECT_EQ(r.award[2], 0);
    EXPECT_EQ(r.answer[0], "2S");
    EXPECT_EQ(r.answer[1], "@H9");
    EXPECT_EQ(r.answer[2], "an answer ");
    EXPECT_EQ(r.comment[0], std::string(1000, 'c'));
}

TEST_F(Contest, ShortResultsFilesAreRefused) {
    // The literal is split after \x28 because the 2 of "2S" would otherwise be read as part of the
    // hex number.
    write_file("hands/qpn/results/APR05.QDM", std::string("\0\5\1\x28" "2S", 6));
    ContestResults r;
    r.total = 77;
    EXPECT_EQ(read_contest_results("hands\\qpn\\results\\APR05.QDM", r), 0);
    // A refused file must leave the caller's results untouched.
    EXPECT_EQ(r.total, 77);
    EXPECT_EQ(read_contest_results("hands\\qpn\\results\\NONE.QDM", r), 0);
}

TEST_F(Contest, TheCloseQuestionWritesTheResultsOfARunningContest) {
    g_app.user_id = "QDM";
    write_file("hands/qpn/results/.keep", "");
    confirm_close_document();
    EXPECT_FALSE(exists("hands/qpn/results/MAY05.QDM"));
    // Naming the contest file is all that changes between the two calls, so the name is what marks
    // a contest as running.
    g_contest.file_name = "MAY05.qpn";
    confirm_close_document();
    EXPECT_TRUE(exists("hands/qpn/results/MAY05.QDM"));
}

}  // namespace
