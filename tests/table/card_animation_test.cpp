#include "table/card_animation.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/card_play.h"
#include "shell/document_opener.h"
#include "engine/navigation_state.h"
#include "platform/sound.h"
#include "base/command_ids.h"
#include "shell/commands.h"
#include "table_fixture.h"
#include "wave_builder.h"

using namespace platform;

namespace {

// A manual clock that looks at every step of a flight as the flight sleeps after it.
class FlightWatch final : public Clock {
public:
    struct Step {
        int type;
        int x, y;
        int step;
    };
    std::uint64_t now_ms() override { return now; }
    void sleep_ms(std::uint32_t ms) override {
        now += ms;
        if (g_card_flight.flying != 1) return;
        if (g_card_flight.steps == 1) ++flights;
        steps.push_back(Step{g_card_flight.card_move_type, static_cast<int>(g_card_flight.x),
                             static_cast<int>(g_card_flight.y), g_card_flight.steps});
        if (on_step) on_step();
    }
    bool is_manual() const override { return true; }

    std::uint64_t now = 1000;
    int flights = 0;
    std::vector<Step> steps;
    std::function<void()> on_step;
};

bool whitish(Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// How much of a rectangle of the window, as the user sees it, is card-white.
double white_share(const Bitmap& b, const Rect& r) {
    int n = 0, white = 0;
    for (int y = r.top + 4; y < r.bottom - 4; y += 3)
        for (int x = r.left + 4; x < r.right - 4; x += 3, ++n)
            if (whitish(b.pixel(x, y))) ++white;
    return n ? static_cast<double>(white) / n : 0;
}

class CardFlight : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        watch.now = manual_clock.now_ms();
        set_clock(&watch);
        deal();
        bid("1SP2SP4SPPP");  // South declares, North is the dummy, West leads
        paint();
    }
    void TearDown() override {
        set_clock(&manual_clock);
        TableTest::TearDown();
    }
    // Plays cards with the animation off, as the starting position of a test.
    void play_quietly(const char* cards) {
        g_play_settings.animate_cards = 0;
        play(cards);
        gather();
        g_play_settings.animate_cards = 1;
        paint();
    }
    // Takes back the last card with the flags the Back command runs it under (a fast step, the
    // back-step re-run).
    static void take_back() {
        g_navigation.fast_replay = true;
        g_navigation.back_step_rerun = true;
        undo_last_card();
        g_navigation.fast_replay = false;
        g_navigation.back_step_rerun = false;
    }
    Point trick_place(int position) const {
        return Point{played_card_pos(facts(), position, 0), played_card_pos(facts(), position, 1)};
    }
    FlightWatch watch;
};

// ---- The step rule ----

struct HorizontalCase {
    const char* name;
    int type;
    int step;
};

TEST_F(CardFlight, AHorizontalFlightMovesExactlyItsStepInX) {
    const HorizontalCase cases[] = {{"a played card", MOVE_PLAYED_CARD, 3}, {"a card taken back", MOVE_CARD_BACK, 4}};
    play_quietly("HQ");  // West's queen lies in the trick
    const Point place = trick_place(2);
    for (const HorizontalCase& c : cases) {
        watch.steps.clear();
        g_card_in_motion = CardInMotion{HEARTS, 12};
        g_card_flight.home_x = place.x - 100;
        g_card_flight.home_y = place.y;
        animate_card_move(c.type);
        ASSERT_GE(watch.steps.size(), 2u) << c.name;
        const int direction = c.type == MOVE_PLAYED_CARD ? 1 : -1;
        int x = c.type == MOVE_PLAYED_CARD ? place.x - 100 : place.x;
        for (std::size_t i = 0; i + 1 < watch.steps.size(); ++i) {
            EXPECT_EQ(watch.steps[i].x - x, direction * c.step) << c.name << " step " << i;
            EXPECT_EQ(watch.steps[i].y, place.y) << c.name << " step " << i;
            x = watch.steps[i].x;
        }
        const FlightWatch::Step& last = watch.steps.back();
        EXPECT_EQ(last.x, c.type == MOVE_PLAYED_CARD ? place.x : place.x - 100) << c.name << ": lands on its target";
        EXPECT_EQ(watch.steps.size(), static_cast<std::size_t>((100 + c.step - 1) / c.step)) << c.name;
        EXPECT_FALSE(card_in_motion_set());
        EXPECT_EQ(g_card_flight.card_move_type, MOVE_NONE);
        EXPECT_EQ(g_card_flight.flying, 0);
    }
}

TEST_F(CardFlight, EveryFlightLandsOnItsTargetWithinDistanceOverStepPlusTwoSteps) {
    play_quietly("HQ");
    const Point place = trick_place(2);
    // Distances that the step does not divide, in every direction and nearly along one axis.
    const Point offsets[] = {{-7, -200}, {131, 1}, {1, 131}, {-250, 77}, {3, -3}, {0, 40}, {-1, 0}};
    for (const Point& o : offsets) {
        watch.steps.clear();
        g_card_in_motion = CardInMotion{HEARTS, 12};
        g_card_flight.home_x = place.x + o.x;
        g_card_flight.home_y = place.y + o.y;
        animate_card_move(MOVE_PLAYED_CARD);
        ASSERT_FALSE(watch.steps.empty());
        const int d = int_sqrt(static_cast<long long>(o.x) * o.x + static_cast<long long>(o.y) * o.y);
        EXPECT_LE(watch.steps.size(), static_cast<std::size_t>(d / 3 + 2)) << o.x << "," << o.y;
        EXPECT_EQ(watch.steps.back().x, place.x) << o.x << "," << o.y;
        EXPECT_EQ(watch.steps.back().y, place.y) << o.x << "," << o.y;
    }
}

TEST(IntSqrt, RoundsDown) {
    const long long cases[][2] = {{0, 0}, {-5, 0}, {1, 1}, {2, 1}, {99, 9}, {100, 10}, {40000, 200}, {40001, 200},
                                  {(1LL << 40) + 1, 1 << 20}};
    for (const auto& c : cases) EXPECT_EQ(int_sqrt(c[0]), c[1]) << c[0];
}

// Only the card's rectangle, widened by the step, reaches the screen at each step.
TEST_F(CardFlight, EachStepShowsOnlyTheAreaAroundTheCard) {
    play_quietly("HQ");
    const Point place = trick_place(2);
    Bitmap before = window_surface(g_deal_window).clone();
    int changed_outside = 0, changed_inside = 0;
    watch.on_step = [&] {
        const Bitmap& now = window_surface(g_deal_window);
        if (g_card_flight.steps == 1) {
            // The table was shown without the card just before the first step.
            before = now.clone();
            return;
        }
        const int x = static_cast<int>(g_card_flight.x), y = static_cast<int>(g_card_flight.y);
        const Rect around{x - 3, y - 3, x + g_cards.card_width + 3, y + g_cards.card_height + 3};
        for (int py = 0; py < now.height(); py += 2)
            for (int px = 0; px < now.width(); px += 2)
                if (!(now.pixel(px, py) == before.pixel(px, py))) {
                    if (around.contains(Point{px, py}))
                        ++changed_inside;
                    else
                        ++changed_outside;
                }
        before = now.clone();
    };
    g_card_in_motion = CardInMotion{HEARTS, 12};
    g_card_flight.home_x = place.x - 60;
    g_card_flight.home_y = place.y - 90;
    animate_card_move(MOVE_PLAYED_CARD);
    watch.on_step = nullptr;
    EXPECT_GT(changed_inside, 0);
    EXPECT_EQ(changed_outside, 0);
}

// ---- When nothing flies ----

struct StillCase {
    const char* name;
    int animate;
    int pictures;
};

TEST_F(CardFlight, WithAnimationOrPicturesOffNothingMovesButTheCardIsClearedAndTheTableRepainted) {
    const StillCase cases[] = {{"Animate cards off", 0, 1}, {"Pictures of cards off", 1, -1}};
    for (const StillCase& c : cases) {
        g_play_settings.animate_cards = c.animate;
        g_display_options.pictures_of_cards = c.pictures;
        paint();
        validate(g_deal_window);
        watch.steps.clear();
        g_card_in_motion = CardInMotion{SPADES, 14};
        animate_card_move(MOVE_PLAYED_CARD);
        EXPECT_TRUE(watch.steps.empty()) << c.name;
        EXPECT_FALSE(card_in_motion_set()) << c.name;
        EXPECT_TRUE(has_invalid_area(g_deal_window)) << c.name;
    }
}

struct HeldCase {
    const char* name;
    std::function<void(bool)> set;
};

TEST_F(CardFlight, SilentReplaysABusyMovieAndFastForwardsNeverFly) {
    const HeldCase cases[] = {
        {"silent replay", [](bool on) { g_navigation.silent_replay = on; }},
        {"busy movie", [](bool on) { g_movie_flags.movie_busy = on; }},
        {"fast-forward", [](bool on) { g_movie_flags.fast_forward_state = on ? FAST_FORWARD_RUNNING : FAST_FORWARD_OFF; }},
    };
    for (const HeldCase& c : cases) {
        c.set(true);
        play("HQ");
        ASSERT_EQ(g_play.cards_played, 1) << c.name;
        undo_last_card();
        c.set(false);
        ASSERT_EQ(g_play.cards_played, 0) << c.name;
        EXPECT_TRUE(watch.steps.empty()) << c.name;
        watch.steps.clear();
    }
    // The same lead with nothing held flies, and so does its taking back by the Back command.
    play("HQ");
    EXPECT_EQ(watch.flights, 1);
    take_back();
    EXPECT_EQ(watch.flights, 2);
    EXPECT_EQ(watch.steps.back().type, MOVE_CARD_BACK);
}

// ---- Gathering into the strip ----

class StripFlight : public CardFlight {
protected:
    // The window as the user saw it at the first and at the last step of each trick's gathering.
    struct Frames {
        Bitmap first, last;
    };
    std::vector<Frames> gatherings;
    void watch_gatherings() {
        watch.on_step = [this] {
            if (!trick_flight_running()) return;
            if (g_card_flight.steps == 1) gatherings.push_back(Frames{});
            Bitmap shot = window_surface(g_deal_window).clone();
            if (g_card_flight.steps == 1) gatherings.back().first = shot;
            gatherings.back().last = shot;
        };
    }
    // West takes the first three tricks (cards lying in the strip), North the fourth (an upright card).
    void four_tricks() {
        for (const char* t : {"HQH4H2H3", "CAC2C4C6", "CJC3C7C8", "HJHAH5HK"}) {
            play(t);
            gather();
        }
    }
    // The left edge of what the landing changed on one row, right of the trick area.
    static int landing_left_edge(const Frames& f, int row) {
        for (int x = g_layout.trick_area.right + 1; x < f.last.width(); ++x)
            if (!near_colour(f.first.pixel(x, row), f.last.pixel(x, row), 2)) return x;
        return -1;
    }
};

TEST_F(StripFlight, TheFirstTrickLandsInSlotZeroAndTheFourth36PixelsRight) {
    watch_gatherings();
    four_tricks();
    ASSERT_EQ(gatherings.size(), 4u);
    const int bottom = g_layout.lower_area_top;
    // An upright card stands higher than a lying one: this row crosses only the fourth trick's card.
    const int upright_row = bottom - 5 - g_cards.card_height + 8;
    const int lying_row = bottom - 5 - g_cards.card_width + 8;
    const int first = landing_left_edge(gatherings[0], lying_row);
    const int fourth = landing_left_edge(gatherings[3], upright_row);
    EXPECT_EQ(first, g_layout.side_panel_left);
    EXPECT_EQ(fourth - first, 36);
    // The painted strip puts the tricks where they landed.
    paint();
    EXPECT_EQ(g_trick_review.quitted_trick_rect[0].left, first);
    EXPECT_EQ(g_trick_review.quitted_trick_rect[3].left, fourth);
}

TEST_F(StripFlight, InTheLargeLayoutTheFourthTrickLands54PixelsRight) {
    show_window(g_deal_window, SHOW_MAXIMIZED);
    pump();
    ASSERT_EQ(g_layout.large_layout, 1);
    paint();
    watch_gatherings();
    four_tricks();
    ASSERT_EQ(gatherings.size(), 4u);
    const int bottom = quitted_trick_bottom(facts());
    const int first = landing_left_edge(gatherings[0], bottom - 5 - g_cards.card_width + 8);
    const int fourth = landing_left_edge(gatherings[3], bottom - 5 - g_cards.card_height + 8);
    ASSERT_GT(first, 0);
    EXPECT_EQ(fourth - first, 54);
}

TEST_F(StripFlight, WhileATrickIsGatheredTheTrickAreaIsEmptyAndTheStripLacksIt) {
    int cards_in_trick_area = -1, strip_cards = -1;
    watch.on_step = [&] {
        if (!trick_flight_running() || g_card_flight.steps != 1) return;
        // Painted now, mid-flight, the table leaves the trick out of both places.
        refresh_deal_window(0);
        g_painter.suppress_blit = 1;
        update_window(g_deal_window);
        g_painter.suppress_blit = 0;
        strip_cards = 0;
        for (const Rect& r : g_trick_review.quitted_trick_rect) strip_cards += r.empty() ? 0 : 1;
        cards_in_trick_area = white_share(offscreen_picture(), Rect{trick_place(1).x, trick_place(1).y,
                                                                    trick_place(1).x + 71, trick_place(1).y + 96}) > 0.3;
    };
    play("HQH4H2H3");
    gather();
    play("CAC2C4C6");
    gather();
    EXPECT_EQ(strip_cards, 1);
    EXPECT_EQ(cards_in_trick_area, 0);
}

TEST_F(CardFlight, WhileTheFourthCardFliesTheTrickShowsTheOtherThree) {
    play_quietly("HQH4H2");
    compute_trick_area(facts());
    const Rect area = g_layout.trick_area;
    const Bitmap three = offscreen_picture().clone();
    int differing = -1;
    watch.on_step = [&] {
        if (g_card_flight.card_move_type != MOVE_PLAYED_CARD || g_card_flight.steps != 2) return;
        // Painted mid-flight (the flight's own card is not part of a paint).
        refresh_deal_window(0);
        g_painter.suppress_blit = 1;
        update_window(g_deal_window);
        g_painter.suppress_blit = 0;
        differing = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (!(offscreen_picture().pixel(x, y) == three.pixel(x, y))) ++differing;
    };
    play("H3");
    EXPECT_EQ(differing, 0);
    // Landed, the trick shows South's card too.
    paint();
    int after = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (!(offscreen_picture().pixel(x, y) == three.pixel(x, y))) ++after;
    EXPECT_GT(after, 500);
}

// ---- Taking back ----

TEST_F(CardFlight, TakingBackOverATrickReturnsItFromTheStripThenTheCardGoesHome) {
    play_quietly("HQH4H2H3");
    ASSERT_EQ(g_play.trick_number, 2);
    watch.steps.clear();
    take_back();
    ASSERT_GE(watch.steps.size(), 2u);
    EXPECT_EQ(watch.steps.front().type, MOVE_RETURN_SIDEWAYS);  // West won it
    EXPECT_EQ(watch.steps.back().type, MOVE_CARD_BACK);
    // The card back starts in the strip and ends in the middle of the trick area; South's three
    // ends in South's hand.
    EXPECT_GE(watch.steps.front().x, g_layout.side_panel_left - 4);
    EXPECT_EQ(g_play.trick_number, 1);
    EXPECT_EQ(g_play.trick_position, 4);
    EXPECT_EQ(g_deal.card_owner[HEARTS][3], SOUTH);
    const FlightWatch::Step& home = watch.steps.back();
    EXPECT_GT(home.y, trick_place(1).y);
}

}  // namespace

// ---- Through the whole program ----

namespace {

// The program started on a working folder, its flights watched, its keys pressed as a user presses them.
class WatchedProgram : public ProgramTest {
protected:
    void watch_flights() {
        watch.now = manual_clock.now_ms();
        set_clock(&watch);
    }
    void TearDown() override {
        set_wave_hook(nullptr);
        set_clock(&manual_clock);
        ProgramTest::TearDown();
    }
    void key(unsigned code) {
        Message m;
        m.window = g_deal_window;
        m.id = MSG_KEYDOWN;
        m.wparam = code;
        m.char_code = code == KEY_RETURN ? '\r' : 0;
        queue_input(m);
    }
    FlightWatch watch;
};

class FlightInProblem : public WatchedProgram {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        copy_demo_problem();
        for (int i = 0; i < 9; ++i) {
            write_file("sounds/win" + std::to_string(i) + ".wav", minimal_wave());
            write_file("sounds/lose" + std::to_string(i) + ".wav", minimal_wave());
        }
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        watch_flights();
        set_wave_hook([this](const std::string& path) { sounds.push_back(path); });
    }
    std::vector<std::string> sounds;
};

TEST_F(FlightInProblem, AfterTheOpeningLeadFliesTheDummyIsFaceUpAndOnTurn) {
    int north_while_flying = 0;
    watch.on_step = [&] {
        if (g_card_flight.card_move_type == MOVE_PLAYED_CARD) north_while_flying = g_hand_shown[NORTH];
    };
    ASSERT_EQ(open_document_path("hands\\STARTER\\DRAW1.P01"), 1);
    pump();  // MSG_START_PLAY: West leads
    EXPECT_EQ(watch.flights, 1);
    EXPECT_EQ(north_while_flying, 1) << "the dummy turns face up when the lead lands";
    EXPECT_EQ(g_hand_shown[NORTH], -1);
    EXPECT_EQ(g_play.turn_seat, NORTH);
    EXPECT_EQ(g_play.seat_on_play, NORTH);
    EXPECT_FALSE(g_play.lead_in_progress);
}

TEST_F(FlightInProblem, AKeyPressEndsTheFlightTheCardLandsAndTheKeyIsStillHandled) {
    ASSERT_EQ(open_document_path("hands\\STARTER\\DRAW1.P01"), 1);
    pump();
    ASSERT_EQ(g_play.seat_on_play, NORTH);
    watch.steps.clear();
    watch.flights = 0;
    key(KEY_RETURN);  // North plays a heart
    key(KEY_RIGHT);   // pressed while the card flies
    pump();
    // North's card and East's answer each flew one step, cut short by the waiting key.
    EXPECT_EQ(g_play.trick_position, 4);
    EXPECT_EQ(watch.flights, 2);
    EXPECT_EQ(watch.steps.size(), 2u);
    EXPECT_TRUE(g_card_flight.stopped_by_input);
    // After the repaint both cards lie in the trick, as the user sees it.
    const TableFacts f = current_table_facts();
    for (int position : {3, 4}) {
        const int x = played_card_pos(f, position, 0), y = played_card_pos(f, position, 1);
        EXPECT_GT(white_share(window_surface(g_deal_window), Rect{x, y, x + 71, y + 30}), 0.3) << position;
    }
    // The key that stopped them moved South's cursor afterwards.
    EXPECT_EQ(g_play.seat_on_play, SOUTH);
    EXPECT_TRUE(is_rank(g_play.selected_rank));
}

TEST_F(FlightInProblem, TheBackButtonFliesTheCardHomeAndReturnsATrickFromTheStrip) {
    ASSERT_EQ(open_document_path("hands\\STARTER\\DRAW1.P01"), 1);
    pump();
    ASSERT_EQ(g_play.seat_on_play, NORTH);
    // North and South play on until the first trick is gathered and West has led to the second.
    for (int guard = 0; guard < 12 && g_play.trick_number < 2; ++guard) {
        key(KEY_RETURN);
        pump();
        if (g_play.trick_position == 5) {
            key(KEY_RETURN);
            pump();
        }
    }
    ASSERT_EQ(g_play.trick_number, 2);
    const int played = g_play.cards_played;
    ASSERT_GE(played, 4);
    // Back takes the user's last play back: the cards of it fly home one by one.
    auto flew = [this](int type) {
        for (const FlightWatch::Step& st : watch.steps)
            if (st.type == type) return true;
        return false;
    };
    watch.steps.clear();
    ASSERT_TRUE(press_toolbar_button(CMD_STEP_BACK));
    ASSERT_LT(g_play.cards_played, played);
    EXPECT_TRUE(flew(MOVE_CARD_BACK));
    // Back again over the gathered first trick: the trick comes out of the strip, then its last card
    // goes home.
    watch.steps.clear();
    for (int guard = 0; guard < 4 && g_play.trick_number == 2; ++guard) ASSERT_TRUE(press_toolbar_button(CMD_STEP_BACK));
    ASSERT_EQ(g_play.trick_number, 1);
    EXPECT_TRUE(flew(MOVE_RETURN_UPRIGHT) || flew(MOVE_RETURN_SIDEWAYS));
    EXPECT_TRUE(flew(MOVE_CARD_BACK));
    EXPECT_FALSE(g_navigation.fast_replay) << "the step's own flags are gone afterwards";
    EXPECT_FALSE(g_navigation.back_step_rerun);
}

struct FeedbackCase {
    const char* name;
    int sound;
    std::size_t sounds;
};

TEST_F(FlightInProblem, TheWinSoundPlaysAtTheEndOnlyWithSoundOnAndThePauseRunsEitherWay) {
    const FeedbackCase cases[] = {{"Sound on", 1, 1}, {"Sound off", -1, 0}};
    for (const FeedbackCase& c : cases) {
        ASSERT_EQ(open_document_path("hands\\STARTER\\DRAW1.P01"), 1);
        pump();
        sounds.clear();
        g_display_options.sound = c.sound;
        // The trick that makes the contract: its gathering ends the problem.
        ASSERT_EQ(g_play.seat_on_play, NORTH);
        g_play.selected_suit = HEARTS;
        g_play.selected_rank = 5;
        ASSERT_EQ(play_selected_card(), 1);  // East follows
        g_contract.tricks_needed = 1;          // this one trick makes it
        g_play.selected_suit = HEARTS;
        g_play.selected_rank = 14;
        ASSERT_EQ(play_selected_card(), 1);
        ASSERT_EQ(g_play.trick_position, 5);
        ASSERT_EQ(g_play.contract_made, 1);
        finish_trick_pause();
        EXPECT_EQ(g_trick_pause.end_state, -2) << c.name;
        EXPECT_EQ(g_trick_pause.counter, 1) << c.name;
        EXPECT_TRUE(timer_running(g_deal_window, TIMER_TRICK_PAUSE)) << c.name;
        ASSERT_EQ(sounds.size(), c.sounds) << c.name;
        if (!sounds.empty()) {
            EXPECT_NE(sounds[0].find("win"), std::string::npos) << sounds[0];
        }
    }
}

}  // namespace

namespace {

// The bundled hold-up lesson, opened on its own as the start document, walked with the keys as a
// reader walks it.
class FlightInLesson : public WatchedProgram {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        std::ifstream in(std::string(DEALCRAFT_COURSEWARE) + "/hands/STARTER/HOLDUP.LIN", std::ios::binary);
        write_file("BOOKS/BOOK.LIN", std::string(std::istreambuf_iterator<char>(in), {}));
        ASSERT_EQ(start(), 1);
        watch_flights();
    }
};

TEST_F(FlightInLesson, TheOpeningLeadFliesAndAKeyPressedMeanwhileLandsItAndGoesOn) {
    for (int i = 0; i < 10 && g_play.cards_played == 0; ++i) {
        key(KEY_RIGHT);
        pump();
    }
    ASSERT_EQ(g_play.cards_played, 1) << "the lesson's lead";
    ASSERT_EQ(watch.flights, 1);
    EXPECT_EQ(watch.steps.front().type, MOVE_PLAYED_CARD);
    EXPECT_GT(watch.steps.size(), 10u);
    EXPECT_FALSE(g_card_flight.stopped_by_input);

    // Back a page: the lead is taken back and flies home before the page's silent re-run, in which
    // nothing flies. Then forward with the next key already pressed.
    watch.steps.clear();
    key(KEY_LEFT);
    pump();
    ASSERT_EQ(g_play.cards_played, 0);
    EXPECT_EQ(watch.flights, 2);
    ASSERT_FALSE(watch.steps.empty());
    EXPECT_EQ(watch.steps.front().type, MOVE_CARD_BACK);
    EXPECT_EQ(watch.steps.back().type, MOVE_CARD_BACK);
    watch.steps.clear();
    watch.flights = 0;
    key(KEY_RIGHT);
    key(KEY_RIGHT);
    pump();
    // The lead flew one step; the second key took the lesson to its next page, whose three cards
    // flew all the way.
    ASSERT_FALSE(watch.steps.empty());
    EXPECT_EQ(watch.steps[0].step, 1);
    ASSERT_GT(watch.steps.size(), 1u);
    EXPECT_EQ(watch.steps[1].step, 1) << "the next flight starts right after the first step of the lead";
    EXPECT_EQ(g_play.cards_played, 4);
    EXPECT_EQ(watch.flights, 4);
    EXPECT_FALSE(g_card_flight.stopped_by_input);
}

}  // namespace

namespace {

// Paints the table now into the off-screen picture only, as the flight leaves it between steps.
void paint_picture_only() {
    refresh_deal_window(0);
    g_painter.suppress_blit = 1;
    update_window(g_deal_window);
    g_painter.suppress_blit = 0;
}

// The rightmost column of a row, left of x_limit, that is not the table's ground.
int right_edge_of_cards(const Bitmap& b, int row, int x_limit, Color ground) {
    for (int x = x_limit - 1; x >= 0; --x)
        if (!near_colour(b.pixel(x, row), ground, 6)) return x;
    return -1;
}

TEST_F(FlightInProblem, AFaceDownHandKeepsAGapWhileItsCardFlies) {
    // West's hand as painted during its lead's flight and after the card has landed.
    Bitmap during, after;
    watch.on_step = [&] {
        if (g_card_flight.card_move_type != MOVE_PLAYED_CARD || g_card_flight.steps != 2) return;
        paint_picture_only();
        during = offscreen_picture().clone();
    };
    ASSERT_EQ(open_document_path("hands\\STARTER\\DRAW1.P01"), 1);
    pump();
    watch.on_step = nullptr;
    ASSERT_TRUE(during.valid());
    paint_picture_only();
    after = offscreen_picture().clone();
    const TableFacts f = current_table_facts();
    const int row = hand_pos(f, 2, 1) + 40;
    const int step = (hand_pos(f, 2, 5) - g_cards.card_width) / 12;
    const int limit = hand_pos(f, 2, 3) + hand_pos(f, 2, 5) + step + 4;
    const Color ground = after.pixel(limit, row);
    // Twelve backs with the one-step gap reach one step further right than the twelve closed up,
    // drawn from the same left edge.
    EXPECT_EQ(right_edge_of_cards(during, row, limit, ground) - right_edge_of_cards(after, row, limit, ground), step);
}

TEST_F(CardFlight, ACardFlyingHomeIsNotDrawnInItsHandMeanwhile) {
    g_display_options.show_played_cards = 1;
    play_quietly("HQHA");
    bool drawn_during = true;
    watch.on_step = [&] {
        if (g_card_flight.card_move_type != MOVE_CARD_BACK || g_card_flight.steps != 2) return;
        paint_picture_only();
        drawn_during = !g_hands_view.card_rect[HEARTS][14].empty();
    };
    take_back();
    EXPECT_FALSE(drawn_during);
    paint();
    EXPECT_FALSE(g_hands_view.card_rect[HEARTS][14].empty()) << "back in North's hand";
}

}  // namespace

namespace {

TEST_F(FlightInProblem, AClaimIsJudgedByTheSearchAndStartsTheEndOfHandPauseWithItsSound) {
    ASSERT_EQ(open_document_path("hands\\STARTER\\DRAW1.P01"), 1);
    pump();
    sounds.clear();
    kill_timer(g_deal_window, TIMER_TRICK_PAUSE);
    const PlayRecordEntry next = g_play_record.entry[1][2];
    // After the lead, drawing trumps first still brings ten tricks.
    dispatch_command(g_deal_window, CMD_CLAIM);
    EXPECT_EQ(g_play.status_text, "Correct");
    EXPECT_EQ(g_play.contract_made, 1);
    EXPECT_EQ(g_play.contract_defeated, 0);
    EXPECT_EQ(g_trick_pause.end_state, -2);
    EXPECT_EQ(g_trick_pause.counter, 1);
    EXPECT_TRUE(timer_running(g_deal_window, TIMER_TRICK_PAUSE));
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NE(sounds[0].find("win"), std::string::npos) << sounds[0];
    // The search leaves the play as it found it.
    EXPECT_EQ(g_play_record.entry[1][2].seat, next.seat);
    EXPECT_EQ(g_play_record.entry[1][2].win_seat, next.win_seat);
    EXPECT_EQ(g_play.trick_position, 2);
}

}  // namespace
