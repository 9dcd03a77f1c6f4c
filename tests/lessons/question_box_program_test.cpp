// The inline question box in the running program: painted into the lesson page, answered with the mouse
// and the keys, with its feedback sounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/auction.h"
#include "engine/document_opener.h"
#include "engine/document_state.h"
#include "engine/play_state.h"
#include "lessons/book_state.h"
#include "lessons/lesson_page_state.h"
#include "lessons/movie_state.h"
#include "lessons/navigation_state.h"
#include "lessons/questions.h"
#include "platform/event_loop.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "shell/language.h"
#include "shell/random.h"
#include "shell/user_profile.h"
#include "support/movie_support.h"
#include "support/program_fixture.h"
#include "table/bidding_box.h"
#include "table/deal_window.h"
#include "table/layout.h"

using namespace platform;

namespace {

class QuestionBoxProgram : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        for (int i = 0; i < 9; ++i) {
            write_file("sounds/win" + std::to_string(i) + ".wav", "RIFF");
            write_file("sounds/lose" + std::to_string(i) + ".wav", "RIFF");
        }
        ASSERT_EQ(start(), 1);
        g_book.open = false;
        g_navigation.restoring_position = false;
        set_wave_hook([this](const std::string& path) { sounds.push_back(path); });
        g_display_options.sound = 1;
    }
    void TearDown() override {
        set_wave_hook(nullptr);
        ProgramTest::TearDown();
    }
    void run(const std::string& text) {
        load_movie(text);
        movie_run_page(1);
        repaint();
    }
    void repaint() {
        pump();
        invalidate(g_deal_window, nullptr, false);
        update_window(g_deal_window);
    }
    Bitmap shot() {
        repaint();
        return grab_window(g_deal_window);
    }
    static Point centre(const Rect& r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    void click(Point p) {
        question_mouse_move(p.x, p.y);
        question_mouse_down(p.x, p.y);
        question_mouse_up(p.x, p.y);
        repaint();
    }
    // Colours come back through the 16-bit picture.
    static bool near(Color a, Color b) { return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8; }
    static std::string file_of(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

    std::vector<std::string> sounds;
};

TEST_F(QuestionBoxProgram, ClickingTheRightButtonAnswersAndPlaysAWinSound) {
    run("st||lb|*YDraw trumps?^^Y|");
    ASSERT_TRUE(question_set_open());
    ASSERT_EQ(g_question_hits.last_choice, 1);
    click(centre(g_question_hits.choice[0]));
    EXPECT_EQ(g_question_state.verdict, 1);
    EXPECT_EQ(g_question_state.feedback, "That is the correct answer.");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(file_of(sounds[0]).substr(0, 3), "win");
    // Answered: the Tell-me button has gone.
    EXPECT_EQ(g_question_hits.tell_me.bottom, -1);
}

TEST_F(QuestionBoxProgram, AWrongClickPlaysALoseSoundAndKeepsTheBoxAnswerable) {
    run("st||lb|*YDraw trumps?^^Y|");
    click(centre(g_question_hits.choice[1]));
    EXPECT_EQ(g_question_state.verdict, -1);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(file_of(sounds[0]).substr(0, 4), "lose");
    EXPECT_GE(g_question_hits.tell_me.bottom, 0) << "the Tell-me button stays";
    // Hover still follows the mouse.
    const Point p = centre(g_question_hits.choice[0]);
    question_mouse_move(p.x, p.y);
    EXPECT_EQ(g_question_hits.hovered, 0);
}

TEST_F(QuestionBoxProgram, EverySoundNumberComesUp) {
    bool seen[9] = {};
    for (unsigned seed = 1; seed <= 120; ++seed) {
        seed_random(seed);
        sounds.clear();
        run("st||lb|*YDraw trumps?^^Y|");
        handle_question_command(g_deal_window, QUESTION_CMD_CHOICE + 0, 0);
        ASSERT_EQ(sounds.size(), 1u);
        const std::string f = file_of(sounds[0]);
        seen[f[3] - '0'] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

TEST_F(QuestionBoxProgram, WithSoundOffNothingPlaysButTheVerdictShows) {
    g_display_options.sound = -1;
    run("st||lb|*YDraw trumps?^^Y|");
    click(centre(g_question_hits.choice[1]));
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(g_question_state.feedback, "That answer is not correct.");
}

TEST_F(QuestionBoxProgram, AForeseenWrongAnswerPlaysItsVideoNotASound) {
    run("st||as|1duck.mpg,2finesse.mpg|lb|*MHow?^Duck~Finesse~Drop^3|");
    click(centre(g_question_hits.choice[1]));
    EXPECT_EQ(g_question_state.verdict, -1);
    EXPECT_TRUE(sounds.empty()) << "the author's video takes the sound's place";
    click(centre(g_question_hits.choice[0]));
    EXPECT_TRUE(sounds.empty());
    click(centre(g_question_hits.choice[2]));
    EXPECT_EQ(sounds.size(), 1u) << "the right answer sounds as usual";
}

TEST_F(QuestionBoxProgram, PressingOneChoiceAndReleasingOnAnotherAnswersNothing) {
    run("st||lb|*MHow?^Duck~Finesse~Drop^3|");
    const Point a = centre(g_question_hits.choice[0]), b = centre(g_question_hits.choice[1]);
    question_mouse_move(a.x, a.y);
    question_mouse_down(a.x, a.y);
    EXPECT_EQ(g_question_hits.pressed, 0);
    EXPECT_EQ(capture_window(), g_deal_window);
    question_mouse_move(b.x, b.y);
    EXPECT_EQ(g_question_hits.hovered, -1) << "no other choice lights up while one is pressed";
    question_mouse_up(b.x, b.y);
    EXPECT_EQ(g_question_state.verdict, 0);
    EXPECT_EQ(g_question_hits.pressed, -1);
    EXPECT_EQ(capture_window(), nullptr);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(QuestionBoxProgram, HoverAndPressLightTheButton) {
    run("st||lb|*MHow?^Duck~Finesse^1|");
    const Rect r = g_question_hits.choice[1];
    const Point p{r.left + 4, (r.top + r.bottom) / 2};
    EXPECT_TRUE(near(shot().pixel(p.x, p.y), g_display_colors.color[SLOT_NAMES]));
    question_mouse_move(p.x, p.y);
    EXPECT_TRUE(near(shot().pixel(p.x, p.y), rgb(192, 192, 192)));
    question_mouse_down(p.x, p.y);
    EXPECT_TRUE(near(shot().pixel(p.x, p.y), g_display_colors.color[SLOT_AUCTION]));
}

TEST_F(QuestionBoxProgram, TellMeRevealsAndTheBoxTakesNoMoreAnswers) {
    run("st||lb|*MHow?^Duck~&Finesse^2|");
    click(centre(g_question_hits.tell_me));
    EXPECT_EQ(g_question_state.verdict, 1);
    EXPECT_EQ(g_question_state.feedback, "The correct answer is Finesse.");
    EXPECT_TRUE(sounds.empty()) << "telling is no answer";
    click(centre(g_question_hits.choice[0]));
    EXPECT_EQ(g_question_state.feedback, "The correct answer is Finesse.");
}

TEST_F(QuestionBoxProgram, ClickingACard) {
    run("st||lb|*CYour lead?^^HQ^S84HQJT92^|");
    ASSERT_EQ(g_question_hits.last_choice, 6);
    click(centre(g_question_hits.choice[3]));
    EXPECT_EQ(g_question_state.verdict, -1);
    click(Point{g_question_hits.choice[2].left + 3, g_question_hits.choice[2].top + 30});
    EXPECT_EQ(g_question_state.verdict, 1);
    EXPECT_EQ(g_question_state.card_answered, 1);
    // The right card is shown in the deck's selected look, light yellow.
    const Rect r = g_question_hits.choice[2];
    const Color c = shot().pixel(r.left + 5, r.top + 60);
    EXPECT_GT(c.r, 200);
    EXPECT_GT(c.g, 200);
    EXPECT_LT(c.b, 160);
}

TEST_F(QuestionBoxProgram, ClickingAHand) {
    run("st||lb|*HWhich?^^2^SQT6HA65^SQT96HA65^|");
    ASSERT_EQ(g_question_hits.last_choice, 1);
    click(centre(g_question_hits.choice[1]));
    EXPECT_EQ(g_question_hits.chosen_hand, 1);
    EXPECT_EQ(g_question_state.verdict, 1);
}

TEST_F(QuestionBoxProgram, ClickingANumber) {
    run("st||lb|*PHow many?^^^SAKJ52HKQ3D7C8642|");
    ASSERT_EQ(g_question_hits.last_choice, 4);
    const int right = g_question_state.random_offset;
    click(centre(g_question_hits.choice[right == 0 ? 1 : 0]));
    EXPECT_EQ(g_question_state.verdict, -1);
    click(centre(g_question_hits.choice[right]));
    EXPECT_EQ(g_question_state.verdict, 1);
    EXPECT_EQ(g_question_state.feedback, "That is correct.");
}

TEST_F(QuestionBoxProgram, TypedCallsAreChecked) {
    run("st||lb|*BNorth?^^1S|");
    g_play.turn_seat = 3;
    g_auction.last_bid_level = 1;
    g_auction.last_bid_strain = 2;  // 1H by East
    g_auction.last_bidder = 4;
    handle_typed_char('1');
    EXPECT_EQ(g_auction.entry_level, 1);
    handle_typed_char('d');
    EXPECT_EQ(g_auction.entry_strain, -1) << "diamonds rank below hearts";
    EXPECT_EQ(g_question_state.verdict, 0);
    handle_typed_char('s');
    EXPECT_EQ(g_question_state.verdict, 1);
    EXPECT_EQ(g_question_state.feedback, "That is the correct call.");
}

// A movie that declares a book (document mode 5) judges its questions as every other movie does.
TEST_F(QuestionBoxProgram, CallsAreJudgedInAMovieThatDeclaresABook) {
    run("bk|Quiz,|st||lb|*BOpen?^^1N|");
    ASSERT_EQ(g_document.mode, DOC_BOOK);
    ASSERT_EQ(g_question_state.active, 1);
    g_play.turn_seat = 1;
    handle_typed_char('1');
    handle_typed_char('s');
    EXPECT_EQ(g_question_state.verdict, -1);
    EXPECT_EQ(g_question_state.feedback, "That call is not correct.");
    handle_typed_char('1');
    handle_typed_char('n');
    EXPECT_EQ(g_question_state.verdict, 1);
    EXPECT_EQ(g_question_state.feedback, "That is the correct call.");
}

TEST_F(QuestionBoxProgram, TypedDigitsBelowTheLowestLevelAreIgnored) {
    run("st||lb|*BBid?^^3C|");
    g_play.turn_seat = 1;
    g_auction.last_bid_level = 2;
    g_auction.last_bid_strain = 0;  // 2NT
    g_auction.last_bidder = 2;
    handle_typed_char('2');
    EXPECT_EQ(g_auction.entry_level, -1);
    handle_typed_char('3');
    EXPECT_EQ(g_auction.entry_level, 3);
    handle_typed_char('c');
    EXPECT_EQ(g_question_state.verdict, 1);
}

TEST_F(QuestionBoxProgram, TypedDoubleOnlyWhenItIsLegal) {
    run("st||lb|*BBid?^^X|");
    g_play.turn_seat = 1;
    handle_typed_char('d');
    EXPECT_EQ(g_auction.entry_level, -1) << "nothing to double";
    g_auction.last_bid_level = 1;
    g_auction.last_bid_strain = 1;
    g_auction.last_bidder = 2;
    handle_typed_char('D');
    EXPECT_EQ(g_question_state.verdict, 1);
}

TEST_F(QuestionBoxProgram, TheTellMeKeyByLanguage) {
    struct Case {
        int language;
        char key;
        bool reveals;
    } cases[] = {{LANG_ENGLISH, 't', true}, {LANG_DUTCH, 'V', true}, {LANG_DANISH, 'g', true},
                 {LANG_FRENCH, 't', false}, {LANG_POLISH, 'p', false}};
    for (const Case& c : cases) {
        g_language = c.language;
        run("st||lb|*YDraw?^^Y|");
        handle_typed_char(static_cast<unsigned char>(c.key));
        EXPECT_EQ(g_question_state.verdict == 1, c.reveals) << c.language;
    }
    g_language = LANG_ENGLISH;
}

TEST_F(QuestionBoxProgram, AcceleratorLettersAnswerChoices) {
    run("st||lb|*MWhich suit?^&Spades~&Hearts~&Diamonds^2|");
    handle_typed_char('x');
    EXPECT_EQ(g_question_state.verdict, 0);
    handle_typed_char('d');
    EXPECT_EQ(g_question_state.verdict, -1);
    EXPECT_EQ(g_question_hits.chosen, 2);
    handle_typed_char('H');
    EXPECT_EQ(g_question_state.verdict, 1);
    handle_typed_char('s');
    EXPECT_EQ(g_question_hits.chosen, 1) << "no answer after the right one";
}

TEST_F(QuestionBoxProgram, ATypedLetterDoesNotReachTheAnswerButton) {
    run("st||aq|Continue|");
    ASSERT_NE(answer_button_accelerator(), 0);
    g_tag_argument = "*YDraw?^^Y";
    movie_pose_question();
    handle_typed_char('c');
    EXPECT_TRUE(question_set_open()) << "the question takes the letter";
}

TEST_F(QuestionBoxProgram, TheBoxFillsWithItsColourSlot) {
    run("st||lb|*YDraw?^^Y|");
    const Rect t = g_question_hits.tell_me;
    const Point probe{5, t.bottom - 2};
    EXPECT_EQ(shot().pixel(probe.x, probe.y), rgb(255, 255, 255)) << "without a CQ colour, the page background";
    g_colour_slots.red[2] = 248;
    g_colour_slots.green[2] = 200;
    g_colour_slots.blue[2] = 0;
    g_page_frame.cq = 2;
    EXPECT_TRUE(near(shot().pixel(probe.x, probe.y), rgb(248, 200, 0)));
}

TEST_F(QuestionBoxProgram, AQuestionBoxLinkKeepsAHiddenWindowUntilTheQuestionCloses) {
    run("st||lb|*PCount?^^^SAK|");
    g_play.turn_seat = 3;
    question_box_link();
    ASSERT_TRUE(is_window(g_question_box));
    EXPECT_EQ(parent_window(g_question_box), g_deal_window);
    EXPECT_FALSE(is_visible(g_question_box));
    EXPECT_EQ(g_question_state.evaluated_seat, 3);
    EXPECT_EQ(g_question_state.active, 1);
    const int beeps = beep_count();
    send_message(g_question_box, MSG_CHAR, 'a', 0);
    EXPECT_EQ(beep_count(), beeps + 1);
    close_question();
    EXPECT_EQ(g_question_box, nullptr);
    EXPECT_EQ(g_question_hits.chosen_hand, -2);
    EXPECT_EQ(g_question_state.evaluated_seat, 1);
    EXPECT_EQ(g_question_state.active, 0);
}

TEST_F(QuestionBoxProgram, OpeningAnotherDocumentEndsTheQuestion) {
    run("st||lb|*YDraw?^^Y|");
    ASSERT_TRUE(question_set_open());
    write_file("BOOKS/NEXT.LIN", "nt|Next chapter.|pg||");
    open_document("BOOKS\\NEXT.LIN");
    pump();
    EXPECT_FALSE(question_set_open());
}

}  // namespace
