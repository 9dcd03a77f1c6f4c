/*
 * Drives the animation panel's functions and the play-line parser through global state: a test
 * sets globals, calls into the module and reads the globals back. The panel tests cover the stops,
 * the saved hand states and the stored card layouts. The parser tests hand over a tag argument and
 * follow it into the play tree when it is a line starting with L, or into the rule table when it
 * is a row of parentheses. Both kinds need g_movie_table.play_flow set first. The last test feeds
 * the parser random strings and checks the table's bounds.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/card_play.h"
#include "engine/deal_types.h"
#include "engine/defenders.h"
#include "engine/engine_fixture.h"
#include "engine/movie_table.h"
#include "engine/play_state.h"
#include "lessons/deal_animation_panel.h"
#include "lessons/deal_animation_panel_parser.h"
#include "engine/movie_state.h"
#include "platform/system.h"
#include "engine/defender_rules.h"
#include "problems/problem_files.h"
#include "program_fixture.h"

namespace {

// The tests rely on the cards of this deal, such as West holding the jack of spades, so another
// deal would change their expected values.
class AnimationPanelTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        deal_standard();
        reset_card_play();
    }
};

TEST_F(AnimationPanelTest, TitleAndButtonTextsFollowTheStop) {
    // No stop has been added yet, so the function must cope with an empty stop table.
    EXPECT_EQ(animation_panel_button_texts(), (std::pair<std::string, std::string>{"Reset", "Instant"}));
    ASSERT_EQ(add_text_stop(42), 0);
    ASSERT_EQ(add_text_stop(90), 1);
    g_animation_panel.current_stop = 1;
    // The title joins the index of the current stop with the position that was given to
    // add_text_stop, here stop 1 at 90.
    EXPECT_EQ(animation_panel_title(), "Animate I=1 P=90");
    text_stop(1)->reset_flag = 1;
    text_stop(1)->slow_flag = 1;
    EXPECT_EQ(animation_panel_button_texts(), (std::pair<std::string, std::string>{"Unreset", "Slow"}));
    // The flag is not a plain boolean: 1 gives Unreset, but 2 reads Reset again.
    text_stop(1)->reset_flag = 2;
    EXPECT_EQ(animation_panel_button_texts().first, "Reset");
    show_animation_panel_title();  // no panel: nothing to caption
    update_animation_panel_buttons();
    EXPECT_EQ(g_animation_panel.panel, nullptr);
}

TEST_F(AnimationPanelTest, HandStatesAreSavedFaceUpAndPutBackOnce) {
    g_hand_shown[1] = -1;
    g_hand_shown[2] = 1;
    g_hand_shown[3] = -2;
    g_hand_shown[4] = 1;
    // Argument 0 saves the states and then turns each 1 into -1; argument 1 writes the saved
    // states back and drops them.
    save_restore_hand_flags(0);
    EXPECT_EQ(g_hand_shown[2], -1);
    EXPECT_EQ(g_hand_shown[3], -2);  // only face-down hands turn
    EXPECT_EQ(g_hand_shown[4], -1);
    // Hand 1 was already -1 when it was saved. Changing it here shows that restoring also covers
    // hands that saving did not turn.
    g_hand_shown[1] = 1;
    save_restore_hand_flags(1);
    EXPECT_EQ(g_hand_shown[1], -1);
    EXPECT_EQ(g_hand_shown[2], 1);
    EXPECT_EQ(g_hand_shown[4], 1);
    g_hand_shown[2] = -1;
    save_restore_hand_flags(1);  // nothing saved any more
    EXPECT_EQ(g_hand_shown[2], -1);
}

TEST_F(AnimationPanelTest, StoringALayoutMarksTheStopChanged) {
    ASSERT_EQ(add_text_stop(0), 0);
    ASSERT_EQ(add_text_stop(10), 1);
    store_card_layout(0);  // nothing pending
    EXPECT_EQ(text_stop(0)->changed_flag, 0);

    g_hand_shown[2] = 1;
    save_restore_hand_flags(0);
    // A store does its work only while this flag is set, and clears it afterwards, so it is set
    // again before each later store that should count.
    g_animation_panel.layout_pending = true;
    play("SJ");  // a played card keeps its holder in the stored layout
    store_card_layout(0);
    // The stop's table counts suits and ranks from 0, while g_deal.card_owner is indexed by suit
    // and rank themselves. The jack of spades, rank 11, therefore sits at [SPADES - 1][9].
    EXPECT_EQ(text_stop(0)->owners[SPADES - 1][11 - 2], WEST);
    EXPECT_EQ(text_stop(0)->owners[CLUBS - 1][5 - 2], EAST);
    EXPECT_EQ(text_stop(0)->changed_flag, 1);
    EXPECT_FALSE(g_animation_panel.layout_pending);
    EXPECT_EQ(g_hand_shown[2], 1);  // the saved states are back

    // A later stop is changed only when its layout differs from the stop before.
    text_stop(1)->changed_flag = 0;
    g_animation_panel.layout_pending = true;
    store_card_layout(1);
    EXPECT_EQ(text_stop(1)->changed_flag, 0);
    // One card that differs from stop 0 is enough to set the flag.
    g_deal.card_owner[HEARTS][2] = SOUTH;
    g_animation_panel.layout_pending = true;
    store_card_layout(1);
    EXPECT_EQ(text_stop(1)->changed_flag, 1);
    store_card_layout(5);  // no such stop
}

TEST_F(AnimationPanelTest, TheHiliteDialogAndTheHooks) {
    open_hilite_dialog();
    EXPECT_TRUE(g_animation_panel.hilite_done);
    EXPECT_EQ(hilite_dialog_proc(nullptr, 0x0110, 0, 0), 0);
    EXPECT_EQ(identity_stub(7), 7);
    EXPECT_EQ(identity_stub(-3), -3);
}

class PlayLineParserTest : public AnimationPanelTest {
protected:
    // The parser has no parameter; it reads g_tag_argument, which must be assigned before the
    // call.
    int parse(const std::string& arg) {
        g_tag_argument = arg;
        return parse_play_line_tree();
    }
};

// The field last is the index of the last row, so -1 means an empty table and 29 a full one. An
// empty argument or a play_flow of 0 empties the table, while a full table is left as it is. The
// result is 0 in all three cases.
TEST_F(PlayLineParserTest, AnEmptyArgumentOrNoPlayFlowEmptiesTheRules) {
    g_defender_rules.last = 4;
    g_movie_table.play_flow = 1;
    EXPECT_EQ(parse(""), 0);
    EXPECT_EQ(g_defender_rules.last, -1);
    g_defender_rules.last = 4;
    g_movie_table.play_flow = 0;
    EXPECT_EQ(parse("(W L)"), 0);
    EXPECT_EQ(g_defender_rules.last, -1);
    g_movie_table.play_flow = 1;
    g_defender_rules.last = 29;  // full
    EXPECT_EQ(parse("(W L)"), 0);
    EXPECT_EQ(g_defender_rules.last, 29);
}

TEST_F(PlayLineParserTest, APlayedLineWithAVariationBuildsTheTree) {
    g_movie_table.play_flow = 1;
    g_contract.trump = 0;
    // West leads the jack and North, East and South follow, so the ace of spades is card 4. The
    // ace of hearts is card 5, with the king in parentheses as its alternative, and the nine is
    // card 6.
    ASSERT_EQ(parse("L SJ S5 S4 SA HA (HK) H9"), 1);
    const PlayTreeNode* root = g_defenders.root.get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->seat, WEST);
    EXPECT_EQ(root->play_number, 1);
    EXPECT_EQ(root->west_hand[0], card_code(SPADES, 8));  // West's cards of the deal
    const PlayTreeNode* n = root;
    const int seats[] = {NORTH, EAST, SOUTH};
    for (int seat : seats) {
        // last_child is the index of the last child, not a count: 0 is a single child and -1 is
        // none.
        ASSERT_EQ(n->last_child, 0);
        n = n->child(0);
        EXPECT_EQ(n->seat, seat);
    }
    const PlayTreeNode* ace = n;  // South's ace of spades wins the trick: South leads next
    ASSERT_EQ(ace->last_child, 1);
    EXPECT_EQ(ace->child(0)->rank, 14);
    EXPECT_EQ(ace->child(0)->seat, SOUTH);
    EXPECT_EQ(ace->child(1)->rank, 13);  // the variation stands beside the main line
    EXPECT_EQ(ace->child(1)->sibling_index, 1);
    ASSERT_EQ(ace->child(0)->last_child, 0);
    EXPECT_EQ(ace->child(0)->child(0)->seat, WEST);
    EXPECT_EQ(ace->child(0)->child(0)->play_number, 6);
    EXPECT_EQ(ace->child(1)->last_child, -1);
    // Parsing also fills the play record, where the fourth card of trick 1 is South's ace.
    EXPECT_EQ(g_play_record.entry[1][4].seat, SOUTH);
    EXPECT_EQ(g_play_record.entry[1][4].rank, 14);
}

TEST_F(PlayLineParserTest, TrumpsWinTheTrickInTheLine) {
    g_movie_table.play_flow = 1;
    g_contract.trump = HEARTS;
    // West leads a spade, North follows, East ruffs with a heart, South follows: East leads next.
    ASSERT_EQ(parse("L SJ S5 H2 SA C5"), 1);
    const PlayTreeNode* n = g_defenders.root.get();
    // The root is the first card, so four steps down reach the fifth, C5. Its seat shows who won
    // the trick.
    for (int i = 0; i < 4; ++i) n = n->child(0);
    EXPECT_EQ(n->seat, EAST);
}

TEST_F(PlayLineParserTest, CardListsPitchListsAndMarks) {
    g_movie_table.play_flow = 1;
    // Braces list West's cards, and a comma in the brackets starts another pitch list. Pitch lists
    // are filled from index 1, an exclamation mark adds 100 to the card code, and the star makes
    // the node NODE_FREE.
    ASSERT_EQ(parse("L SJ {SJ ST S9} [SJ !ST, C5] * (SA) S5"), 1);
    const PlayTreeNode* root = g_defenders.root.get();
    EXPECT_EQ(root->west_hand[0], card_code(SPADES, 11));
    EXPECT_EQ(root->west_hand[2], card_code(SPADES, 9));
    EXPECT_EQ(root->west_hand[3], NO_CARD_CODE);
    EXPECT_EQ(root->pitch_lists[0][1], card_code(SPADES, 11));
    EXPECT_EQ(root->pitch_lists[0][2], card_code(SPADES, 10) + 100);
    EXPECT_EQ(root->pitch_lists[1][1], card_code(CLUBS, 5));
    EXPECT_EQ(root->kind, NODE_FREE);
    // A variation of the opening lead has nothing to stand beside and is passed over.
    ASSERT_EQ(root->last_child, 0);
    EXPECT_EQ(root->child(0)->rank, 5);
    EXPECT_EQ(root->child(0)->west_hand[0], card_code(SPADES, 11));  // the child starts with its parent's
}

TEST_F(PlayLineParserTest, ARuleRowWithBoundCardsConditionsAndAction) {
    g_movie_table.play_flow = 1;
    ASSERT_EQ(parse("{SJ ST} (W H SA) (NS PD HK) (E #C>3) (W #S<N) (R5) (WW) (E LD D) (A HH)"), 1);
    ASSERT_EQ(g_defender_rules.last, 0);
    const DefenderRule& r = g_defender_rules.rule[0];
    // The bound cards are stored from the end of the row downwards and closed by 200, while the
    // conditions grow upwards from value[1]. value[0] holds the index of the last condition, so 6
    // means seven.
    EXPECT_EQ(r.value[49], card_code(SPADES, 11));
    EXPECT_EQ(r.value[48], card_code(SPADES, 10));
    EXPECT_EQ(r.value[47], 200);
    EXPECT_EQ(r.value[0], 6);
    // Conditions differ in width: these seven take 4, 4, 5, 5, 3, 2 and 3 integers, 26 together,
    // so the closing 200 stands at value[27].
    const int packed[] = {202, COND_HAS_CARD,     1, 14, 206, COND_PLAYED_CARD,  2, 13, 204, COND_SUIT_LENGTH,
                          4,   3,                 3, 202, COND_SUIT_LENGTH, 1,  1, 13,  200, COND_RANDOM,
                          5,   202,               COND_IS_WINNING, 204, COND_LED_SUIT, 3};
    for (int i = 0; i < 26; ++i) EXPECT_EQ(r.value[1 + i], packed[i]) << i;
    EXPECT_EQ(r.value[27], 200);
    EXPECT_EQ(r.value[RULE_ACTION], card_code(HEARTS, RANK_HIGH));
    // A second row goes after it; a row without an action discards.
    ASSERT_EQ(parse("(S L)"), 1);
    EXPECT_EQ(g_defender_rules.last, 1);
    EXPECT_EQ(g_defender_rules.rule[1].value[RULE_ACTION], ACTION_PITCH);
    EXPECT_EQ(g_defender_rules.rule[1].value[1], 201);
}

TEST_F(PlayLineParserTest, ConditionsBeyondTheRulesRoomAreRefused) {
    g_movie_table.play_flow = 1;
    std::string arg;
    // Seven conditions of five integers fill value[1] to value[35]. The eighth is dropped with one
    // beep, yet the row is kept and the parser still returns 1.
    for (int i = 0; i < 8; ++i) arg += "(W #S=3)";
    const int beeps = platform::beep_count();
    ASSERT_EQ(parse(arg), 1);
    EXPECT_EQ(g_defender_rules.rule[0].value[0], 6);  // seven conditions of five integers
    EXPECT_EQ(platform::beep_count(), beeps + 1);
    EXPECT_EQ(g_defender_rules.rule[0].value[RULE_ACTION], ACTION_PITCH);
}

}  // namespace

namespace {

TEST_F(PlayLineParserTest, GarbageNeverOverrunsTheTableOrTheTree) {
    g_movie_table.play_flow = 1;
    const std::string alphabet = "LSHDCAKQJT98765432(){}[],!*#<=>PRWNE ";
    unsigned seed = 12345;
    for (int run = 0; run < 400; ++run) {
        std::string arg;
        const int length = run % 90;
        for (int i = 0; i < length; ++i) {
            // The fixed seed gives the same strings in every run. Unsigned arithmetic wraps by
            // definition, and the shift skips the low bits, which repeat quickly in such a
            // generator.
            seed = seed * 1103515245u + 12345u;
            arg += alphabet[(seed >> 16) % alphabet.size()];
        }
        if (run % 3 == 0) arg.insert(arg.begin(), 'L');
        // A full table makes the parser return at once, so it is emptied here to keep the later
        // strings reaching the parsing code.
        if (g_defender_rules.last >= 29) g_defender_rules.last = -1;
        parse(arg);
        EXPECT_LE(g_defender_rules.last, 29);
        // A condition such as (WW) packs into two integers, so a row can hold more than the seven
        // wide ones above; index 17 allows eighteen.
        for (int r = 0; r <= g_defender_rules.last; ++r) EXPECT_LE(g_defender_rules.rule[r].value[0], 17);
    }
}

}  // namespace
