#include <string>

#include "engine/engine_fixture.h"
#include "base/language.h"
#include "table/deal_window.h"
#include "lessons/typed_cards.h"
#include "lessons/lesson_page_state.h"

namespace {

// South on lead in a problem, with the window there to take the keys.
class TypedCards : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(start(), 1);
        set_up_board_window();
        g_document.mode = DOC_PROBLEM;
        give_cards(WEST, "SAKQJT98765432 HAKQJT98765432 DAKQJT98765432 CAKQJT98765432");
        give_cards(SOUTH, "SA SK SQ SJ ST S2 HA H3 DK D4 CQ CT C5");
        g_play.trick_number = g_play.trick_position = 1;
        g_play.seat_on_play = g_play.turn_seat = SOUTH;
        g_play.selected_suit = 0;
        g_play.selected_rank = 15;
    }
    void type(const std::string& keys) {
        for (char c : keys) handle_typed_char(static_cast<unsigned char>(c));
    }
};

struct KeyCase {
    int language;
    const char* keys;
    const char* card;  // the card selected afterwards
};

class TypedLetters : public TypedCards, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TypedLetters, SelectTheCard) {
    const KeyCase& c = GetParam();
    g_language = c.language;
    type(c.keys);
    EXPECT_EQ(g_play.selected_suit, test_suit(c.card)) << c.language << " " << c.keys;
    EXPECT_EQ(g_play.selected_rank, test_rank(c.card)) << c.language << " " << c.keys;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TypedLetters,
    ::testing::Values(
        // English: no letter names both a suit and a rank.
        KeyCase{3, "s", "S2"}, KeyCase{3, "sk", "SK"}, KeyCase{3, "HA", "HA"}, KeyCase{3, "ct", "CT"},
        KeyCase{3, "dq", "D4"},  // no queen of diamonds: the lowest stays
        // Dutch: H is hearts and the king.
        KeyCase{2, "sh", "SK"}, KeyCase{2, "h", "H3"}, KeyCase{2, "rh", "DK"}, KeyCase{2, "sb", "SJ"},
        KeyCase{2, "sv", "SQ"}, KeyCase{2, "sk", "SK"},  // Dutch K after a suit stands for the king
        // French: T is clubs and the ten.
        KeyCase{4, "pt", "ST"}, KeyCase{4, "t", "C5"}, KeyCase{4, "ct", "C5"},  // no ten of diamonds: clubs
        KeyCase{4, "oa", "HA"}, KeyCase{4, "pv", "SJ"}, KeyCase{4, "pd", "SQ"},
        // German: K is diamonds and the king; the ten is Z.
        KeyCase{5, "pk", "SK"}, KeyCase{5, "k", "D4"}, KeyCase{5, "pz", "ST"}, KeyCase{5, "pt", "C5"},
        KeyCase{5, "kk", "DK"},
        // Italian: F is clubs and the jack; Q after a suit stands for the king.
        KeyCase{6, "pf", "SJ"}, KeyCase{6, "f", "C5"}, KeyCase{6, "pq", "SK"}, KeyCase{6, "pr", "SK"},
        // Spanish: T is clubs and the ten.
        KeyCase{7, "pt", "ST"}, KeyCase{7, "t", "C5"}, KeyCase{7, "dt", "C5"}, KeyCase{7, "pq", "SQ"},
        // Norwegian, Swedish, Danish: K is clubs and the king; J is the jack in Norwegian and Swedish.
        KeyCase{8, "sk", "SK"}, KeyCase{8, "k", "C5"}, KeyCase{8, "sj", "SJ"}, KeyCase{8, "rk", "DK"},
        KeyCase{9, "sk", "SK"}, KeyCase{9, "k", "C5"}, KeyCase{9, "sj", "SJ"}, KeyCase{9, "se", "SA"},
        KeyCase{1, "sk", "SK"}, KeyCase{1, "k", "C5"}, KeyCase{1, "sb", "SJ"}, KeyCase{1, "se", "SA"},
        // Polish: D is diamonds and the queen.
        KeyCase{10, "sd", "SQ"}, KeyCase{10, "d", "D4"}, KeyCase{10, "sw", "SJ"}, KeyCase{10, "dd", "D4"}),
    [](const auto& info) {
        return "Language" + std::to_string(info.param.language) + "_" + info.param.keys;
    });

TEST_F(TypedCards, RankAfterARankIsARankAgain) {
    g_language = LANG_DUTCH;
    type("s");  // spades
    type("a");  // the ace: no suit chosen by this key
    type("h");  // so H now means hearts
    EXPECT_EQ(g_play.selected_suit, HEARTS);
    EXPECT_EQ(g_play.selected_rank, 3);
}

TEST_F(TypedCards, SuitLetterOnlyWhenTheSeatMaySwitch) {
    // West led a heart: South holds hearts and must follow.
    g_play.trick_position = 2;
    g_play.trick_suit_led[1] = HEARTS;
    g_play.selected_suit = HEARTS;
    g_play.selected_rank = 3;
    type("s");
    EXPECT_EQ(g_play.selected_suit, HEARTS);
    EXPECT_EQ(g_play.selected_rank, 3);
    // Void in hearts, he may switch.
    give_cards(WEST, "HA H3");
    type("s");
    EXPECT_EQ(g_play.selected_suit, SPADES);
    EXPECT_EQ(g_play.selected_rank, 2);
}

TEST_F(TypedCards, NothingOutsideAProblemOrFreePlay) {
    g_document.mode = DOC_LIN;
    type("s");
    EXPECT_EQ(g_play.selected_suit, 0);
    g_movie_table.play_flow = 1;
    type("s");
    EXPECT_EQ(g_play.selected_suit, SPADES);
    EXPECT_EQ(g_play.selected_rank, 15);  // a movie's lowest card is left to the user
    type("k");
    EXPECT_EQ(g_play.selected_rank, 13);
}

}  // namespace
