// The inline question box in the running program: painted into the lesson page, answered with the mouse
// and the keys, with its feedback sounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/auction.h"
#include "engine/deal_types.h"
#include "shell/document_opener.h"
#include "engine/document_state.h"
#include "engine/play_state.h"
#include "engine/book_state.h"
#include "engine/hotspots.h"
#include "lessons/lesson_page.h"
#include "lessons/lesson_page_inputs.h"
#include "lessons/lesson_page_state.h"
#include "lessons/question_box_paint.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "lessons/questions.h"
#include "platform/event_loop.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "base/language.h"
#include "base/random.h"
#include "base/user_profile.h"
#include "support/movie_support.h"
#include "support/program_fixture.h"
#include "support/wave_builder.h"
#include "support/qt_input.h"
#include "table/bidding_box.h"
#include "table/deal_window.h"
#include "table/layout.h"
#include "lessons/typed_cards.h"
#include "lessons/answer_button.h"
#include "lessons/movie_engine.h"

using namespace platform;

namespace {

// Runs small lesson movies in the started program and checks how the question box inside the deal
// window reacts to clicks, typed keys and commands. A test hands movie text to run, which loads
// it, runs page 1 and paints. The test then takes button positions from g_question_hits, acts on
// them, and reads the outcome from g_question_state: verdict 0 is unanswered, 1 right or revealed,
// -1 wrong. That state is global, so positions must be read after a paint, and a test that changes
// the language sets it back to English. Sounds are caught by a hook and recorded as paths.
class QuestionBoxProgram : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        // Nine files of each kind, numbered 0 to 8. EverySoundNumberComesUp relies on this range
        // when it uses the digit in the name as an array index.
        for (int i = 0; i < 9; ++i) {
            write_file("sounds/win" + std::to_string(i) + ".wav", minimal_wave());
            write_file("sounds/lose" + std::to_string(i) + ".wav", minimal_wave());
        }
        // A fatal failure here ends SetUp and googletest skips the test body, so no test works on
        // a program that did not start. TearDown still runs.
        ASSERT_EQ(start(), 1);
        g_book.open = false;
        g_navigation.restoring_position = false;
        // Installed after start, so sounds from starting up are not recorded. The lambda holds
        // this fixture's address, which is why TearDown must remove it.
        set_wave_hook([this](const std::string& path) { sounds.push_back(path); });
        g_display_options.sound = 1;
    }
    void TearDown() override {
        // Cleared before the base class tears down, so that nothing played during shutdown is
        // pushed into this fixture's vector.
        set_wave_hook(nullptr);
        ProgramTest::TearDown();
    }
    // Ends in a repaint, so that the hit areas a test reads next belong to the page just loaded
    // and not to the one before.
    void run(const std::string& text) {
        load_movie(text);
        movie_run_page(1);
        repaint();
    }
    // Queued messages are handled first, so their effects are in the picture. The window is then
    // marked as needing paint and painted at once, without waiting for the event loop.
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
    // Calls the question's mouse handlers directly, with no event queue or widget between. The
    // move comes first, as with a real mouse, so the hover state is set before the press.
    // real_click takes the longer way through the desktop events.
    void click(Point p) {
        question_mouse_move(p.x, p.y);
        question_mouse_down(p.x, p.y);
        question_mouse_up(p.x, p.y);
        repaint();
    }
    // Colours come back through the 16-bit picture.
    static bool near(Color a, Color b) { return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8; }
    // "sounds/win3.wav" gives "win3.wav". Without a slash find_last_of returns npos, and npos + 1
    // wraps to 0, so the whole string comes back.
    static std::string file_of(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

    // The mouse as the desktop delivers it to the deal window's widget; a key with the character it
    // types, queued as the layer queues it.
    void real_click(Point p) {
        // Each event is pumped before the next is sent, so the press meets a finished move and the
        // release a finished press.
        qt_input::move(g_deal_window, p);
        pump();
        qt_input::press(g_deal_window, p);
        pump();
        qt_input::release(g_deal_window, p);
        pump();
        repaint();
    }
    void type(unsigned char c) {
        Message m;
        m.window = g_deal_window;
        m.id = MSG_KEYDOWN;
        // Letters carry the code of their capital: 's' (0x73) becomes 0x53. Other characters below
        // 128 stay as they are. From 128 up the key code is 0, and the character travels in
        // char_code alone.
        m.wparam = c >= 'a' && c <= 'z' ? c - 32u : c < 128 ? c : 0u;
        m.char_code = c;
        queue_input(m);
        pump();
    }
    // Changes the language number and the texts together. Feedback compared in another language
    // needs both; setting g_language alone does not call apply_language_strings.
    static void set_language(int language) {
        g_language = language;
        apply_language_strings();
    }
    // The box as it stands on the page (its top raised when the buttons take several rows).
    Rect box() {
        const LessonPageInputs in = gather_lesson_page_inputs();
        int H = 0;
        Rect B = question_box_rect(in, lesson_page_area(in), &H);
        // The test on last_choice keeps choice[0] from being read when there are no buttons. The
        // minimum can only raise the top: with H = 20, a first button at 300 and B.top at 310, the
        // result is 300 - 3 - 5 = 292.
        if (g_question_hits.last_choice >= 0) B.top = std::min(B.top, g_question_hits.choice[0].top - 3 - H / 4);
        return B;
    }

    // Paths in the order they were played. It is not emptied by run, so tests that pose several
    // questions and count sounds clear it themselves.
    std::vector<std::string> sounds;
};

// Labels of any length: every button inside the window and apart from the others, each answering a
// click at its centre. Long labels go on in further rows (a full-height page) or are cut short.
TEST_F(QuestionBoxProgram, ChoiceButtonsOfEveryLengthFitTheWindowAndAnswerAtTheirCentres) {
    // The sets go from labels that are short, through whole sentences and eight equal labels of 30
    // characters, to a single word of 49 wide letters that offers no space to break at.
    const std::vector<std::vector<std::string>> label_sets = {
        {"Yes", "No", "Maybe"},
        {"Duck the first spade, win the second", "Win the first spade and draw trumps",
         "Play a heart to the ace and ruff a heart", "Cash the top clubs, then give up a club"},
        {"Ruff the second round of diamonds in dummy", "Draw two rounds of trumps and then eliminate",
         "Finesse the queen of clubs at the first chance", "Play for the drop in hearts, then cash spades",
         "Duck a diamond at trick two to keep control"},
        std::vector<std::string>(8, "Eight labels of thirty letters"),
        {std::string(49, 'W'), "Short"},
    };
    const Rect client = client_rect(g_deal_window);
    for (const char* page : {"bt||", "st||"}) {
        for (const auto& labels : label_sets) {
            std::string choices;
            // The labels are joined with "~" between them: "Yes~No~Maybe".
            for (const std::string& l : labels) choices += (choices.empty() ? "" : "~") + l;
            for (std::size_t right = 0; right < labels.size(); ++right) {
                const std::string what = std::string(page) + labels[0] + " #" + std::to_string(right);
                // The answer in the movie text counts from 1 while the hit areas count from 0. For
                // right = 2 the text ends in "^3|" and the chosen index expected below is 2.
                run(std::string(page) + "lb|*MWhich line?^" + choices + "^" + std::to_string(right + 1) + "|");
                const QuestionHitAreas& h = g_question_hits;
                // last_choice is an index, not a count: three labels give 2. This is fatal on
                // failure because the lines below index the array by it.
                ASSERT_EQ(h.last_choice, static_cast<int>(labels.size()) - 1) << what;
                for (int i = 0; i <= h.last_choice; ++i) {
                    const Rect& r = h.choice[i];
                    EXPECT_GE(r.left, client.left) << what << " button " << i;
                    EXPECT_LE(r.right, client.right) << what << " button " << i;
                    EXPECT_GE(r.top, client.top) << what << " button " << i;
                    EXPECT_LT(r.bottom, g_question_hits.tell_me.top) << what << " button " << i;
                    // Compares with earlier buttons only, so each pair is checked once: eight
                    // buttons make 28 pairs.
                    for (int j = 0; j < i; ++j)
                        EXPECT_TRUE(rect_intersect(r, h.choice[j]).empty()) << what << " buttons " << j << " and " << i;
                }
                real_click(centre(h.choice[right]));
                EXPECT_EQ(g_question_hits.chosen, static_cast<int>(right)) << what;
                EXPECT_EQ(g_question_state.verdict, 1) << what;
            }
        }
    }
}

// A full-height page's commentary stops above the question box: the box looks the same with a page of
// text above it as with none.
TEST_F(QuestionBoxProgram, FullHeightCommentaryStopsAboveTheBox) {
    std::string words;
    // Every fortieth word is a link, at i = 39, 79 and so on to 399, which makes ten links spread
    // through the text.
    for (int i = 0; i < 400; ++i) words += i % 40 == 39 ? "^*Hwww.example.com^*N " : "Commentary word ";
    for (const char* question : {"lb|*YDraw trumps now?^^Y|", "lb|*MWhich line?^Duck the first spade, win the second~"
                                                              "Win the first spade and draw trumps~Play a heart to "
                                                              "the ace and ruff a heart~Cash the top clubs, then give "
                                                              "up a club^2|"}) {
        // The same question without commentary comes first. Its picture is the standard the page
        // with text is compared with.
        run(std::string("bt||") + question);
        const Rect B = box();
        const Bitmap bare = shot();
        run("bt||nt|" + words + "|" + question);
        // The box must have the same rectangle on both pages, or the pixel comparison would set
        // different parts of the page against each other.
        ASSERT_EQ(box(), B);
        const Bitmap full = shot();
        int differing = 0;
        for (int y = B.top; y <= B.bottom && y < full.height(); ++y)
            for (int x = B.left; x < B.right; ++x) differing += full.pixel(x, y) != bare.pixel(x, y);
        // No tolerance is needed, as both pictures come from the same painting path. A single
        // stray pixel of text inside the box fails the test.
        EXPECT_EQ(differing, 0) << question;
        // Links hidden by the box are not hot there.
        ASSERT_GT(g_hotspots.last_index, 2);
        // Probes a column 2 pixels inside each link's left edge, every 4 pixels down the height of
        // the box. A link's rectangle may reach into the box, but a lookup there must not return
        // that link.
        for (int i = 0; i <= g_hotspots.last_index; ++i)
            for (int y = B.top; y < B.bottom; y += 4)
                EXPECT_NE(hotspot_at(g_hotspots, Point{g_hotspots.rect[i].left + 2, y}), i) << question << " link " << i;
        // The text is there above the box.
        int above = 0;
        // Guards against an empty success: a page that drew no commentary at all would also leave
        // the box unchanged. Every seventh pixel across is enough to find text.
        for (int y = 0; y < B.top; ++y)
            for (int x = 0; x < B.right; x += 7) above += full.pixel(x, y) != bare.pixel(x, y);
        EXPECT_GT(above, 0) << question;
    }
}

TEST_F(QuestionBoxProgram, ClickingTheRightButtonAnswersAndPlaysAWinSound) {
    run("st||lb|*YDraw trumps?^^Y|");
    ASSERT_TRUE(question_set_open());
    ASSERT_EQ(g_question_hits.last_choice, 1);
    click(centre(g_question_hits.choice[0]));
    EXPECT_EQ(g_question_state.verdict, 1);
    EXPECT_EQ(g_question_state.feedback, "That is the correct answer.");
    ASSERT_EQ(sounds.size(), 1u);
    // Only the prefix is compared, because the number after it is drawn at random.
    EXPECT_EQ(file_of(sounds[0]).substr(0, 3), "win");
    // Answered: the Tell-me button has gone.
    EXPECT_EQ(g_question_hits.tell_me.bottom, -1);
}

// A wrong answer does not close the question. The verdict becomes -1, while the Tell-me button and
// the hover over the choices go on working.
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

// Whatever a folder ships as its sounds, the player only gets a wave file of a sound's size.
TEST_F(QuestionBoxProgram, OnlyAWaveOfASoundsSizeReachesThePlayer) {
    std::string big = minimal_wave();
    // Growing the string appends zero bytes and leaves the header as it was, so this case differs
    // from the accepted wave in its size.
    big.resize(20u * 1024u * 1024u);
    std::string float_wave = minimal_wave();
    // Byte 20 is the low byte of the format tag in a plain RIFF wave header, and 3 is the tag for
    // floating-point samples.
    float_wave[20] = 3;
    // The program's literal is split after \x7f because E is a hex digit and would be read as part
    // of the escape. The explicit length of 7 counts that byte, the three letters and the three
    // bytes after them.
    const struct {
        const char* what;
        std::string bytes;
        bool played;
    } cases[] = {
        {"a wave", minimal_wave(), true},
        {"a float wave", float_wave, true},
        {"a desktop entry", "[Desktop Entry]\nType=Application\nExec=sh -c id\n", false},
        {"a playlist", "#EXTM3U\nhttp://192.0.2.1/x.mp3\n", false},
        {"a program", std::string("\x7f" "ELF\x02\x01\x01", 7) + std::string(60, '\0'), false},
        {"a bare RIFF", "RIFF", false},
        {"a wave of 20 MB", big, false},
        {"an empty file", "", false},
    };
    for (const auto& c : cases) {
        // All nine files get the same bytes, since any of them may be picked for the right answer.
        for (int i = 0; i < 9; ++i) write_file("sounds/win" + std::to_string(i) + ".wav", c.bytes);
        sounds.clear();
        run("st||lb|*YDraw trumps?^^Y|");
        // Gives the first answer as a command, with no mouse involved. The verdict must be 1 in
        // every case, whether or not the file is fit to play.
        handle_question_command(g_deal_window, QUESTION_CMD_CHOICE + 0, 0);
        EXPECT_EQ(g_question_state.verdict, 1) << c.what;
        EXPECT_EQ(sounds.size(), c.played ? 1u : 0u) << c.what;
    }
}

TEST_F(QuestionBoxProgram, EverySoundNumberComesUp) {
    bool seen[9] = {};
    for (unsigned seed = 1; seed <= 120; ++seed) {
        // Seeding before each question makes the picks repeatable, so the 120 seeds give the same
        // result on every run.
        seed_random(seed);
        sounds.clear();
        run("st||lb|*YDraw trumps?^^Y|");
        handle_question_command(g_deal_window, QUESTION_CMD_CHOICE + 0, 0);
        ASSERT_EQ(sounds.size(), 1u);
        const std::string f = file_of(sounds[0]);
        // The digit follows the three letters of "win": "win7.wav" has '7' at index 3 and marks
        // seen[7].
        seen[f[3] - '0'] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

TEST_F(QuestionBoxProgram, WithSoundOffNothingPlaysButTheVerdictShows) {
    // -1 is the off value; SetUp uses 1 for on.
    g_display_options.sound = -1;
    run("st||lb|*YDraw trumps?^^Y|");
    click(centre(g_question_hits.choice[1]));
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(g_question_state.feedback, "That answer is not correct.");
}

TEST_F(QuestionBoxProgram, AForeseenWrongAnswerPlaysItsVideoNotASound) {
    // Duck and Finesse, choices 1 and 2, have a video numbered to match. Drop, the right answer,
    // has none.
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
    // The window holds the mouse capture while a choice is pressed, so a release away from the
    // button still reaches it.
    EXPECT_EQ(capture_window(), g_deal_window);
    question_mouse_move(b.x, b.y);
    EXPECT_EQ(g_question_hits.hovered, -1) << "no other choice lights up while one is pressed";
    // The release lands on choice 1 while choice 0 is pressed. The press is dropped: no verdict,
    // no sound, pressed back to -1 and the capture given up.
    question_mouse_up(b.x, b.y);
    EXPECT_EQ(g_question_state.verdict, 0);
    EXPECT_EQ(g_question_hits.pressed, -1);
    EXPECT_EQ(capture_window(), nullptr);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(QuestionBoxProgram, HoverAndPressLightTheButton) {
    run("st||lb|*MHow?^Duck~Finesse^1|");
    const Rect r = g_question_hits.choice[1];
    // A point 4 pixels inside the left edge reads the button's fill instead of its label. The
    // three checks below follow that fill from idle to hovered to pressed.
    const Point p{r.left + 4, (r.top + r.bottom) / 2};
    EXPECT_TRUE(near(shot().pixel(p.x, p.y), g_display_colors.color[SLOT_NAMES]));
    question_mouse_move(p.x, p.y);
    EXPECT_TRUE(near(shot().pixel(p.x, p.y), rgb(192, 192, 192)));
    question_mouse_down(p.x, p.y);
    EXPECT_TRUE(near(shot().pixel(p.x, p.y), g_display_colors.color[SLOT_AUCTION]));
}

TEST_F(QuestionBoxProgram, TellMeRevealsAndTheBoxTakesNoMoreAnswers) {
    // The "&" marks the accelerator letter and must not show up in the feedback text.
    run("st||lb|*MHow?^Duck~&Finesse^2|");
    click(centre(g_question_hits.tell_me));
    EXPECT_EQ(g_question_state.verdict, 1);
    EXPECT_EQ(g_question_state.feedback, "The correct answer is Finesse.");
    EXPECT_TRUE(sounds.empty()) << "telling is no answer";
    // Revealing sets the same verdict as a right answer, so a later click on Duck must change
    // neither verdict nor text.
    click(centre(g_question_hits.choice[0]));
    EXPECT_EQ(g_question_state.feedback, "The correct answer is Finesse.");
}

TEST_F(QuestionBoxProgram, ClickingACard) {
    run("st||lb|*CYour lead?^^HQ^S84HQJT92^|");
    // S84HQJT92 is seven cards, so the last index is 6. They keep the order written: S8, S4, HQ,
    // HJ, which puts the right card at 2 and a wrong one at 3.
    ASSERT_EQ(g_question_hits.last_choice, 6);
    click(centre(g_question_hits.choice[3]));
    EXPECT_EQ(g_question_state.verdict, -1);
    click(Point{g_question_hits.choice[2].left + 3, g_question_hits.choice[2].top + 30});
    EXPECT_EQ(g_question_state.verdict, 1);
    EXPECT_EQ(g_question_state.card_answered, 1);
    // The right card is shown in the deck's selected look, light yellow.
    const Rect r = g_question_hits.choice[2];
    // White would also pass the red and green checks; the low blue value is what tells yellow from
    // it.
    const Color c = shot().pixel(r.left + 5, r.top + 60);
    EXPECT_GT(c.r, 200);
    EXPECT_GT(c.g, 200);
    EXPECT_LT(c.b, 160);
}

TEST_F(QuestionBoxProgram, ClickingAHand) {
    run("st||lb|*HWhich?^^2^SQT6HA65^SQT96HA65^|");
    ASSERT_EQ(g_question_hits.last_choice, 1);
    // The answer 2 counts from 1, so the right hand is at index 1. A hand question records its
    // pick in chosen_hand.
    click(centre(g_question_hits.choice[1]));
    EXPECT_EQ(g_question_hits.chosen_hand, 1);
    EXPECT_EQ(g_question_state.verdict, 1);
}

TEST_F(QuestionBoxProgram, ClickingANumber) {
    run("st||lb|*PHow many?^^^SAKJ52HKQ3D7C8642|");
    ASSERT_EQ(g_question_hits.last_choice, 4);
    // The right number does not have a fixed place among the five buttons; random_offset is its
    // index. The wrong click takes button 0, or button 1 when 0 is the right one.
    const int right = g_question_state.random_offset;
    click(centre(g_question_hits.choice[right == 0 ? 1 : 0]));
    EXPECT_EQ(g_question_state.verdict, -1);
    click(centre(g_question_hits.choice[right]));
    EXPECT_EQ(g_question_state.verdict, 1);
    EXPECT_EQ(g_question_state.feedback, "That is correct.");
}

TEST_F(QuestionBoxProgram, TypedCallsAreChecked) {
    run("st||lb|*BNorth?^^1S|");
    // The auction is set by hand after run, so that loading the movie cannot overwrite it. Strains
    // are numbered downwards in rank: 0 no trump, 1 spades, 2 hearts, 3 diamonds, 4 clubs.
    g_play.turn_seat = 3;
    g_auction.last_bid_level = 1;
    g_auction.last_bid_strain = 2;  // 1H by East
    g_auction.last_bidder = 4;
    handle_typed_char('1');
    EXPECT_EQ(g_auction.entry_level, 1);
    // Over 1H a bid at level 1 needs a strain number below 2. Diamonds are 3, so the letter is
    // refused, the level stays entered and nothing is judged until 's' completes 1S.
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
    // 1S is a legal opening but not the 1N asked for. After the wrong verdict the digit starts a
    // fresh bid, and 1N is judged right.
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
    // No bid at level 2 beats 2NT, as no trump is the highest strain. The digit 2 is ignored and 3
    // is the first level taken.
    handle_typed_char('2');
    EXPECT_EQ(g_auction.entry_level, -1);
    handle_typed_char('3');
    EXPECT_EQ(g_auction.entry_level, 3);
    handle_typed_char('c');
    EXPECT_EQ(g_question_state.verdict, 1);
}

TEST_F(QuestionBoxProgram, TypedDoubleOnlyWhenItIsLegal) {
    // A pass may be called here, so the question is posed.
    run("st||lb|*BBid?^^P,X|");
    g_play.turn_seat = 1;
    // With no level entered, D means Double and not diamonds. It needs a bid from the other side:
    // seat 2 has bid 1S before the second try from seat 1, which also shows that the capital
    // works.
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
        // Each round poses the question anew, since one that has been revealed takes no further
        // keys. The two false cases show that the key does not reveal the answer in every
        // language.
        g_language = c.language;
        run("st||lb|*YDraw?^^Y|");
        handle_typed_char(static_cast<unsigned char>(c.key));
        EXPECT_EQ(g_question_state.verdict == 1, c.reveals) << c.language;
    }
    // The language is global and would otherwise carry over into later tests.
    g_language = LANG_ENGLISH;
}

TEST_F(QuestionBoxProgram, AcceleratorLettersAnswerChoices) {
    run("st||lb|*MWhich suit?^&Spades~&Hearts~&Diamonds^2|");
    // No label underlines X, so the key is no answer, not a wrong one, and the verdict stays 0.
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

// An underlined accented letter answers typed in either case, as the language's code page writes it.
TEST_F(QuestionBoxProgram, AcceleratorsWithAccentedLettersAnswerInEitherCase) {
    // The literals are split after each escape so that a following hex digit is not taken into it.
    // The index counts from 0, and the movie text below gets index + 1.
    struct Case {
        int language;
        const char* choices;  // code-page bytes
        unsigned char lower, upper;
        int index;
    } cases[] = {
        {LANG_GERMAN, "&Behalten~&\xC4" "ndern~&\xDC" "bergehen", 0xE4, 0xC4, 1},  // cp1252 A umlaut
        {LANG_GERMAN, "&Behalten~&\xC4" "ndern~&\xDC" "bergehen", 0xFC, 0xDC, 2},  // U umlaut
        {LANG_DANISH, "&Nord~&\xD8" "st~&\xC6" "ble", 0xF8, 0xD8, 1},            // cp1252 O slash
        {LANG_POLISH, "&Tak~&\xA3" "atwo~&\x8C" "wiat~&\xAF" "aba", 0xB3, 0xA3, 1},  // cp1250 L stroke
        {LANG_POLISH, "&Tak~&\xA3" "atwo~&\x8C" "wiat~&\xAF" "aba", 0x9C, 0x8C, 2},  // S acute
        {LANG_POLISH, "&Tak~&\xA3" "atwo~&\x8C" "wiat~&\xAF" "aba", 0xBF, 0xAF, 3},  // Z dot
    };
    for (const Case& c : cases) {
        set_language(c.language);
        for (unsigned char key : {c.lower, c.upper}) {
            run(std::string("st||lb|*MWhich?^") + c.choices + "^" + std::to_string(c.index + 1) + "|");
            ASSERT_EQ(g_question_state.verdict, 0);
            // Goes through the input queue. These letters lie above 127, so the key code is 0 and
            // the match has to come from the character.
            type(key);
            EXPECT_EQ(g_question_hits.chosen, c.index) << c.language << " key " << int(key);
            EXPECT_EQ(g_question_state.verdict, 1) << c.language << " key " << int(key);
        }
    }
    set_language(LANG_ENGLISH);
}

// After a wrong typed call the next key starts a new call: Double is still Double, not diamonds.
// A wrong call stays chosen: a strain typed next changes its strain and is checked, a digit starts
// a new bid, and D is diamonds while a level is chosen.
TEST_F(QuestionBoxProgram, AStrainTypedAfterAWrongCallIsTaken) {
    // After the wrong 2H, "s" keeps level 2 and makes 2S, while "d" makes 2D and is wrong because
    // Double was asked. In "1h" the digit drops the old strain and 1H does not outrank 1S, so the
    // strain stays -1 and the verdict of 2H stands.
    struct Case {
        const char* what;
        const char* answer;
        const char* keys;   // after the wrong 2H
        int level, strain;  // the call chosen at the end
        int verdict;
    } cases[] = {
        {"a strain after the wrong 2H", "2S", "s", 2, 1, 1},
        {"D is diamonds while the level is chosen", "X", "d", 2, 3, -1},
        {"a strain that ranks below the last bid at its level is not taken", "2S", "1h", 1, -1, -1},
        {"a new level and strain", "3C", "3c", 3, 4, 1},
    };
    for (const Case& c : cases) {
        // West deals and opens 1S; South is on turn.
        run(std::string("st||md|2|mb|1SPP|lb|*BWest opened 1S. Your call?^^") + c.answer + "|");
        ASSERT_EQ(g_play.turn_seat, SOUTH) << c.what;
        type('2');
        type('h');
        ASSERT_EQ(g_question_state.verdict, -1) << c.what << ": 2H is wrong";
        for (const char* k = c.keys; *k; ++k) type(static_cast<unsigned char>(*k));
        EXPECT_EQ(g_auction.entry_level, c.level) << c.what;
        EXPECT_EQ(g_auction.entry_strain, c.strain) << c.what;
        EXPECT_EQ(g_question_state.verdict, c.verdict) << c.what;
    }
    // A wrong pass, then a level and a strain make a new bid.
    run("st||lb|*BYour call?^^2H|");
    // A pass leaves no level behind, so the digit and letter that follow form a whole new bid.
    type('p');
    ASSERT_EQ(g_question_state.verdict, -1);
    type('2');
    type('h');
    EXPECT_EQ(g_question_state.verdict, 1);
}

// The box, the checker and Tell me read one answer alike: a card named with the language's rank letter,
// a hand numbered as printed.
TEST_F(QuestionBoxProgram, CardAndHandAnswersReadAlikeOnClickAndInTellMe) {
    set_language(LANG_GERMAN);
    // SB: Pik Bube, the spade jack.
    run("st||lb|*CWelche Karte?^^SB^SAKJ2|");
    // SAKJ2 is laid out as ace, king, jack, two, so the jack is at index 2. The answer names it
    // with the German B.
    real_click(centre(g_question_hits.choice[2]));
    EXPECT_EQ(g_question_state.verdict, 1);
    EXPECT_EQ(g_question_state.feedback, "Diese Karte ist richtig.");
    run("st||lb|*CWelche Karte?^^SB^SAKJ2|");
    handle_question_command(g_deal_window, QUESTION_CMD_TELL_ME, 0);
    repaint();
    EXPECT_EQ(g_question_state.feedback, "Pik-Bube ist die richtige Karte.");
    set_language(LANG_ENGLISH);

    // Only the second hand printed, and the answer 2: the one hand shown is the right one.
    run("st||lb|*HWhich hand?^^2^^SAKQ2HAK2DAK2CAK2|");
    // The first hand's field is empty, so one hand is on the page, at index 0, though it still
    // counts as the second. Answer 2 must find it there, and Tell me must still call it the second
    // hand.
    ASSERT_EQ(g_question_hits.last_choice, 0);
    real_click(centre(g_question_hits.choice[0]));
    EXPECT_EQ(g_question_state.verdict, 1);
    EXPECT_EQ(g_question_state.feedback, "That is the correct hand.");
    run("st||lb|*HWhich hand?^^2^^SAKQ2HAK2DAK2CAK2|");
    handle_question_command(g_deal_window, QUESTION_CMD_TELL_ME, 0);
    repaint();
    EXPECT_EQ(g_question_state.feedback, "The second hand.");
    EXPECT_EQ(g_question_hits.chosen, 0) << "the printed hand is the one chosen";
    // Both printed: the second is at index 1.
    run("st||lb|*HWhich hand?^^2^S32H32D32C5432^SAKQ2HAK2DAK2CAK2|");
    real_click(centre(g_question_hits.choice[0]));
    EXPECT_EQ(g_question_state.verdict, -1);
    real_click(centre(g_question_hits.choice[1]));
    EXPECT_EQ(g_question_state.verdict, 1);
}

TEST_F(QuestionBoxProgram, ATypedLetterDoesNotReachTheAnswerButton) {
    run("st||aq|Continue|");
    // The check below would prove nothing if the page had no button with a letter of its own to
    // compete for the key.
    ASSERT_NE(answer_button_accelerator(), 0);
    // The question is posed by setting the tag's argument and calling its handler, on the page
    // that already shows the answer button.
    g_tag_argument = "*YDraw?^^Y";
    movie_pose_question();
    handle_typed_char('c');
    EXPECT_TRUE(question_set_open()) << "the question takes the letter";
}

TEST_F(QuestionBoxProgram, TheBoxFillsWithItsColourSlot) {
    run("st||lb|*YDraw?^^Y|");
    const Rect t = g_question_hits.tell_me;
    // Just inside the left edge and beside the foot of the Tell-me button, where the box's own
    // fill shows.
    const Point probe{5, t.bottom - 2};
    EXPECT_EQ(shot().pixel(probe.x, probe.y), rgb(255, 255, 255)) << "without a CQ colour, the page background";
    g_colour_slots.red[2] = 248;
    g_colour_slots.green[2] = 200;
    g_colour_slots.blue[2] = 0;
    // Points the box at colour slot 2, filled just above. The next shot repaints, so the change is
    // seen without loading the page again.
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
    // The seat on turn when the link is followed is remembered as the evaluated seat; closing the
    // question sets it back to 1.
    EXPECT_EQ(g_question_state.evaluated_seat, 3);
    EXPECT_EQ(g_question_state.active, 1);
    const int beeps = beep_count();
    // A character sent to the hidden window answers with one beep. The count is compared with the
    // value before it, as other beeps may have come earlier.
    send_message(g_question_box, MSG_CHAR, 'a', 0);
    EXPECT_EQ(beep_count(), beeps + 1);
    close_question();
    EXPECT_EQ(g_question_box, nullptr);
    // Closing resets the chosen hand to -2, apart from the indexes from 0 up that name a real
    // hand.
    EXPECT_EQ(g_question_hits.chosen_hand, -2);
    EXPECT_EQ(g_question_state.evaluated_seat, 1);
    EXPECT_EQ(g_question_state.active, 0);
}

TEST_F(QuestionBoxProgram, OpeningAnotherDocumentEndsTheQuestion) {
    run("st||lb|*YDraw?^^Y|");
    ASSERT_TRUE(question_set_open());
    write_file("BOOKS/NEXT.LIN", "nt|Next chapter.|pg||");
    // The file was written with a forward slash and is opened with a backslash, the way a
    // DOS-style path names it.
    open_document_path("BOOKS\\NEXT.LIN");
    pump();
    EXPECT_FALSE(question_set_open());
}

}  // namespace
