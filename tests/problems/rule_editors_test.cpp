/*
 * Drives the two editors of the defenders' play, a rule list and a play tree, by sending numbered
 * button commands and card clicks, then reads the outcome from shared global state. A rule is a
 * flat array of integers that the commands insert, pack and shift. The tree is made of nodes, and
 * moving between them also plays cards on the table or takes them back. Picking a card has a fixed
 * order: a command enters the pick mode, clicks answer 1 when taken and 0 when refused, and
 * editor_pick_done leaves the mode.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/auction.h"
#include "engine/card_play.h"
#include "engine/deal_types.h"
#include "engine/defenders.h"
#include "engine/engine_fixture.h"
#include "engine/play_state.h"
#include "platform/system.h"
#include "engine/defender_rules.h"
#include "problems/rule_editors.h"
#include "program_fixture.h"

namespace {

// Gives each test a known deal with no card played and the rules dialog open. The dialog comes
// last, so it opens on a finished table, and the base set-up comes first because the rest works on
// the program state it prepares.
class RuleEditorTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        deal_standard();
        reset_card_play();
        show_rules_dialog();
    }
    // Presses the buttons in order.
    void press(std::initializer_list<unsigned> ids) {
        for (unsigned id : ids) rules_command(id);
    }
    // Returns a reference into the global rule array, so a reference kept by a test shows later
    // edits. After an insertion or deletion the same index may hold a different rule.
    const DefenderRule& rule(int n) const { return g_defender_rules.rule[n]; }
};

TEST_F(RuleEditorTest, TheRuleListNeverGrowsBeyondThirty) {
    const int beeps = platform::beep_count();
    // Thirty presses are accepted and fill indices 0 to 29. The remaining five are refused with
    // one beep each, which is where beeps + 5 comes from.
    for (int i = 0; i < 35; ++i) rules_command(103);
    EXPECT_EQ(g_defender_rules.last, 29);
    EXPECT_EQ(platform::beep_count(), beeps + 5);
    std::vector<std::string> lines = rule_list_lines();
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines.front(), "Rule 1");
    EXPECT_EQ(lines.back(), "Rule 30");
}

TEST_F(RuleEditorTest, ANewRuleComesAfterTheCurrentOneWithNoConditionAndPitch) {
    press({103, 103});
    // The value 77 is just a tag that lets the test follow this rule as it moves: index 1 now,
    // index 2 after the insertion, and index 1 again after the deletion.
    g_defender_rules.rule[1].value[RULE_ACTION] = 77;  // marks the second rule
    choose_rule(0);
    rules_command(103);  // between the two
    ASSERT_EQ(g_defender_rules.last, 2);
    EXPECT_EQ(g_rule_editor.current_rule, 1);
    EXPECT_EQ(rule(2).value[RULE_ACTION], 77);
    // value[0] holds the index of the last condition, not a count, so -1 means no condition and 0
    // means one. Slots that are not in use hold 200.
    EXPECT_EQ(rule(1).value[0], -1);
    EXPECT_EQ(rule(1).value[RULE_ACTION], ACTION_PITCH);
    for (int i = 1; i < RULE_VALUES; ++i) {
        if (i == RULE_ACTION) continue;
        EXPECT_EQ(rule(1).value[i], 200) << i;
    }
    rules_command(104);  // deletes it again
    EXPECT_EQ(g_defender_rules.last, 1);
    EXPECT_EQ(rule(1).value[RULE_ACTION], 77);
    // Two rules are left, at 0 and 1. Deleting the last one must leave a valid current rule, since
    // the second 104 is sent without choosing again. With the list empty, both last and
    // current_rule are -1.
    choose_rule(1);
    rules_command(104);
    rules_command(104);
    EXPECT_EQ(g_defender_rules.last, -1);
    EXPECT_EQ(g_rule_editor.current_rule, -1);
    rules_command(104);  // nothing left to delete
    EXPECT_EQ(g_defender_rules.last, -1);
}

TEST_F(RuleEditorTest, ConditionsArePackedAndShown) {
    rules_command(103);
    // Button 105 both starts a condition and, pressed again, stores it, so each list here begins
    // and ends with it. The buttons between them fill in the parts.
    press({105, 108, 121, 129, 158, 105});  // West has the spade ace
    press({105, 111, 125, 130, 157, 105});  // N/S played the heart king
    press({105, 112, 117, 127, 135, 105});  // E/W hearts > North's
    press({105, 113, 142, 105});            // Random 5
    press({105, 107, 115, 105});            // South is to lead
    // Being a reference, r also shows the array after the deletion further down.
    const DefenderRule& r = rule(0);
    EXPECT_EQ(r.value[0], 4);
    // Conditions lie end to end from value[1], each starting with the code of its subject, and
    // their length depends on the kind: 4, 4, 5, 3 and 2 integers here, 18 together. They
    // therefore start at 1, 5, 9, 14 and 17, and value[19] is the first free slot.
    const int packed[] = {202, COND_HAS_CARD, 1, 14, 206, COND_PLAYED_CARD, 2, 13, 205, COND_SUIT_LENGTH, 2, 3, 13,
                          200, COND_RANDOM, 5, 201, COND_IS_TO_LEAD};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(r.value[1 + i], packed[i]) << i;
    EXPECT_EQ(r.value[19], 200);
    EXPECT_EQ(condition_lines(0), (std::vector<std::string>{"If  West has the Spade A AND",
                                                            "    N/S played the Heart K AND",
                                                            "    E/W Hearts > North AND",
                                                            "    Random 5 AND",
                                                            "    South is to lead "}));
    // Deleting the third moves the later ones down.
    choose_condition(2);
    // The third condition took slots 9 to 13, so the later ones move down by five. The 200 now at
    // slot 9 is the subject of the Random condition, while the 200 at slot 14 is an empty slot.
    // The same number serves for both, so value[0] is needed to tell where the conditions end.
    rules_command(106);
    EXPECT_EQ(r.value[0], 3);
    EXPECT_EQ(r.value[9], 200);
    EXPECT_EQ(r.value[10], COND_RANDOM);
    EXPECT_EQ(r.value[13], COND_IS_TO_LEAD);
    EXPECT_EQ(r.value[14], 200);
    EXPECT_EQ(condition_lines(0).size(), 4u);
}

TEST_F(RuleEditorTest, AnIncompleteConditionIsRefused) {
    rules_command(103);
    const int beeps = platform::beep_count();
    // The closing 105 is refused with a beep, but what was chosen so far is kept and building
    // stays true. That is why one rank button and another 105 are enough to finish. Nothing is
    // written to the rule until then.
    press({105, 108, 121, 129, 105});  // no rank
    EXPECT_EQ(platform::beep_count(), beeps + 1);
    EXPECT_TRUE(g_rule_editor.building);
    EXPECT_EQ(rule(0).value[0], -1);
    press({150, 105});  // the six completes it
    EXPECT_FALSE(g_rule_editor.building);
    EXPECT_EQ(rule(0).value[0], 0);
    // The rank is the fourth integer of this kind of condition, after subject, kind and suit in
    // slots 1 to 3.
    EXPECT_EQ(rule(0).value[4], 6);
    // Buttons of a condition do nothing while none is being built.
    press({110, 120});
    EXPECT_EQ(g_rule_editor.who, -1);
}

TEST_F(RuleEditorTest, ConditionsStopAtTheRulesRoom) {
    rules_command(103);
    // Seven conditions of five integers fill slots 1 to 35. The next one needs just two integers
    // and is still refused, with a beep. The action is checked as well, because it lives in the
    // same array and an overrun could overwrite it.
    for (int i = 0; i < 7; ++i) press({105, 108, 117, 126, 139, 105});  // five integers each
    EXPECT_EQ(rule(0).value[0], 6);                                    // 35 integers
    const int beeps = platform::beep_count();
    press({105, 108, 115, 105});
    EXPECT_EQ(platform::beep_count(), beeps + 1);
    EXPECT_EQ(rule(0).value[0], 6);
    EXPECT_EQ(rule(0).value[RULE_ACTION], ACTION_PITCH);
}

TEST_F(RuleEditorTest, TheActionFollowsTheThreeChoices) {
    rules_command(103);
    struct Case {
        // The action is 100 * defender + 20 * suit, plus rank + 1 when a rank is chosen. For {1,
        // 2, 14} that is 100 + 40 + 15 = 155, and for {0, 3, 0} it is 60. Suit 0 means pitch,
        // whatever the other two choices are, as the first two cases show.
        int defender, suit, rank, action;
    } cases[] = {{0, 0, 5, ACTION_PITCH}, {1, 0, 0, ACTION_PITCH}, {0, 3, 0, 60},
                 {0, 4, 12, 93},          {1, 2, 14, 155},         {0, 1, 1, 22}};
    for (const Case& c : cases) {
        set_rule_action(c.defender, c.suit, c.rank);
        EXPECT_EQ(rule(0).value[RULE_ACTION], c.action) << c.defender << c.suit << c.rank;
    }
}

TEST_F(RuleEditorTest, BoundCardsArePickedOnTheTable) {
    rules_command(103);
    rules_command(162);
    EXPECT_EQ(g_rule_editor.pick, PICK_BOUND_CARDS);
    // East's heart four becomes bound to West; a North card cannot be bound.
    EXPECT_EQ(editor_pick_card(HEARTS, 4), 1);
    EXPECT_EQ(rule(0).value[RULE_FIRST_BOUND], card_code(HEARTS, 4));
    // Binding rewrites the deal on the table, not just the rule. West is left with the bound card
    // alone, hence a heart length of 1, and the spade jack, West's in the standard deal, passes to
    // East.
    EXPECT_EQ(g_deal.card_owner[HEARTS][4], WEST);
    // Every other unplayed defenders' card is East's while the rule is shown.
    EXPECT_EQ(g_deal.card_owner[SPADES][11], EAST);
    EXPECT_EQ(g_deal.suit_length[WEST][HEARTS], 1);
    EXPECT_EQ(editor_pick_card(SPADES, 7), 0);
    EXPECT_EQ(g_deal.card_owner[SPADES][7], NORTH);
    // A second click takes the card off.
    EXPECT_EQ(editor_pick_card(HEARTS, 4), 1);
    EXPECT_EQ(rule(0).value[RULE_FIRST_BOUND], 200);
    editor_pick_done();
    EXPECT_EQ(g_rule_editor.pick, PICK_NONE);
    // The card that was accepted twice above is refused now, because clicks count only while a
    // pick mode is on.
    EXPECT_EQ(editor_pick_card(HEARTS, 4), 0);
}

// Adds nothing of its own. It gives the tree tests their own name while they keep the deal and
// dialog of the base fixture.
class TreeEditorTest : public RuleEditorTest {};

TEST_F(TreeEditorTest, AnEmptyRootWithoutAContract) {
    // Zero tricks needed stands for no contract. Opening the editor then supplies one of 13 tricks
    // and also resets trump, which is set to 3 here so that the change to 0 can be seen.
    g_contract.tricks_needed = 0;
    g_contract.trump = 3;
    open_tree_editor();
    ASSERT_TRUE(g_defenders.root);
    EXPECT_EQ(g_rule_editor.node, g_defenders.root.get());
    EXPECT_EQ(g_contract.tricks_needed, 13);
    EXPECT_EQ(g_contract.trump, 0);
    EXPECT_EQ(g_play.seat_on_play, WEST);
    // The last line is the node's card and stays empty until one is picked.
    EXPECT_EQ(tree_node_lines(), (std::vector<std::string>{"Who: West", "Level: 1", "Trick: 1", "In trick: 1", ""}));
    // An existing contract is kept.
    g_contract.tricks_needed = 10;
    g_contract.trump = 1;
    open_tree_editor();
    EXPECT_EQ(g_contract.tricks_needed, 10);
}

TEST_F(TreeEditorTest, ALineIsBuiltCardByCard) {
    open_tree_editor();
    PlayTreeNode* root = g_defenders.root.get();
    EXPECT_FALSE(tree_button_enabled(130));  // no card yet
    EXPECT_FALSE(tree_button_enabled(135));  // the root has no parent
    EXPECT_TRUE(tree_button_enabled(177));
    tree_command(177);
    EXPECT_EQ(editor_pick_card(SPADES, 7), 0);  // not West's
    ASSERT_EQ(editor_pick_card(SPADES, 11), 1);
    editor_pick_done();
    EXPECT_EQ(root->suit, SPADES);
    EXPECT_EQ(root->rank, 11);
    // A negative owner marks a card as played while still telling whose it was.
    EXPECT_EQ(g_deal.card_owner[SPADES][11], -WEST);  // played on the table
    EXPECT_EQ(tree_node_lines().back(), "SJ");

    ASSERT_TRUE(tree_button_enabled(130));
    tree_command(130);
    PlayTreeNode* child = g_rule_editor.node;
    ASSERT_EQ(root->last_child, 0);
    EXPECT_EQ(child->parent, root);
    EXPECT_EQ(child->seat, NORTH);
    EXPECT_EQ(child->play_number, 2);
    // The child carries its own record of West's hand, which starts with the spade eight and no
    // longer with the jack just played.
    EXPECT_EQ(child->west_hand[0], card_code(SPADES, 8));
    EXPECT_TRUE(tree_button_enabled(136));
    tree_command(177);
    ASSERT_EQ(editor_pick_card(SPADES, 5), 1);
    editor_pick_done();
    EXPECT_EQ(g_play.cards_played, 2);

    // Back to the root takes North's card back; child 1 plays it again.
    tree_command(135);
    // Moving through the tree replays the table: cards_played goes from 2 to 1 on the way up and
    // back to 2 on the way down, so the table matches the current node.
    EXPECT_EQ(g_rule_editor.node, root);
    EXPECT_EQ(g_play.cards_played, 1);
    EXPECT_TRUE(tree_button_enabled(131));
    EXPECT_FALSE(tree_button_enabled(132));
    EXPECT_FALSE(tree_button_enabled(177));  // the root has a child now
    tree_command(131);
    EXPECT_EQ(g_rule_editor.node, child);
    EXPECT_EQ(g_play.cards_played, 2);

    // Deleting the child goes back to the root with the card taken back.
    tree_command(136);
    EXPECT_EQ(g_rule_editor.node, root);
    EXPECT_EQ(root->last_child, -1);
    EXPECT_EQ(g_play.cards_played, 1);
    EXPECT_EQ(g_defenders.node, root);
}

TEST_F(TreeEditorTest, AtMostFourChildrenAndTheRootCannotBeDeleted) {
    open_tree_editor();
    tree_command(177);
    editor_pick_card(SPADES, 11);
    editor_pick_done();
    PlayTreeNode* root = g_defenders.root.get();
    // Each of the first four rounds adds a child, which becomes current, and then returns to the
    // root. In the last two rounds 130 adds nothing, and 135 leaves the root current as it has no
    // parent.
    for (int i = 0; i < 6; ++i) {
        tree_command(130);
        tree_command(135);
    }
    EXPECT_EQ(root->last_child, 3);
    EXPECT_FALSE(tree_button_enabled(130));
    EXPECT_FALSE(tree_button_enabled(136));
    // Sent although its button is disabled, to show that the command itself keeps the root.
    tree_command(136);
    EXPECT_TRUE(g_defenders.root);
    // Removing the children and the card of a node.
    tree_command(175);
    EXPECT_EQ(root->last_child, -1);
    EXPECT_EQ(root->rank, 0);
    EXPECT_EQ(g_play.cards_played, 0);
}

TEST_F(TreeEditorTest, AFreeNodeTakesPitchCardsWithHighlights) {
    open_tree_editor();
    // Making a node free enters the pick mode at once, so no separate command comes before the
    // clicks.
    set_node_kind(NODE_FREE);
    EXPECT_EQ(g_rule_editor.pick, PICK_PITCH_CARDS);
    EXPECT_TRUE(tree_button_enabled(176));
    EXPECT_EQ(editor_pick_card(CLUBS, 8), 1);   // West's
    EXPECT_EQ(editor_pick_card(CLUBS, 5), 1);   // East's
    EXPECT_EQ(editor_pick_card(CLUBS, 7), 0);   // North's
    editor_pick_done();
    PlayTreeNode* root = g_defenders.root.get();
    // List 0 is West's and list 1 East's, and the first card goes into cell 1. A highlight is
    // stored in the same integer by adding 100, so a second toggle gives the plain card code back.
    EXPECT_EQ(root->pitch_lists[0][1], card_code(CLUBS, 8));
    EXPECT_EQ(root->pitch_lists[1][1], card_code(CLUBS, 5));
    toggle_pitch_cell(0, 1);
    EXPECT_EQ(root->pitch_lists[0][1], card_code(CLUBS, 8) + 100);
    toggle_pitch_cell(0, 1);
    EXPECT_EQ(root->pitch_lists[0][1], card_code(CLUBS, 8));
    toggle_pitch_cell(0, 2);  // an empty cell stays empty
    EXPECT_EQ(root->pitch_lists[0][2], 0);
    // Changing the kind clears both pitch lists, so they do not outlive the free node.
    set_node_kind(NODE_DEAD);
    EXPECT_EQ(root->pitch_lists[0][1], 0);
    EXPECT_EQ(root->pitch_lists[1][1], 0);
    EXPECT_FALSE(tree_button_enabled(176));
}

}  // namespace
