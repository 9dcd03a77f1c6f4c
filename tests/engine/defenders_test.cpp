/*
 * Tests which cards the engine picks for West and East, whether they come from a prepared tree of
 * plays, a search of the remaining cards or general rules. A typical test deals, sets the
 * contract, hangs a tree in g_defenders and lets continue_computer_play make West's lead; play()
 * then puts down a North or South card, and East's answer is already on the table when it returns.
 * Everything runs on global state, so the order is deal, start, tree, play, because tree nodes
 * copy West's hand from the deal. Other tests skip the play and call the tree, search or winner
 * routines on a position written straight into the globals. Results are mostly read from card
 * ownership, where a positive seat still holds the card and a negative one has played it.
 */
#include <memory>

#include "engine/defenders.h"
#include "engine_fixture.h"
#include "engine/defender_rules.h"

namespace {

// A problem with South declaring: West and East face down, North and South face up.
class Defenders : public EngineTest {
protected:
    void SetUp() override {
        // The base class resets all engine state, so the problem's settings have to follow it or
        // they would be wiped.
        EngineTest::SetUp();
        g_document.mode = DOC_PROBLEM;
        g_contract.declarer = SOUTH;
        g_contract.dummy = NORTH;
        g_hand_shown[SOUTH] = g_hand_shown[NORTH] = -1;
        g_hand_shown[WEST] = g_hand_shown[EAST] = 1;
    }
    void start(int trump, int tricks_needed) {
        g_contract.trump = trump;
        g_contract.tricks_needed = tricks_needed;
        reset_card_play();
    }
    // A lone node of the tree made by hand.
    static std::unique_ptr<PlayTreeNode> make_node(const char* card, int seat, int play, int kind = NODE_BOUND) {
        auto n = std::make_unique<PlayTreeNode>();
        n->suit = test_suit(card);
        n->rank = test_rank(card);
        n->seat = seat;
        n->play_number = play;
        n->kind = kind;
        // The node stores West's hand as it stands at this moment, so the cards must be dealt
        // before a node is made.
        collect_west_cards(n.get());
        return n;
    }
    // Appends a child in the slot after last_child, which is -1 while a node has none. The links
    // are written before the move because the unique_ptr is empty afterwards. The parent owns the
    // child, so the returned pointer lives only as long as the parent does, and the parent must
    // still have a free slot.
    static PlayTreeNode* hang(PlayTreeNode* parent, std::unique_ptr<PlayTreeNode> child) {
        const int i = parent->last_child + 1;
        child->parent = parent;
        child->sibling_index = i;
        parent->children[i] = std::move(child);
        parent->last_child = i;
        return parent->children[i].get();
    }
};

// The result is the index of the branch that covers the card, or -1. Cards of one hand count as
// the same choice while no unplayed card of another hand lies between them, so the answer for one
// unchanged branch moves from 0 to -1 and back as the jack changes hands and is then played.
TEST_F(Defenders, TouchingCardsShareABranch) {
    deal_hands("SQJT HAKQJ DAKQ CAKQ", "S98765 H T9 D J9 C J98", "SAK432 H8765 D8 C76", "H432 DT765432 CT5432");
    auto parent = make_node("S9", WEST, 1);
    hang(parent.get(), make_node("SQ", SOUTH, 2));
    EXPECT_EQ(find_equivalent_branch(parent.get(), SOUTH, 11, SPADES, false), 0) << "queen and jack of one hand";
    give_cards(WEST, "SJ");  // now an unplayed jack lies between the queen and the ten
    EXPECT_EQ(find_equivalent_branch(parent.get(), SOUTH, 10, SPADES, false), -1);
    g_deal.card_owner[SPADES][11] = -WEST;  // the jack is played
    EXPECT_EQ(find_equivalent_branch(parent.get(), SOUTH, 10, SPADES, false), 0);
    EXPECT_EQ(find_equivalent_branch(parent.get(), SOUTH, 12, HEARTS, false), -1) << "another suit";
    EXPECT_EQ(find_equivalent_branch(parent.get(), SOUTH, 12, SPADES, true), 0) << "no pending child to skip";
}

TEST_F(Defenders, ANodeNeverGetsASeventhChild) {
    deal_standard();
    start(HEARTS, 10);
    auto node = make_node("SJ", WEST, 1);
    g_defenders.mode = DEFEND_SEARCH;
    // Eight calls meet six slots: the first six fill indexes 0 to 5, and the last two must leave
    // last_child at 5. Each child belongs to the seat after its parent's, here North after West,
    // and takes its kind from the current defence mode.
    for (int i = 0; i < 8; ++i) add_tree_branch(node.get());
    EXPECT_EQ(node->last_child, 5);
    EXPECT_EQ(node->child(5)->play_number, 2);
    EXPECT_EQ(node->child(5)->seat, NORTH);
    EXPECT_EQ(node->child(5)->kind, DEFEND_SEARCH);
    // A defender's seat gets one child only.
    auto declarer_card = make_node("S5", NORTH, 2);
    add_tree_branch(declarer_card.get());
    add_tree_branch(declarer_card.get());
    EXPECT_EQ(declarer_card->last_child, 0);
    EXPECT_EQ(declarer_card->child(0)->seat, EAST);
}

TEST_F(Defenders, ADeclarerCardWithOneChoiceNamesIt) {
    deal_standard();
    start(HEARTS, 10);
    set_play_line({"SJ", "S5"});
    continue_computer_play();
    ASSERT_EQ(play("S5"), 1);  // past the tree's end East's card comes from the search
    // South holds SA SK SQ: one group of touching cards, and the branch names its lowest card.
    PlayTreeNode* east = g_defenders.node;
    // The pointer is followed below, so a missing node has to stop the test here.
    ASSERT_TRUE(east);
    g_defenders.mode = DEFEND_SEARCH;
    add_tree_branch(east);
    ASSERT_EQ(east->last_child, 0);
    EXPECT_EQ(east->child(0)->suit, SPADES);
    EXPECT_EQ(east->child(0)->rank, 12);
}

// The two branches hold different replies for East, the seven under the ace and the three under
// the five, so the card he plays shows which branch was followed. The five hangs second, at index
// 1, so simply taking the first child would fail.
TEST_F(Defenders, AnUnforeseenCardFollowsTheBranchWithTheLowestCard) {
    deal_hands("SKQ HAKQJ DAKQJ CAKQ", "SJT98 HT98 DT98 C987", "SA52 H765 D765 C6543", "S7643 H432 D432 CJT2");
    start(0, 9);
    auto root = make_node("SJ", WEST, 1);
    PlayTreeNode* ace = hang(root.get(), make_node("SA", NORTH, 2));
    PlayTreeNode* five = hang(root.get(), make_node("S5", NORTH, 2));
    hang(ace, make_node("S7", EAST, 3));
    hang(five, make_node("S3", EAST, 3));
    // Moving the root changes its owner but not its address, so the links between the nodes stay
    // valid. The tree must be in place before the defenders are reset to its start.
    g_defenders.root = std::move(root);
    reset_defenders_for_play();
    continue_computer_play();
    ASSERT_EQ(owner("SJ"), -WEST);
    ASSERT_EQ(play("S2"), 1);  // neither the ace nor the five: both have cards of others between
    EXPECT_EQ(owner("S3"), -EAST);
    EXPECT_EQ(owner("S7"), EAST);
}

TEST_F(Defenders, TheTreesWestHandArrangesTheHiddenCards) {
    deal_standard();
    start(HEARTS, 10);
    set_play_line({"SJ", "S5", "S4"});
    // On this line West holds East's spade four in place of his spade eight.
    PlayTreeNode* east = g_defenders.root->child(0)->child(0);
    // The same swap goes into both defenders' nodes. The tree's list, not the deal, then says that
    // West has the four, and the eight has to go to East in return so that both keep their number
    // of cards.
    for (int& c : g_defenders.root->west_hand)
        if (c == card_code(SPADES, 8)) c = card_code(SPADES, 4);
    for (int& c : east->west_hand)
        if (c == card_code(SPADES, 8)) c = card_code(SPADES, 4);
    // The line's third card was the spade four, which the swap gives to West. East's node
    // therefore names the three, a card he still holds.
    east->seat = EAST;
    east->suit = SPADES;
    east->rank = 3;
    continue_computer_play();
    EXPECT_EQ(owner("S4"), WEST);
    EXPECT_EQ(owner("S8"), EAST);
    EXPECT_EQ(g_deal.suit_length[WEST][SPADES], 3);  // SJ played, ST 9 4 left
    ASSERT_EQ(play("S5"), 1);
    EXPECT_EQ(owner("S3"), -EAST);
}

// The two halves differ in where the tree stops. A dead node at North's card leaves East without a
// tree card, so the defence must leave tree mode before he plays. A free node at East's own card
// is still played from the tree, and the rules take over after it.
TEST_F(Defenders, ADeadLeafHandsTheDefenceToTheSearchAndAFreeNodeToTheRules) {
    deal_standard();
    start(HEARTS, 10);
    set_play_line({"SJ", "S5"});
    g_defenders.root->child(0)->kind = NODE_DEAD;
    continue_computer_play();
    ASSERT_EQ(play("S5"), 1);
    EXPECT_NE(g_defenders.mode, DEFEND_TREE);
    EXPECT_EQ(g_defenders.pitch_level_saved, 2);
    EXPECT_EQ(g_play.trick_position, 4) << "East followed";
    EXPECT_EQ(g_play_record.entry[1][3].suit, SPADES) << "with a spade";

    deal_standard();
    start(HEARTS, 10);
    set_play_line({"SJ", "S5", "S2"});
    PlayTreeNode* free_node = g_defenders.root->child(0)->child(0);
    free_node->kind = NODE_FREE;
    // In a node's list the added 100 marks a highlighted card; when the list is taken over into
    // g_defenders the mark becomes a minus sign. The diamond two has no mark and arrives
    // unchanged. List 0 is West's and list 1 East's.
    free_node->pitch_lists[0][1] = card_code(CLUBS, 8) + 100;
    free_node->pitch_lists[1][1] = card_code(DIAMONDS, 2);
    continue_computer_play();
    ASSERT_EQ(play("S5"), 1);
    EXPECT_EQ(owner("S2"), -EAST);
    EXPECT_EQ(g_defenders.mode, DEFEND_RULES);
    EXPECT_EQ(g_defenders.pitch_level, 3);
    EXPECT_EQ(g_defenders.pitch_lists[0][1], -card_code(CLUBS, 8)) << "highlighted";
    EXPECT_EQ(g_defenders.pitch_lists[1][1], card_code(DIAMONDS, 2));
}

TEST_F(Defenders, AnEmptyTreeOrOneThatEndsStillGivesLegalCards) {
    deal_standard();
    start(HEARTS, 10);
    // Leaves the defenders with no root at all, so the lead cannot come from a tree.
    reset_defender_state();
    reset_defenders_for_play();
    continue_computer_play();  // no tree: West still leads
    EXPECT_TRUE(card_has_been_played());
    const int led = g_play.trick_suit_led[1];
    ASSERT_TRUE(is_suit(led));
    // North and South follow with their lowest; East always follows suit.
    for (int i = 0; i < 40 && g_play.trick_number <= 13; ++i) {
        if (g_play.trick_position == 5) {
            settle_complete_trick();
            continue;
        }
        const int seat = g_play.seat_on_play;
        ASSERT_TRUE(seat == NORTH || seat == SOUTH);
        select_playable_suit();
        play_lowest_in_suit();
    }
    // A follower may leave the suit led only if he has been recorded as void in it, so a revoke by
    // any seat shows up as a missing void mark.
    for (int t = 1; t <= 13; ++t)
        for (int p = 2; p <= 4; ++p) {
            const PlayRecordEntry& e = g_play_record.entry[t][p];
            if (e.suit != g_play.trick_suit_led[t]) {
                EXPECT_NE(g_play.void_shown[e.seat][g_play.trick_suit_led[t]], 0) << "trick " << t;
            }
        }
}

// East holds the 4, 3 and 2 of spades when his node names the heart two, so playing the tree's
// card would be a revoke.
TEST_F(Defenders, ATreeCardThatDoesNotFollowSuitGivesWayToAFollowingCard) {
    deal_standard();
    start(HEARTS, 10);
    set_play_line({"SJ", "S5", "H2"});
    continue_computer_play();
    ASSERT_EQ(play("S5"), 1);
    EXPECT_EQ(owner("H2"), EAST);
    EXPECT_EQ(owner("S2"), -EAST) << "his lowest spade";
}

// Trick search: two cards left each, West on lead after winning trick 11; North-South need one.
class Endings : public Defenders {
protected:
    void set_up(const char* south, const char* west, const char* north, const char* east) {
        // A negative owner means played, so all 52 cards start as gone and the four hands then
        // bring back just the cards listed.
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 2; rank <= 14; ++rank) g_deal.card_owner[suit][rank] = -SOUTH;  // played
        give_cards(SOUTH, south);
        give_cards(WEST, west);
        give_cards(NORTH, north);
        give_cards(EAST, east);
        g_contract.trump = 0;
        g_contract.tricks_needed = 10;
        // Nine tricks and two make the eleven already played. With ten needed, North-South want
        // one of the last two and the defence must win both.
        g_play.ns_tricks = 9;
        g_play.ew_tricks = 2;
        g_play.trick_number = 12;
        g_play.trick_position = 1;
        g_play.seat_on_play = g_play.turn_seat = WEST;
        g_play.trick_leader[12] = WEST;
        // Trick 11: West led and won it.
        const int seats[5] = {0, WEST, NORTH, EAST, SOUTH};
        for (int p = 1; p <= 4; ++p) {
            PlayRecordEntry& e = g_play_record.entry[11][p];
            e = PlayRecordEntry{seats[p], p == 1 ? 14 : 2 + p, CLUBS, WEST, 14, CLUBS, 9};
        }
        g_play_record.entry[12][1].seat = WEST;
        g_defenders.mode = DEFEND_SEARCH;
    }
};

// The ace takes North's king, then the diamond two lets East's ace beat the queen, for both
// tricks. In the other order East wins the diamond and has only the club two left to lead, which
// loses to South's last club.
TEST_F(Endings, TheFullSearchFindsTheOnlyDefence) {
    // West must cash the spade ace before his partner's diamond ace can beat dummy's queen.
    set_up("C4 C3", "SA D2", "SK DQ", "DA C2");
    g_deal.card_owner[CLUBS][2] = EAST;
    recount_suit_lengths(1, 4, 1, 4);
    choose_defender_card();
    EXPECT_EQ(g_play.selected_suit, SPADES);
    EXPECT_EQ(g_play.selected_rank, 14);
    EXPECT_EQ(g_defenders.full_search, 1);
    EXPECT_EQ(g_defenders.mode, DEFEND_SEARCH);
    for (int p = 2; p <= 4; ++p) EXPECT_EQ(g_play_record.entry[12][p].win_seat, -1) << "no search line left over";
    // The card is chosen but not played, so its owner must still be positive after all the trial
    // plays.
    EXPECT_EQ(owner("SA"), WEST) << "the search puts every card back";
    EXPECT_EQ(g_deal.suit_length[NORTH][DIAMONDS], 1);
}

TEST_F(Endings, AContractTheSearchCannotBeatGoesToTheRules) {
    set_up("C4 C3", "SA D2", "SK DA", "DQ C2");
    g_deal.card_owner[CLUBS][2] = EAST;
    recount_suit_lengths(1, 4, 1, 4);
    build_suit_lists();
    // The result includes tricks already won: North's diamond ace must take one of the last two,
    // and 9 + 1 = 10 is just what the contract needs.
    EXPECT_EQ(solve_tricks(11, 4), 10);
    choose_defender_card();
    EXPECT_EQ(g_defenders.mode, DEFEND_RULES);
    EXPECT_EQ(g_play.selected_suit, SPADES) << "on lead without a rule: his first card";
}

// Win-or-ruff.
class WinOrRuff : public Defenders {};

// The king is worth a trick to West, so the two highlighted cards change places: the king goes to
// West and his heart five to East. Both hands keep their size, which is why West's hearts and
// spades together must come to the same count as before.
TEST_F(WinOrRuff, AtThirdHandPartnersHighlightedKingComesAcross) {
    // East led the spade three, South played the queen; West has no spade above it.
    deal_hands("SQ HAKQJ DAKQJ CAKQJ", "S2 H5432 D5432 C5432", "S4 H9876 D9876 C9876", "SAK3 HT DT CT");
    for (int suit : {HEARTS, DIAMONDS, CLUBS}) give_cards(EAST, suit == HEARTS ? "HT" : suit == DIAMONDS ? "DT" : "CT");
    start(0, 7);
    g_play.trick_leader[1] = EAST;
    g_play.trick_suit_led[1] = SPADES;
    g_play_record.entry[1][1] = PlayRecordEntry{EAST, 3, SPADES, EAST, 3, SPADES, 0};
    g_play_record.entry[1][2] = PlayRecordEntry{SOUTH, 12, SPADES, SOUTH, 12, SPADES, 0};
    // The trick is built by hand, so the cards in the record must also be marked as played in the
    // deal, and the suit lengths counted again after such direct changes.
    g_deal.card_owner[SPADES][3] = -EAST;
    g_deal.card_owner[SPADES][12] = -SOUTH;
    recount_suit_lengths(1, 4, 1, 4);
    g_play.trick_position = 3;
    g_play.seat_on_play = WEST;
    g_defenders.pitch_lists[1][1] = -card_code(SPADES, 13);  // East's king, highlighted
    g_defenders.pitch_lists[0][1] = -card_code(HEARTS, 5);   // one of West's, highlighted
    const int west_before = g_deal.suit_length[WEST][HEARTS] + g_deal.suit_length[WEST][SPADES];
    EXPECT_EQ(pick_defender_winner(nullptr), SPADES * 30 + 13);
    EXPECT_EQ(owner("SK"), WEST);
    EXPECT_EQ(owner("H5"), EAST);
    EXPECT_EQ(g_deal.suit_length[WEST][HEARTS] + g_deal.suit_length[WEST][SPADES], west_before);

    // At second hand nothing comes across.
    give_cards(EAST, "SK");
    give_cards(WEST, "H5");
    g_play.trick_position = 2;
    g_play.seat_on_play = WEST;
    g_play_record.entry[1][1] = PlayRecordEntry{SOUTH, 12, SPADES, SOUTH, 12, SPADES, 0};
    g_play.trick_leader[1] = SOUTH;
    // Zero means no winning card. West's only spade is the two, and he cannot ruff in notrump.
    EXPECT_EQ(pick_defender_winner(nullptr), 0);
    EXPECT_EQ(owner("SK"), EAST);
}

TEST_F(WinOrRuff, ALowRuffBehindAHigherOneDoesNotCount) {
    // Hearts are trumps; South led a spade. North will ruff with the nine, East only has the three.
    deal_hands("SA5 HAKQ DAKQJ CAKQJ", "HT2 D5432 C5432 H8", "H9 D9876 C9876 H7", "S432 H3 DT CT");
    start(HEARTS, 10);
    g_deal.card_owner[SPADES][5] = -SOUTH;
    recount_suit_lengths(1, 4, 1, 4);
    g_play.trick_leader[1] = SOUTH;
    g_play.trick_suit_led[1] = SPADES;
    g_play_record.entry[1][1] = PlayRecordEntry{SOUTH, 5, SPADES, SOUTH, 5, SPADES, 0};
    g_play.trick_position = 2;
    g_play.seat_on_play = WEST;
    EXPECT_EQ(pick_defender_winner(nullptr), HEARTS * 30 + 10) << "over-ruffs North's nine";
    // West is left with the eight and the two of hearts. Either would ruff the spade, but North,
    // void in spades, plays after him with the nine, so neither counts as a winner.
    g_deal.card_owner[HEARTS][10] = SOUTH;  // without the ten West cannot beat the nine
    recount_suit_lengths(1, 4, 1, 4);
    EXPECT_EQ(pick_defender_winner(nullptr), 0);
}

// In the live lists a size raised by 100 marks a card that is used up, while the sign separately
// marks a highlight. Taking the card back removes the 100 and must keep the sign, so West's heart
// nine stays negative. The cards are reported between the begin and end calls.
TEST_F(Defenders, TakingBackACardFreesItsDiscardSlot) {
    deal_standard();
    g_defenders.pitch_lists[1][4] = card_code(CLUBS, 5) + 100;
    g_defenders.pitch_lists[0][2] = -card_code(HEARTS, 9) - 100;
    play_tree_begin_take_back();
    play_tree_card_taken_back(EAST, CLUBS, 5, true);
    play_tree_card_taken_back(WEST, HEARTS, 9, true);
    play_tree_card_taken_back(NORTH, CLUBS, 6, false);
    play_tree_end_take_back();
    EXPECT_EQ(g_defenders.pitch_lists[1][4], card_code(CLUBS, 5));
    EXPECT_EQ(g_defenders.pitch_lists[0][2], -card_code(HEARTS, 9));
}

TEST_F(Defenders, PruningKeepsTheAuthorsTreeAndDropsWhatPlayAdded) {
    deal_standard();
    start(HEARTS, 10);
    set_play_line({"SJ", "S5", "S2"});
    PlayTreeNode* free_node = g_defenders.root->child(0)->child(0);
    free_node->kind = NODE_FREE;
    continue_computer_play();
    ASSERT_EQ(play("S5"), 1);
    ASSERT_EQ(play("SA"), 1);  // a node added during play under the Free node
    ASSERT_EQ(free_node->last_child, 0);
    prune_play_tree();
    EXPECT_EQ(free_node->last_child, -1);
    // Comparing the address shows that the author's node itself was kept, not replaced by a copy.
    // The pointer is dead once free_play_tree has run, so it is not used after that.
    EXPECT_EQ(g_defenders.root->child(0)->child(0), free_node);
    free_play_tree();
    EXPECT_FALSE(g_defenders.root);
}

}  // namespace
