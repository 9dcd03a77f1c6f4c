/*
 * Feeds problem files and deal files to their readers as bytes in memory and checks the globals
 * they fill: deal, contract, auction, the defenders' play tree and rules, and the text with its
 * stops. Most tests take the default ProblemBytes, change one part and pass bytes() to read(),
 * which gives 1 for an accepted file and 0 for a refused one. A refusal must leave no half-read
 * tree, rules or stops. Since the results are global, the fixture resets them around each test,
 * and within a test a second read must fully replace the first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/auction.h"
#include "engine/defenders.h"
#include "engine/document_state.h"
#include "engine/play_state.h"
#include "platform/clock.h"
#include "problem_bytes.h"
#include "engine/defender_rules.h"
#include "problems/problem_files.h"
#include "base/app_state.h"
#include "base/language.h"
#include "support/program_fixture.h"

namespace {

std::string demo_problem() {
    // Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string,
    // which the callers' ASSERTs then catch.
    std::ifstream in(std::filesystem::path(DEALCRAFT_COURSEWARE) / "hands" / "STARTER" / "DRAW1.P01", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all_state();
        // The text buffer and the mode are set after the reset, so the reset cannot undo them.
        g_app.document_text.reset(new char[DOCUMENT_TEXT_SIZE]);
        g_document.mode = DOC_PROBLEM;
    }
    void TearDown() override { reset_all_state(); }
    int read(const std::string& bytes) {
        return read_problem_file(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), contract);
    }
    // Built from the stored length rather than the terminator, so a wrong length shows up in the
    // comparisons.
    std::string text() const { return std::string(g_document_text(), g_document.length); }
    const TextStop& stop(int i) const { return *text_stop(i); }
    // Marks are indexed from zero, suits from spades and ranks from the two: the spade ace is
    // [0][12]. The owners table of a stop uses the same indexes.
    static int mark(const TextStop& s, int suit, int rank) { return s.card_marks[suit - 1][rank - 2]; }
    ProblemContract contract;
};

TEST_F(ReaderTest, ContractDealAndSuitLengths) {
    ProblemBytes p;
    p.tricks = 12;
    p.strain = 5;
    // A swap keeps both hands at thirteen cards, which the reader insists on. South goes from 13
    // spades to 12 and gains one diamond; North is the mirror image.
    p.owner[SPADES][14] = NORTH;  // North and South swap the spade ace and the diamond two
    p.owner[DIAMONDS][2] = SOUTH;
    ASSERT_EQ(read(p.bytes()), 1);
    EXPECT_EQ(contract.tricks_needed, 12);
    EXPECT_EQ(contract.strain, 5);
    EXPECT_EQ(g_contract.trump, 5);
    EXPECT_EQ(g_deal.card_owner[SPADES][14], NORTH);
    EXPECT_EQ(g_deal.card_owner[CLUBS][2], EAST);
    EXPECT_EQ(g_deal.suit_length[SOUTH][SPADES], 12);
    EXPECT_EQ(g_deal.dealt_suit_length[NORTH][SPADES], 1);
    EXPECT_EQ(g_deal.suit_length[NORTH][DIAMONDS], 12);
    EXPECT_EQ(g_deal.suit_length[SOUTH][DIAMONDS], 1);
}

TEST_F(ReaderTest, SeriesBytesNamingOtherFilesAreRefused) {
    // The markers are refused at positions 1 to 3 of the series. Position 0 is left out of the
    // loop, and the last case shows that a D there is accepted.
    for (char c : {'B', 'D', '['}) {
        for (int at = 1; at <= 3; ++at) {
            ProblemBytes p;
            p.series[at] = c;
            EXPECT_EQ(read(p.bytes()), 0) << c << " at " << at;
        }
    }
    ProblemBytes p;
    p.series = "Dxyz";  // the first byte may be anything but the other kinds' markers
    EXPECT_EQ(read(p.bytes()), 1);
}

TEST_F(ReaderTest, FieldsNoProblemFileHoldsAreRefused) {
    struct Case {
        const char* what;
        // Captureless lambdas convert to this plain function pointer, which keeps the case table
        // simple.
        void (*spoil)(ProblemBytes&);
    };
    // The contract is stored as tricks, so 6 stands for level 0 and 14 for level 8, just outside
    // the range 7 to 13.
    const Case cases[] = {
        {"a contract of level 0", [](ProblemBytes& p) { p.tricks = 6; }},
        {"a level above 7", [](ProblemBytes& p) { p.tricks = 14; }},
        {"a strain above 5", [](ProblemBytes& p) { p.strain = 6; }},
        {"an owner that is no seat", [](ProblemBytes& p) { p.owner[HEARTS][7] = 5; }},
        {"more rules than the table holds", [](ProblemBytes& p) {
             // The file stores the index of the last rule, so 31 rules are announced as 30.
             p.rules.assign(31, make_rule({{WEST, 1}}, 1));
         }},
        {"an auction cell of level 8", [](ProblemBytes& p) { p.auction[0][0][0] = 8; }},
        {"a pass of kind 4", [](ProblemBytes& p) { p.auction[0][0][1] = 4; }},
    };
    for (const Case& c : cases) {
        ProblemBytes p;
        c.spoil(p);
        EXPECT_EQ(read(p.bytes()), 0) << c.what;
        // -1 is the empty state of both tables; a refusal must not leave entries behind from the
        // parts read before the bad field.
        EXPECT_EQ(g_text_stop_table.last, -1) << c.what;
        EXPECT_EQ(g_defender_rules.last, -1) << c.what;
    }
}

TEST_F(ReaderTest, EveryCutOfTheDemoProblemIsRefusedAndTheWholeIsRead) {
    const std::string whole = demo_problem();
    // Guards the loop below: with a missing demo file there would be no cuts to try and the loop
    // would pass without testing anything.
    ASSERT_GT(whole.size(), 400u);
    // Each proper prefix is tried, from no bytes to all but the last, so a cut inside any section
    // must be noticed. The checks are fatal to stop at the first bad length instead of reporting
    // hundreds.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        ASSERT_EQ(read(whole.substr(0, n)), 0) << n;
        ASSERT_FALSE(g_defenders.root) << n;
        ASSERT_EQ(g_text_stop_table.last, -1) << n;
    }
    ASSERT_EQ(read(whole), 1);
    EXPECT_EQ(g_defender_rules.last, 4);
    ASSERT_TRUE(g_defenders.root);
    EXPECT_EQ(g_defenders.root->rank, 13);
    // Follows the first line down from the opening lead: the root is West's card, its child the
    // second play and the grandchild the third, a Free node with discard lists.
    const PlayTreeNode* east = g_defenders.root->child(0)->child(0);
    ASSERT_TRUE(east);
    EXPECT_EQ(east->kind, NODE_FREE);
    EXPECT_EQ(east->pitch_lists[0][1], card_code(DIAMONDS, 4));
}

// The file lists nodes in depth-first order without naming parents; the reader finds the parent
// from the play number. last_child is the index of the last child, so 1 means two children and -1
// none.
TEST_F(ReaderTest, NodesHangUnderTheLatestNodeOfThePreviousPlayNumber) {
    ProblemBytes p;
    p.add_node(2, HEARTS, 1, WEST, 0, 1, 0);  // root
    p.add_node(2, DIAMONDS, 0, NORTH, 0, 2, 0);
    p.add_node(2, CLUBS, -1, EAST, 0, 3, 0);
    p.add_node(3, DIAMONDS, -1, NORTH, 1, 2, 0);  // the root's second child, found by walking up
    ASSERT_EQ(read(p.bytes()), 1);
    const PlayTreeNode* root = g_defenders.root.get();
    ASSERT_EQ(root->last_child, 1);
    EXPECT_EQ(root->child(0)->rank, 2);
    EXPECT_EQ(root->child(0)->child(0)->suit, CLUBS);
    EXPECT_EQ(root->child(1)->rank, 3);
    EXPECT_EQ(root->child(1)->parent, root);
    EXPECT_EQ(root->child(1)->sibling_index, 1);
}

TEST_F(ReaderTest, OrphansCrowdsAndSecondRootsAreRefused) {
    struct Case {
        const char* what;
        void (*build)(ProblemBytes&);
    };
    // Each builder breaks one rule of the tree: a play number skipped, a first node that is not
    // play 1, two roots, a sibling index 1 with no 0 before it, too many children, and a kind or
    // rank out of range.
    const Case cases[] = {
        {"a node with no node of the play before", [](ProblemBytes& p) {
             p.add_node(2, HEARTS, 0, WEST, 0, 1, 0);
             p.add_node(2, CLUBS, -1, EAST, 0, 3, 0);
         }},
        {"a first node that is no opening lead", [](ProblemBytes& p) { p.add_node(2, CLUBS, -1, EAST, 0, 2, 0); }},
        {"a second root", [](ProblemBytes& p) {
             p.add_node(2, HEARTS, -1, WEST, 0, 1, 0);
             p.add_node(3, HEARTS, -1, WEST, 0, 1, 0);
         }},
        {"a child out of its order", [](ProblemBytes& p) {
             p.add_node(2, HEARTS, 0, WEST, 0, 1, 0);
             p.add_node(2, DIAMONDS, -1, NORTH, 1, 2, 0);
         }},
        {"a seventh child", [](ProblemBytes& p) {
             p.add_node(2, HEARTS, 6, WEST, 0, 1, 0);
             for (int i = 0; i < 7; ++i) p.add_node(2 + i, DIAMONDS, -1, NORTH, i, 2, 0);
         }},
        {"a node of kind 3", [](ProblemBytes& p) { p.add_node(2, HEARTS, -1, WEST, 0, 1, 3); }},
        {"a card of rank 15", [](ProblemBytes& p) { p.add_node(15, HEARTS, -1, WEST, 0, 1, 0); }},
    };
    for (const Case& c : cases) {
        ProblemBytes p;
        c.build(p);
        EXPECT_EQ(read(p.bytes()), 0) << c.what;
        EXPECT_FALSE(g_defenders.root) << c.what;
    }
    // Six children, with last_child 5, is the largest accepted family; this marks the limit that
    // the seventh child above crosses.
    ProblemBytes six;
    six.add_node(2, HEARTS, 5, WEST, 0, 1, 0);
    for (int i = 0; i < 6; ++i) six.add_node(2 + i, DIAMONDS, -1, NORTH, i, 2, 0);
    EXPECT_EQ(read(six.bytes()), 1);
    EXPECT_EQ(g_defenders.root->last_child, 5);
}

TEST_F(ReaderTest, AWestCardRepeatingTheFirstBecomesTheParentsFirst) {
    ProblemBytes p;
    p.add_node(2, HEARTS, 0, WEST, 0, 1, 0);
    p.add_node(2, DIAMONDS, -1, NORTH, 0, 2, 0);
    // The hands were filled in by add_node as hearts two to ace in order, so the slots can be
    // edited directly; slot 0 holds the two and slot 12 the ace.
    std::swap(p.nodes[0].west[0], p.nodes[0].west[12]);  // the root lists the ace first
    // The child lists the nine first and again in the place of the seven, which moves to the nine's.
    p.nodes[1].west[0] = card_code(HEARTS, 9);
    p.nodes[1].west[5] = card_code(HEARTS, 9);  // repeats the first
    p.nodes[1].west[7] = card_code(HEARTS, 7);
    p.nodes[1].west[12] = card_code(HEARTS, 2);
    // The child now names the nine in slots 0 and 5 and no ace. The reader keeps the nine in slot
    // 5 and puts the parent's first card, the ace, in slot 0, which makes thirteen different cards
    // again.
    ASSERT_EQ(read(p.bytes()), 1);
    const PlayTreeNode* n = g_defenders.root->child(0);
    EXPECT_EQ(n->west_hand[0], card_code(HEARTS, 14));
    EXPECT_EQ(n->west_hand[5], card_code(HEARTS, 9));
}

TEST_F(ReaderTest, FreeNodesCarryDiscardListsAndRulesAreRead) {
    ProblemBytes p;
    // Entries are checked from slot 1 on, not slot 0. The first list of the pair is West's and the
    // second East's.
    std::vector<int> west_list(14, 0), east_list(14, 0);
    // Adding 100 to a card code flags the card as highlighted, and the reader must keep the flag
    // in the stored value.
    west_list[1] = card_code(HEARTS, 3) + 100;  // highlighted
    east_list[1] = card_code(CLUBS, 2);
    p.add_node(2, HEARTS, 0, WEST, 0, 1, 0);
    p.add_node(2, DIAMONDS, -1, NORTH, 0, 2, 2, {west_list, east_list});
    p.rules.push_back(make_rule({{WEST, 1}}, card_code(HEARTS, 15)));
    p.rules.push_back(make_rule({{EAST, 2, CLUBS, 14}, {0, 9, 5}}, 1));
    ASSERT_EQ(read(p.bytes()), 1);
    const PlayTreeNode* free_node = g_defenders.root->child(0);
    EXPECT_EQ(free_node->pitch_lists[0][1], card_code(HEARTS, 3) + 100);
    EXPECT_EQ(free_node->pitch_lists[1][1], card_code(CLUBS, 2));
    ASSERT_EQ(g_defender_rules.last, 1);
    EXPECT_EQ(g_defender_rules.rule[0].value[36], card_code(HEARTS, 15));
    // The first value is the number of conditions less one, so two conditions give 1. The next is
    // the seat plus 200, so East, seat 4, gives 204. Value 36 is the action, and 37 to 49 are
    // bound cards, where 200 means none.
    EXPECT_EQ(g_defender_rules.rule[1].value[0], 1);
    EXPECT_EQ(g_defender_rules.rule[1].value[1], 204);
    EXPECT_EQ(g_defender_rules.rule[1].value[49], 200);

    p.rules.clear();
    p.explicit_last_rule = true;
    // Written as given, -5 becomes the byte 25. The reader turns it into -1, the one value the
    // rest of the test expects for an empty table, and the two rules of the first read must be
    // gone.
    p.last_rule = -5;  // any negative index: no rules
    ASSERT_EQ(read(p.bytes()), 1);
    EXPECT_EQ(g_defender_rules.last, -1);
}

TEST_F(ReaderTest, AnEmptyTextIsOneStopAndThreeBytes) {
    ProblemBytes p;
    ASSERT_EQ(read(p.bytes()), 1);
    // Even with no text the buffer gets its opening return and tab and a closing return, followed
    // by a terminator that the length does not count.
    EXPECT_EQ(text(), std::string("\r\t\r"));
    EXPECT_EQ(g_document_text()[3], '\0');
    EXPECT_EQ(g_text_stop_table.last, 0);
    EXPECT_EQ(stop(0).text_offset, 0);
    EXPECT_EQ(stop(0).hand_display[0], 3);
    EXPECT_EQ(stop(0).owners[SPADES - 1][0], SOUTH);
}

TEST_F(ReaderTest, TwoCardTokensMakeTwoStopsEachMarkingItsCard) {
    ProblemBytes p;
    p.text = text_values("Play {S}A{H}K now");
    // The terminating 0 is appended here, after the converted characters; the reader stops at it
    // and goes on to the auction.
    p.text.push_back(0);
    ASSERT_EQ(read(p.bytes()), 1);
    ASSERT_EQ(g_text_stop_table.last, 2);
    // Card marks belong to one stop and do not carry over: the second stop marks the heart king
    // but no longer the spade ace, and the opening stop marks neither.
    EXPECT_EQ(mark(stop(1), SPADES, 14), 1);
    EXPECT_EQ(mark(stop(1), HEARTS, 13), 0);
    EXPECT_EQ(mark(stop(2), HEARTS, 13), 1);
    EXPECT_EQ(mark(stop(2), SPADES, 14), 0);
    EXPECT_EQ(mark(stop(0), SPADES, 14), 0);
    // The literal is split after \x06 because A is a hex digit and would otherwise be taken into
    // the escape. The opening bytes and "Play " fill positions 0 to 6, the symbol is at 7, so the
    // ace stop starts at 8 and the king stop at 10.
    EXPECT_EQ(text(), std::string("\r\tPlay \x06" "A\x03" "K now\r"));
    // Each stop starts at its card's place in the text.
    EXPECT_EQ(text()[static_cast<std::size_t>(stop(1).text_offset)], 'A');
    EXPECT_EQ(text()[static_cast<std::size_t>(stop(2).text_offset)], 'K');
}

TEST_F(ReaderTest, CardTokensUseTheLanguagesRankLettersAndOneForTheTen) {
    g_language = LANG_GERMAN;  // German kings are K, queens D, tens Z
    ProblemBytes p;
    p.text = text_values("{S}D {C}1 {H}Q");
    p.text.push_back(0);
    ASSERT_EQ(read(p.bytes()), 1);
    // The Q token still gets its stop, so there are three after the opening one, but it marks no
    // card.
    ASSERT_EQ(g_text_stop_table.last, 3);
    EXPECT_EQ(mark(stop(1), SPADES, 12), 1);
    EXPECT_EQ(mark(stop(2), CLUBS, 10), 1);
    // Every heart is checked, because a misread letter could mark some other rank than the queen.
    for (int rank = 2; rank <= 14; ++rank) EXPECT_EQ(mark(stop(3), HEARTS, rank), 0) << "Q is no German rank";
}

TEST_F(ReaderTest, AHighlightBeforeAWordIsDoubledAndMarksTheSuit) {
    ProblemBytes p;
    p.text = text_values("See ");
    // 20: seat byte and suit byte (value+90 of the raw byte, so +60 here) and one ignored byte.
    for (int v : {20, 2 + 60, 1 + 60, 0}) p.text.push_back(v);
    for (int v : text_values("spades.")) p.text.push_back(v);
    p.text.push_back(0);
    ASSERT_EQ(read(p.bytes()), 1);
    // The blank before the highlight disappears and code 20 is stored twice, while its seat, suit
    // and ignored bytes are taken out of the text.
    EXPECT_EQ(text(), std::string("\r\tSee\x14\x14spades.\r"));
    ASSERT_EQ(g_text_stop_table.last, 1);
    EXPECT_EQ(stop(1).suit_marks[WEST - 1][SPADES - 1], 1);
    EXPECT_EQ(stop(1).suit_marks[EAST - 1][SPADES - 1], 0);

    ProblemBytes side;
    // Seat value 6 stands for a pair: both West and East get the mark, South does not.
    side.text = {20, 6 + 60, 3 + 60, 0, 'x', 0};  // East-West, diamonds
    ASSERT_EQ(read(side.bytes()), 1);
    EXPECT_EQ(stop(1).suit_marks[WEST - 1][DIAMONDS - 1], 1);
    EXPECT_EQ(stop(1).suit_marks[EAST - 1][DIAMONDS - 1], 1);
    EXPECT_EQ(stop(1).suit_marks[SOUTH - 1][DIAMONDS - 1], 0);
}

TEST_F(ReaderTest, LineBreaksSpacesAndDiagramCodesAreTidied) {
    ProblemBytes p;
    p.text = text_values("a  b ");
    p.text.push_back(16);
    for (int v : text_values(" c")) p.text.push_back(v);
    p.text.push_back(0);
    ASSERT_EQ(read(p.bytes()), 1);
    // The double blank shrinks to one, code 16 becomes a return and a tab, and the blanks on
    // either side of it are dropped.
    EXPECT_EQ(text(), std::string("\r\ta b\r\tc\r"));
}

TEST_F(ReaderTest, WestHandRemovedAndRestoredCardsGoToTheirStops) {
    ProblemBytes p;
    // West holds the hearts, East the clubs. Code 1 gives West three clubs (from East) back.
    std::vector<int> t = text_values("Now");
    t.push_back(1);
    for (int r : {2, 3, 4}) t.push_back(card_code(CLUBS, r));
    // The hand always takes thirteen slots, so the three clubs are filled up with ten empty ones;
    // fewer would make the reader take the following text as cards.
    for (int i = 0; i < 10; ++i) t.push_back(200);  // empty slots
    t.push_back(0);                                  // ignored
    for (int v : text_values(" x")) t.push_back(v);
    // Code 18 opens and closes a list of removed cards, and 19 does the same for restored ones.
    t.push_back(18);
    t.push_back(card_code(SPADES, 14));
    t.push_back(card_code(CLUBS, 2));
    t.push_back(18);
    for (int v : text_values("y")) t.push_back(v);
    t.push_back(19);
    t.push_back(card_code(SPADES, 14));
    t.push_back(19);
    t.push_back(0);
    p.text = t;
    ASSERT_EQ(read(p.bytes()), 1);
    ASSERT_EQ(g_text_stop_table.last, 3);
    const TextStop& west = stop(1);
    // The layouts build on each other from stop to stop, unlike the card marks. The two to four of
    // clubs now belong to West, and the five, index 3, stays with East.
    EXPECT_EQ(west.owners[CLUBS - 1][0], WEST);
    EXPECT_EQ(west.owners[CLUBS - 1][3], EAST);
    EXPECT_EQ(west.owners[HEARTS - 1][0], EAST) << "West's hearts went to East";
    EXPECT_EQ(west.changed_flag, 1);
    const TextStop& removed = stop(2);
    // A removed card keeps its owner with the sign turned, so it can be given back later. The club
    // two is negative West, not East, because the West hand before it had already moved it.
    EXPECT_EQ(removed.owners[SPADES - 1][12], -SOUTH);
    EXPECT_EQ(removed.owners[CLUBS - 1][0], -WEST);
    EXPECT_EQ(removed.removed_count, 2);
    EXPECT_EQ(removed.removed[1], card_code(CLUBS, 2));
    const TextStop& restored = stop(3);
    EXPECT_EQ(restored.owners[SPADES - 1][12], SOUTH);
    // Only the spade ace was restored, so the club two stays removed at this stop.
    EXPECT_EQ(restored.owners[CLUBS - 1][0], -WEST);
    EXPECT_EQ(restored.restored_count, 1);
    // The command bytes stay in the text; a space sets the word after a removal apart.
    EXPECT_EQ(text(), std::string("\r\tNow\x01 x\x12 y\x13\r"));
}

TEST_F(ReaderTest, RemovalDirectlyAfterAWestHandJoinsItsStop) {
    ProblemBytes p;
    std::vector<int> t = text_values("a");
    t.push_back(1);
    // Thirteen empty slots give a West hand that names no card.
    for (int i = 0; i < 13; ++i) t.push_back(200);
    t.push_back(0);
    t.push_back(18);
    t.push_back(card_code(DIAMONDS, 5));
    t.push_back(18);
    t.push_back(0);
    p.text = t;
    ASSERT_EQ(read(p.bytes()), 1);
    // With no text between the two commands, the removal adds its change to the stop the West hand
    // made. Code 18 leaves no byte of its own in the text either.
    ASSERT_EQ(g_text_stop_table.last, 1);
    EXPECT_EQ(stop(1).owners[DIAMONDS - 1][3], -NORTH);
    EXPECT_EQ(text(), std::string("\r\ta\x01\r"));
}

TEST_F(ReaderTest, AReducedDiagramReplacesTheLayoutUntilTheNextWestHand) {
    ProblemBytes p;
    std::vector<int> t = {13};
    // Four seats of eight slots each; a seat's first slot gets the ace of the suit with its own
    // number, and 127 marks the other seven as empty.
    for (int seat = 1; seat <= 4; ++seat)
        for (int slot = 0; slot < 8; ++slot) t.push_back(slot == 0 ? card_code(seat, 14) : 127);
    t.push_back(5);  // anything up to the closing 13
    t.push_back(13);
    t.push_back('z');
    // A West hand follows the diagram, which is what must bring the full deal back.
    t.push_back(1);
    for (int i = 0; i < 13; ++i) t.push_back(200);
    t.push_back(0);
    t.push_back(0);
    p.text = t;
    ASSERT_EQ(read(p.bytes()), 1);
    ASSERT_EQ(g_text_stop_table.last, 2);
    const TextStop& diagram = stop(1);
    EXPECT_EQ(diagram.owners[SPADES - 1][12], SOUTH);
    EXPECT_EQ(diagram.owners[HEARTS - 1][12], WEST);
    EXPECT_EQ(diagram.owners[SPADES - 1][11], 0) << "only the listed cards are shown";
    const TextStop& after = stop(2);
    EXPECT_EQ(after.owners[SPADES - 1][11], SOUTH) << "the deal saved by the diagram comes back";
    // The empty West hand applies to the restored deal, so West's hearts pass to East.
    EXPECT_EQ(after.owners[HEARTS - 1][0], EAST);
    EXPECT_EQ(text()[2], '\x0e') << "13 is stored as 14";
}

TEST_F(ReaderTest, AnInsufficientBidBecomesAPassAndEndsTheAuction) {
    ProblemBytes p;
    // North deals: 1S, pass, 2H, then 1NT (lower), then more calls that must not be read.
    p.auction[0][1][0] = 1, p.auction[0][1][1] = 1;
    p.auction[0][2][1] = 1;
    p.auction[0][3][0] = 2, p.auction[0][3][1] = 2;
    p.auction[1][0][0] = 1, p.auction[1][0][1] = 5;
    // This bid would be legal by itself; it shows that reading really stops at the bad bid before
    // it.
    p.auction[1][1][0] = 4, p.auction[1][1][1] = 2;
    ASSERT_EQ(read(p.bytes()), 1);
    EXPECT_EQ(g_contract.dealer, NORTH);
    EXPECT_EQ(g_auction.dealer_column, 2);
    // The one notrump stood at round 1, column 0 of the file, which is cell [2][1] here. Level 0
    // with kind 1 is a pass.
    EXPECT_EQ(g_auction.grid.cell[2][1].level, 0);
    EXPECT_EQ(g_auction.grid.cell[2][1].kind, 1) << "the lower bid is a pass";
    EXPECT_EQ(g_auction.grid.cell[2][2].level, 0);
    EXPECT_EQ(g_auction.grid.cell[2][2].kind, 0) << "nothing after it";
    // Just the calls before the bad one are listed: one spade, pass, two hearts. The last bid
    // therefore stays two of strain 2.
    EXPECT_EQ(g_call_list.count, 3);
    EXPECT_EQ(g_auction.rows_in_use, 2);
    EXPECT_EQ(g_auction.last_bid_level, 2);
    EXPECT_EQ(g_auction.last_bid_strain, 2);
}

TEST_F(ReaderTest, NotrumpKindsAndDoublingAreKeptAsStored) {
    ProblemBytes p;
    p.auction[0][3][0] = 1, p.auction[0][3][1] = 5;  // South 1NT (raw 35)
    // With level 0 the kind tells the call: 1 is a pass, 2 a double and 3 a redouble.
    p.auction[1][0][1] = 2;                          // West doubles
    p.auction[1][1][0] = 2, p.auction[1][1][1] = 0;  // North 2NT (raw 30)
    p.auction[1][2][1] = 2;                          // East doubles
    p.auction[1][3][1] = 3;                          // South redoubles
    ASSERT_EQ(read(p.bytes()), 1);
    EXPECT_EQ(g_contract.dealer, SOUTH);
    // Notrump may be stored as strain 5 or 0, and the reader keeps whichever it finds instead of
    // making them equal.
    EXPECT_EQ(g_auction.last_bid_strain, 0);
    EXPECT_EQ(g_contract.doubled, 4);
    EXPECT_EQ(contract.doubled, 4);
    EXPECT_EQ(g_call_list.count, 5);
    // A bid is listed as ten times its level plus its strain as stored: 1 and 5 give 15, 2 and 0
    // give 20. The list counts from 0, so the double sits between them at index 1.
    EXPECT_EQ(g_call_list.calls[0], 15);
    EXPECT_EQ(g_call_list.calls[2], 20);
    EXPECT_EQ(g_auction.row, -1) << "the auction is complete as read";
}

TEST_F(ReaderTest, TheWriterWritesWhatTheReaderReads) {
    ASSERT_EQ(read(demo_problem()), 1);
    const std::string written = problem_file_bytes("DRAW");
    int owners[5][15];
    // The owners are copied because the next read overwrites the global deal they are compared
    // with.
    std::memcpy(owners, g_deal.card_owner, sizeof owners);
    const int rules = g_defender_rules.last;
    ASSERT_EQ(read(written), 1);
    EXPECT_EQ(std::memcmp(owners, g_deal.card_owner, sizeof owners), 0);
    EXPECT_EQ(g_defender_rules.last, rules);
    EXPECT_EQ(g_contract.tricks_needed, 10);
    EXPECT_EQ(g_call_list.count, 8);
    EXPECT_EQ(text(), std::string("\r\t\r")) << "the writer leaves the text empty";
    const PlayTreeNode* east = g_defenders.root->child(0)->child(0);
    ASSERT_TRUE(east);
    EXPECT_EQ(east->pitch_lists[1][1], card_code(DIAMONDS, 2));
    // Writing again from the state just read must give the same bytes, so a second round trip
    // loses nothing.
    EXPECT_EQ(problem_file_bytes("DRAW"), written);
}

class DealFileTest : public ReaderTest {
protected:
    // Leaves out the report argument, which read_deal_file takes as optional; the damage test
    // below passes one.
    int read_deal(const std::string& bytes) {
        return read_deal_file(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
};

TEST_F(DealFileTest, OwnersFollowTheMarkerFromTheAceDown) {
    std::string owners;
    // A deal file lists each suit from the ace down to the two, the reverse of the problem file,
    // and has no slot for rank 15. The two swapped aces would land on the twos if the order were
    // read the wrong way round.
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 14; rank >= 2; --rank)
            owners.push_back(static_cast<char>(rank == 14 && suit == SPADES     ? NORTH
                                               : rank == 14 && suit == DIAMONDS ? SOUTH
                                                                                : suit));
    // Bytes before the marker 128 are skipped, and so are the two right after it; the 52 owners
    // come next.
    ASSERT_EQ(read_deal("header\x80xy" + owners + "abc"), 1);
    EXPECT_EQ(g_deal.card_owner[SPADES][14], NORTH);
    EXPECT_EQ(g_deal.card_owner[SPADES][13], SOUTH);
    EXPECT_EQ(g_deal.card_owner[HEARTS][13], WEST);
    EXPECT_EQ(g_deal.card_owner[DIAMONDS][14], SOUTH);
    EXPECT_EQ(g_deal.card_owner[CLUBS][2], EAST);
    EXPECT_EQ(g_deal.suit_length[NORTH][SPADES], 1);
    EXPECT_EQ(g_deal.suit_length[SOUTH][DIAMONDS], 1);
    EXPECT_EQ(g_deal.suit_length[EAST][CLUBS], 13);

    std::string plain;
    for (int suit = 1; suit <= 4; ++suit) plain += std::string(13, static_cast<char>(suit));
    ASSERT_EQ(read_deal("\x80xy" + plain), 1) << "the three trailing bytes may be missing";
    EXPECT_EQ(g_deal.suit_length[SOUTH][SPADES], 13);
    EXPECT_EQ(g_deal.suit_length[EAST][CLUBS], 13);
}

// A deal that cannot be played out is refused: every card dealt once, thirteen to each seat.
TEST_F(ReaderTest, DealsAndWestHandsThatDoNotPlayOutAreRefused) {
    struct Case {
        const char* what;
        void (*spoil)(ProblemBytes&);
    };
    const Case cases[] = {
        {"South 14 cards, East 12", [](ProblemBytes& p) { p.owner[CLUBS][2] = SOUTH; }},
        {"a card dealt to nobody", [](ProblemBytes& p) { p.owner[HEARTS][9] = 0; }},
        {"no card dealt", [](ProblemBytes& p) {
             for (int suit = 1; suit <= 4; ++suit)
                 for (int rank = 2; rank <= 14; ++rank) p.owner[suit][rank] = 0;
         }},
        {"a root listing the spades, which South holds", [](ProblemBytes& p) {
             // The default deal gives West all the hearts, so a node added here starts with a
             // valid hand and each case spoils just that.
             p.add_node(2, HEARTS, -1, WEST, 0, 1, 0);
             for (int rank = 2; rank <= 14; ++rank) p.nodes[0].west[rank - 2] = card_code(SPADES, rank);
         }},
        {"a West hand naming one card twice", [](ProblemBytes& p) {
             p.add_node(2, HEARTS, -1, WEST, 0, 1, 0);
             // Copying slot 4 over slot 3 leaves thirteen entries but twelve different cards.
             p.nodes[0].west[3] = p.nodes[0].west[4];
         }},
        {"a West hand of twelve cards", [](ProblemBytes& p) {
             p.add_node(2, HEARTS, -1, WEST, 0, 1, 0);
             // One empty slot makes an incomplete hand; a hand with every slot empty is accepted
             // further down.
             p.nodes[0].west[12] = 200;
         }},
        {"a later node's West hand with a card of North's", [](ProblemBytes& p) {
             p.add_node(2, HEARTS, 0, WEST, 0, 1, 0);
             p.add_node(2, DIAMONDS, -1, NORTH, 0, 2, 0);
             // Later nodes are checked as well as the root: the diamond ace is North's, and West
             // may not take a card from North or South.
             p.nodes[1].west[12] = card_code(DIAMONDS, 14);
         }},
    };
    for (const Case& c : cases) {
        ProblemBytes p;
        c.spoil(p);
        EXPECT_EQ(read(p.bytes()), 0) << c.what;
        EXPECT_FALSE(g_defenders.root) << c.what;
        EXPECT_EQ(g_text_stop_table.last, -1) << c.what;
    }
    // West may hold the defenders' cards in any mix, and a West hand may name nothing.
    ProblemBytes mixed;
    mixed.add_node(2, HEARTS, 0, WEST, 0, 1, 0);
    mixed.add_node(2, DIAMONDS, -1, NORTH, 0, 2, 0);
    // The root names no card at all, and the child swaps the heart ace for East's club ace. Both
    // pass, since the two defenders' cards may be divided between them in any way.
    mixed.nodes[0].west.assign(13, 200);
    mixed.nodes[1].west[12] = card_code(CLUBS, 14);
    EXPECT_EQ(read(mixed.bytes()), 1);
}

// A deal file is refused only when its cards cannot be read: no byte 128, fewer than 52 owner
// bytes, or an owner that is no seat. The report says which, and the deal is left empty.
TEST_F(DealFileTest, DamagedDealFilesAreRefusedWithTheirFault) {
    std::string plain;
    for (int suit = 1; suit <= 4; ++suit) plain += std::string(13, static_cast<char>(suit));
    std::string owner_0 = plain;
    // Index 20 is the eighth heart from the top, the seven. Twenty owners are read before it,
    // which is the count the report must give.
    owner_0[20] = '\0';
    struct Case {
        const char* what;
        std::string body;
        DealFileFault fault;
        int cards_read;
    };
    const Case cases[] = {
        {"no marker", std::string(60, '\x01'), DEAL_FILE_NO_MARKER, 0},
        {"empty", "", DEAL_FILE_NO_MARKER, 0},
        {"the marker last", "ab\x80", DEAL_FILE_CUT_SHORT, 0},
        {"cut short", "\x80xy" + std::string(51, '\x01'), DEAL_FILE_CUT_SHORT, 51},
        {"an owner of 5", "\x80xy" + plain.substr(0, 51) + "\x05", DEAL_FILE_NO_SEAT, 51},
        {"a card owned by nobody", "\x80xy" + owner_0, DEAL_FILE_NO_SEAT, 20},
        {"no card owned", "\x80xy" + std::string(52, '\0'), DEAL_FILE_NO_SEAT, 0},
    };
    for (const Case& c : cases) {
        // A good deal is read first, so the final check can tell a refusal that clears the deal
        // from one that leaves the old cards in place.
        read_deal("\x80xy" + plain);
        DealFileReport report;
        EXPECT_EQ(read_deal_file(reinterpret_cast<const unsigned char*>(c.body.data()), c.body.size(), &report), 0)
            << c.what;
        EXPECT_EQ(report.fault, c.fault) << c.what;
        // Counts the owners accepted before the fault: 51 when the last is missing or bad, and 0
        // when the first names no seat.
        EXPECT_EQ(report.cards_read, c.cards_read) << c.what;
        EXPECT_EQ(g_deal.card_owner[SPADES][14], 0) << c.what;
    }
}

// The owners may give a seat any number of cards: all 52 to South is a deal.
TEST_F(DealFileTest, EveryOwnerOneGivesSouthEveryCard) {
    std::string south_14;
    for (int suit = 1; suit <= 4; ++suit) south_14 += std::string(13, static_cast<char>(suit));
    // The last owner byte is the club two. Moving it to South gives hands of 14 and 12 cards,
    // which a deal file may hold although the problem reader refuses the same deal.
    south_14[51] = '\x01';
    ASSERT_EQ(read_deal("\x80xy" + std::string(52, '\x01')), 1);
    for (int suit = SPADES; suit <= CLUBS; ++suit) {
        EXPECT_EQ(g_deal.suit_length[SOUTH][suit], 13);
        EXPECT_EQ(g_deal.card_owner[suit][2], SOUTH);
    }
    ASSERT_EQ(read_deal("\x80xy" + south_14), 1);
    EXPECT_EQ(g_deal.suit_length[SOUTH][CLUBS], 1);
    EXPECT_EQ(g_deal.suit_length[EAST][CLUBS], 12);
}

// The refusal names the file and the fault in the user's language.
TEST_F(DealFileTest, TheRefusalSaysWhatIsWrongInTheUsersLanguage) {
    struct Case {
        int language;
        DealFileReport report;
        const char* text;
    };
    // Texts are expected in code page bytes. The German literal is split after \xF6 because the f
    // that follows is a hex digit and would join the escape. Language 0 falls back to English, and
    // the count of cards appears in the cut-short text but not in the others.
    const Case cases[] = {
        {LANG_ENGLISH, {DEAL_FILE_NO_MARKER, 0}, "The deal file \"D.DLF\" cannot be opened: it has no byte 128 before its cards."},
        {LANG_ENGLISH, {DEAL_FILE_CUT_SHORT, 51}, "The deal file \"D.DLF\" cannot be opened: it is cut short (51 of its 52 cards)."},
        {LANG_ENGLISH, {DEAL_FILE_NO_SEAT, 3},
         "The deal file \"D.DLF\" cannot be opened: A card is given to no seat, so the hands do not hold 13 cards each."},
        {LANG_GERMAN, {DEAL_FILE_CUT_SHORT, 7}, "Die Blattdatei \"D.DLF\" kann nicht ge\xF6" "ffnet werden: sie ist abgeschnitten (7 von 52 Karten)."},
        {LANG_DUTCH, {DEAL_FILE_NO_MARKER, 0}, "Het spelbestand \"D.DLF\" kan niet worden geopend: de byte 128 v\xF3\xF3r de kaarten ontbreekt."},
        {0, {DEAL_FILE_NO_MARKER, 0}, "The deal file \"D.DLF\" cannot be opened: it has no byte 128 before its cards."},
    };
    for (const Case& c : cases) EXPECT_EQ(deal_file_fault_text(c.language, c.report, "D.DLF"), c.text) << c.language;
    // Every language has its own three texts.
    for (int language = 1; language <= LANGUAGE_COUNT; ++language) {
        // English is skipped because the loop compares against the English text; a language with a
        // missing translation would fall back to it and fail here.
        if (language == LANG_ENGLISH) continue;
        for (DealFileFault fault : {DEAL_FILE_NO_MARKER, DEAL_FILE_CUT_SHORT, DEAL_FILE_NO_SEAT})
            EXPECT_NE(deal_file_fault_text(language, {fault, 1}, "D"), deal_file_fault_text(LANG_ENGLISH, {fault, 1}, "D"))
                << language << " " << fault;
    }
}

}  // namespace
