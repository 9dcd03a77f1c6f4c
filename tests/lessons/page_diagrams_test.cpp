// Hand and auction diagrams laid out with fixed metrics: every byte of the page text font 10 pixels wide,
// the symbol font 15, the large table font 14 and its symbol font 20; line height 19, an 800-pixel page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lessons/page_diagrams.h"
#include "page_test_support.h"

namespace {

// The expected runs name their font through these, which is how a test tells a suit symbol from
// the text beside it.
const int T = FONT_PAGE_TEXT;
const int SY = FONT_PAGE_SYMBOL;
const int LG = FONT_TABLE_LARGE;
const int TS = FONT_TABLE_SYMBOL;
// Suit symbols are single bytes above 0x7F in the symbol fonts, so a test looks them up as strings
// of one character.
const char SPADE = '\xAA', HEART = '\xA9', DIAMOND = '\xA8', CLUB = '\xA7';

// Lays out one diagram at a time on a page with fixed letter widths, so that positions can be
// worked out by hand. A test sets p.in and the box members first, calls diagram(), then reads the
// result and the drawing operations in p.out. Settings last from one call to the next within a
// test, while the operations start afresh.
class Diagrams : public ::testing::Test {
protected:
    Diagrams() {
        set_fixed_page_font(p.fonts, LG, 14, 26);
        set_fixed_page_font(p.fonts, TS, 20, 31);
        set_fixed_page_font(p.fonts, FONT_TABLE_NAME, 12, 18);
    }
    // The diagram whose code starts the text, laid out at (x, y).
    PageDiagramResult diagram(const std::string& text, int x = 5, int y = 0, bool measuring = false) {
        // The layout input holds a bare pointer to the text, so the text is copied into the
        // fixture first. The operations and the result can then be looked at after the argument is
        // gone.
        p.text = text;
        p.in.text = p.text.data();
        p.in.text_length = static_cast<int>(p.text.size());
        p.out = PageDrawList{};
        PageDiagramRequest rq;
        // The second character picks the diagram: '@' for hands, '!' for an auction. Index 2 is
        // the first character after that code, so the text needs at least two characters.
        rq.kind = text[1];
        rq.index = 2;
        rq.x = x;
        rq.y = y;
        rq.line_spacing = 19;
        rq.measuring = measuring;
        rq.in_box = in_box;
        rq.box_drawing = box_drawing;
        rq.box_top = box_top;
        rq.back_colour = back;
        return lay_out_page_diagram(p.in, p.fonts, rq, measuring ? nullptr : &p.out);
    }
    // The first run with the text.
    TextRun run(const std::string& t) const {
        // Matches the whole text of a run and gives the first in drawing order, which matters
        // where several hands show the same rank. With no match it returns coordinates of -1, so a
        // comparison fails and prints "(none)".
        for (const TextRun& r : p.runs())
            if (r.text == t) return r;
        return TextRun{-1, -1, -1, {}, "(none)"};
    }
    int count(const std::string& t) const {
        int n = 0;
        for (const TextRun& r : p.runs()) n += r.text == t;
        return n;
    }
    std::vector<PageOp> fills() const { return p.ops_of(PageOpKind::Fill); }

    FixedPage p;
    bool in_box = false, box_drawing = false;
    int box_top = 0;
    platform::Color back{255, 255, 255};
};

TEST_F(Diagrams, AOneHandDiagramInSuitRows) {
    // u = 19; top = trunc(0.3 u) = 5; the symbols are raised u / 3 + 1 = 7; the ranks start u to the right.
    const PageDiagramResult r = diagram("^@SAKQ2HJ@ after");
    // The code from "^@" to the closing '@' is 10 characters long, so index 10 is the first
    // character of the text that follows. The empty diamond and club suits still take a row each
    // and show their symbols.
    EXPECT_EQ(r.index, 10);
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(r.x, 82) << "the spade row's end 72 and a blank";
    EXPECT_EQ(r.below_y, 5 + 4 * 19 + 1);
    EXPECT_EQ(p.runs(), (std::vector<TextRun>{{5, -2, SY, kBlack, std::string(1, SPADE)},
                                              {24, 5, T, kBlack, "A"},
                                              {36, 5, T, kBlack, "K"},
                                              {48, 5, T, kBlack, "Q"},
                                              {60, 5, T, kBlack, "2"},
                                              {5, 17, SY, kRed, std::string(1, HEART)},
                                              {24, 24, T, kBlack, "J"},
                                              {5, 36, SY, kRed, std::string(1, DIAMOND)},
                                              {5, 55, SY, kBlack, std::string(1, CLUB)}}));
}

TEST_F(Diagrams, SmallCardsTheTenAndLowerCaseLetters) {
    diagram("^@sak10xx hqt@");
    EXPECT_EQ(count("x"), 2);
    // A and K take 12 pixels each, a 10-pixel letter and a gap of 2. The first x stands directly
    // after them at 48, so the '1' and '0' took no room.
    EXPECT_EQ(run("x").x, 24 + 12 + 12);
    EXPECT_EQ(run("10").y, 24) << "'1' and '0' name nothing: the ten is T";
    EXPECT_EQ(run("10").x, 36);
}

TEST_F(Diagrams, TheTextGoesOnRightOfTheDiagramAndBelowIt) {
    p.lay_out_text("^@SAKQ2@ right\r\nbelow");
    // The diagram ends at 82 and the blank adds 10. The line below starts at 82 as well, but that
    // is the diagram's lower end: 5 + 4 x 19 + 1.
    EXPECT_EQ(run("right").x, 92);  // "^@" drops the word before; the blank after '@' is a word of its own
    EXPECT_EQ(run("right").y, 0);
    EXPECT_EQ(run("below").y, 82);
    EXPECT_EQ(run("below").x, 5);
}

TEST_F(Diagrams, AFullDealPlacesTheFourHandsAndWritesDealerAndVulnerability) {
    // South thirteen spades, West thirteen hearts, North thirteen diamonds: East holds the clubs.
    const PageDiagramResult r = diagram("^@SAKQJT98765432,HAKQJT98765432,DAKQJT98765432@");
    EXPECT_EQ(run("S Deals"), (TextRun{5, 7, T, kBlack, "S Deals"}));
    EXPECT_EQ(run("None Vul"), (TextRun{5, 26, T, kBlack, "None Vul"}));
    // West at (5, top + 3u); its heart row ends at 190, so South starts a blank beyond it and a blank more.
    EXPECT_EQ(run(std::string(1, HEART)).x, 5);
    const std::vector<TextRun> runs = p.runs();
    // Each of the four hands has an ace, so the ace is looked for by its row: West's hearts one
    // row below 62, North's diamonds two rows below 5.
    auto ace_at_y = [&](int y) {
        for (const TextRun& t : runs)
            if (t.text == "A" && t.y == y) return t.x;
        return -1;
    };
    EXPECT_EQ(ace_at_y(62 + 19), 24) << "West's hearts";
    EXPECT_EQ(ace_at_y(43), 239) << "North's diamonds, above South";
    // South's spade row and East's club row share y 119, as 5 + 6 x 19 = 62 + 3 x 19. The two aces
    // are told apart by drawing order, South before East.
    int south_x = -1, east_x = -1;
    for (const TextRun& t : runs)
        if (t.text == "A" && t.y == 119) (south_x < 0 ? south_x : east_x) = t.x;
    EXPECT_EQ(south_x, 229) << "South's spades";
    EXPECT_EQ(east_x, 444) << "East's clubs, the cards no other hand holds";
    // East starts at 425, its ranks at 444. Twelve single letters of 12 and a ten of 22 end the
    // row at 610, and a blank of 10 makes 620.
    EXPECT_EQ(r.x, 620);
    EXPECT_EQ(r.below_y, 5 + 4 * 19 + 6 * 19 + 1);
}

TEST_F(Diagrams, TheFourthHandWrittenEmptyStillShowsTheRemainingCards) {
    diagram("^@SAKQJT98765432,HAKQJT98765432,DAKQJT98765432,@");
    // The comma opens a fourth hand that names no card. Four aces show that East still gets the
    // thirteen cards left over, as when the hand is not written at all.
    EXPECT_EQ(count("A"), 4);
    EXPECT_EQ(count("S Deals"), 1);
}

TEST_F(Diagrams, DealerAndVulnerabilityFollowTheRecords) {
    const std::string deal = "^@SAKQJT98765432,HAKQJT98765432,DAKQJT98765432@";
    // Seats count from South as 1 through West, North and East, so 3 is North.
    p.in.diagram.dealer_seat = 3;
    p.in.diagram.ns_vulnerable = 1;
    p.in.diagram.ew_vulnerable = 1;
    diagram(deal);
    EXPECT_EQ(run("N Deals").y, 7);
    EXPECT_EQ(run("Both Vul").y, 26);
    // SD without argument: no dealer line, the vulnerability line moves up.
    p.in.diagram.dealer_line = 0;
    diagram(deal);
    EXPECT_EQ(count("N Deals"), 0);
    EXPECT_EQ(run("Both Vul").y, 7);
    // SV without argument: no vulnerability line either.
    p.in.diagram.no_vulnerability = 1;
    diagram(deal);
    EXPECT_EQ(count("Both Vul"), 0);
    // Dutch words.
    p.in.diagram = DiagramInputs{};
    p.in.diagram.language = 2;
    p.in.diagram.seat_names[1] = "Zuid";
    p.in.diagram.ew_vulnerable = 1;
    diagram(deal);
    EXPECT_EQ(count("Gever Z"), 1);
    EXPECT_EQ(count("OW Kwetsbaar"), 1);
}

TEST_F(Diagrams, ThreeHandsWithoutThirteenCardsEachLeaveEastOut) {
    // With six cards named, 46 are left, so they cannot be taken as East's hand. The dealer line,
    // which belongs to a full deal, is missing too.
    diagram("^@SAK,SQJ,ST9@");
    EXPECT_EQ(count("S Deals"), 0);
    // West (5, 62), South right of it (a + b = 5 + 19 + 24 + 10 + 10 = 68), North a blank right of South.
    EXPECT_EQ(run("Q").x, 24);
    EXPECT_EQ(run("Q").y, 62);
    EXPECT_EQ(run("A").x, 68 + 19);
    EXPECT_EQ(run("A").y, 119);
    EXPECT_EQ(run("10").y, 5);
    EXPECT_EQ(run("10").x, 78 + 19);
}

TEST_F(Diagrams, WithoutSouthNorthStandsAboveBetweenWestAndEast) {
    const PageDiagramResult r = diagram("^@,SQ,SK,SA@");
    EXPECT_EQ(run("Q").x, 24);                 // West at the left, a row of u lower
    EXPECT_EQ(run("K").y, 5);                  // North at the top ...
    // West's row ends at 5 + 19 + 12 = 36 and two blanks lead to 56, where South would start. One
    // more blank puts North at 66 and its ranks at 85.
    EXPECT_EQ(run("K").x, 5 + 19 + 12 + 10 + 10 + 10 + 19);  // ... where South would stand, a blank further
    EXPECT_EQ(run("A").y, 62);                 // East beside West
    EXPECT_GT(run("A").x, run("K").x);
    EXPECT_EQ(r.below_y, 5 + 4 * 19 + 3 * 19 + 1);
}

TEST_F(Diagrams, WestAndEastAloneKeepTheTextOffThem) {
    const PageDiagramResult r = diagram("^@,SQ,,SA@");
    EXPECT_EQ(run("Q").y, 62);
    EXPECT_EQ(run("A").y, 62);
    EXPECT_EQ(r.below_y, 62 + 4 * 19 + 1) << "the hands reach below where a diagram of one hand ends";
    // In a single-deal record they stand side by side at the top.
    p.in.lin_document = 1;
    const PageDiagramResult s = diagram("^@,SQ,,SA@");
    EXPECT_EQ(run("Q").y, 5);
    EXPECT_EQ(run("A").y, 5);
    // West's spade row ends at 36, a blank puts East at 46, and the ranks follow 19 further on at
    // 65.
    EXPECT_EQ(run("A").x, 5 + 19 + 12 + 10 + 19);
    EXPECT_EQ(s.below_y, 5 + 4 * 19 + 1);
}

TEST_F(Diagrams, TwoHandsOneBelowTheOther) {
    const PageDiagramResult r = diagram("^@SA,SK@");
    EXPECT_EQ(run("A").y, 5);
    // The second hand starts five rows down: the four suits of the first and an empty row.
    EXPECT_EQ(run("K").y, 5 + 5 * 19);
    EXPECT_EQ(run("K").x, 24);
    EXPECT_EQ(r.below_y, 5 + 9 * 19 + 1);
}

TEST_F(Diagrams, ACardNamedTwiceBelongsToTheLastHand) {
    // A card has one owner, so the later hand takes the ace from the first, which keeps its king.
    diagram("^@SAK,SA@");
    EXPECT_EQ(count("A"), 1);
    EXPECT_EQ(run("A").y, 5 + 5 * 19);
}

TEST_F(Diagrams, AFifthHandIsPassedOverAndAMissingCloseStopsAtTheEnd) {
    diagram("^@SA,SK,SQ,SJ,ST@");
    EXPECT_EQ(count("10"), 0);
    const PageDiagramResult r = diagram("^@SAKQ");
    // Without a closing '@' the index stops at 6, the length of the text, and the cards read so
    // far are still drawn.
    EXPECT_EQ(r.index, 6);
    EXPECT_EQ(count("Q"), 1);
}

TEST_F(Diagrams, SwedishJackAndAce) {
    // The table is indexed by rank: T at 10, k at 11, D at 12, K at 13, E at 14. The 16 characters
    // copied include the terminator. The diagram code itself is still written with A, K, Q and J.
    std::copy_n(" 123456789TkDKE", 16, p.in.diagram.rank_letters);
    p.in.diagram.language = 9;
    diagram("^@SAKQJ@");
    EXPECT_EQ(count("E"), 1);
    EXPECT_EQ(count("kn"), 1);
    EXPECT_EQ(run("kn").x, 24 + 3 * 12) << "kn comes after E, K and D";
}

TEST_F(Diagrams, SuitMarksAndCardMarksFillBehindTheRanks) {
    p.in.colours.table_background = platform::Brush::solid(platform::rgb(200, 200, 255));
    p.in.colours.red[3] = 250, p.in.colours.green[3] = 240, p.in.colours.blue[3] = 100;
    // Suit marks and colours are indexed by seat and suit, card marks by suit and rank without a
    // seat.
    p.in.diagram.suit_mark[1][1] = 1;    // South's spades
    p.in.diagram.suit_colour[1][2] = 3;  // South's hearts in colour slot 3
    p.in.diagram.card_mark[1][14] = 1;   // the spade ace
    p.in.diagram.card_mark[2][13] = 1;   // the heart king
    back = platform::rgb(255, 255, 255);
    diagram("^@SAK2HKQ@");
    const std::vector<PageOp> f = fills();
    // A row's fill comes before the fills of its cards, so the ace's mark lies on top of the spade
    // mark instead of under it.
    ASSERT_EQ(f.size(), 4u);
    // The spade row: to its end, from 2 below its top to a row lower and 3 more.
    EXPECT_EQ(f[0].rect, (platform::Rect{5, 7, 60, 27}));
    EXPECT_EQ(f[0].color, back);
    // The marked ace within a marked suit stands out in the page's own ground.
    EXPECT_EQ(f[1].rect, (platform::Rect{23, 7, 36, 27}));
    EXPECT_EQ(f[1].color, platform::rgb(200, 200, 255));
    // The heart row starts at y 24, so its fill runs from 26 to 46. Two ranks of 12 after x 24 end
    // it at 48.
    EXPECT_EQ(f[2].rect, (platform::Rect{5, 26, 48, 46}));
    EXPECT_EQ(f[2].color, platform::rgb(250, 240, 100));
    // The heart king: its suit is not marked, so it takes the flow's background colour.
    EXPECT_EQ(f[3].color, back);
    // Inside a framed box the grounds swap.
    in_box = true;
    diagram("^@SAK2HKQ@");
    EXPECT_EQ(fills()[0].color, platform::rgb(200, 200, 255));
    EXPECT_EQ(fills()[1].color, back);
    EXPECT_EQ(fills()[3].color, platform::rgb(200, 200, 255));
}

TEST_F(Diagrams, NothingIsDrawnWhileMeasuring) {
    // The measuring call gets no draw list, yet it has to return the same extent as the drawing
    // call, or text laid out around the diagram would shift between the two.
    const PageDiagramResult measured = diagram("^@SAKQJT98765432,HAKQJT98765432,DAKQJT98765432@", 5, 0, true);
    EXPECT_TRUE(p.out.ops.empty());
    const PageDiagramResult drawn = diagram("^@SAKQJT98765432,HAKQJT98765432,DAKQJT98765432@");
    EXPECT_EQ(measured.x, drawn.x) << "measured as wide as drawn";
    EXPECT_EQ(measured.below_y, drawn.below_y);
}

TEST_F(Diagrams, CardPicturesOverlapInAlternatingColours) {
    p.in.diagram.card_mark[4][7] = 1;
    const PageDiagramResult r = diagram("^@PSAHKC7D3@");
    const std::vector<PageOp> cards = p.ops_of(PageOpKind::Card);
    ASSERT_EQ(cards.size(), 4u);
    // u = 96 / 3 = 32, top = trunc(9.6) = 9, cards 5 + 1 lower; spades, hearts, clubs, diamonds; 12-pixel steps.
    const int suits[4] = {1, 2, 4, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cards[i].rect, (platform::Rect{5 + 12 * i, 15, 5 + 12 * i + 71, 15 + 96})) << i;
        EXPECT_EQ(cards[i].card_suit, suits[i]) << i;
    }
    EXPECT_EQ(cards[2].card_look, CARD_SELECTED) << "the marked club seven";
    EXPECT_EQ(cards[0].card_look, CARD_NORMAL);
    // The fourth card starts three steps of 12 after x 5, is 71 wide and leaves a gap of 3, which
    // makes 115.
    EXPECT_EQ(r.x, 5 + 36 + 3 + 71);
    EXPECT_EQ(r.below_y, 9 + 5 + 96 + 1);
    // Without hearts the suits keep their order.
    diagram("^@PSAD3C7@");
    EXPECT_EQ(p.ops_of(PageOpKind::Card)[1].card_suit, 3);
}

TEST_F(Diagrams, PicturesOnlyWhenTheSettingIsOnForB) {
    p.in.diagram.pictures_of_cards = -1;
    diagram("^@BSA@");
    EXPECT_TRUE(p.ops_of(PageOpKind::Card).empty());
    EXPECT_EQ(count("A"), 1);
    p.in.diagram.pictures_of_cards = 1;
    diagram("^@BSA@");
    EXPECT_EQ(p.ops_of(PageOpKind::Card).size(), 1u);
}

TEST_F(Diagrams, DoubleSizePicturesAreStretchedInPlace) {
    const PageDiagramResult r = diagram("^@GSAK@");
    const std::vector<PageOp> s = p.ops_of(PageOpKind::Stretch);
    ASSERT_EQ(s.size(), 1u);
    // Two cards are 12 + 71 = 83 wide, and 3 more make 86. The area is drawn at normal size first,
    // then stretched from its own top left corner to 172 x 192.
    EXPECT_EQ(s[0].source, (platform::Rect{5, 15, 5 + 86, 15 + 96}));
    EXPECT_EQ(s[0].rect, (platform::Rect{5, 15, 5 + 172, 15 + 192}));
    EXPECT_EQ(r.x, 5 + 172);
    EXPECT_EQ(r.below_y, 2 * (9 + 5 + 96) - 9 + 1);
}

// ---- Auction diagrams: columns of 77 pixels, rows of 28 ----

TEST_F(Diagrams, ATextAuctionWithEmptyCellsABidAndAPass) {
    // Columns start with West and each '-' passes over one cell, so the spade bid falls to East
    // and the pass to South. Headings are centred: "West" is 4 x 14 = 56 wide, which puts it at 5
    // + 21 / 2 = 15.
    const PageDiagramResult r = diagram("^!--1SP@ after");
    EXPECT_EQ(run("West"), (TextRun{15, 0, LG, kBlack, "West"}));
    EXPECT_EQ(run("North").x, 85);
    EXPECT_EQ(run("East").x, 169);
    EXPECT_EQ(run("South").x, 239);
    // East's bid: digit and symbol centred together, the symbol a quarter row higher.
    EXPECT_EQ(run("1"), (TextRun{180, 28, LG, kBlack, "1"}));
    EXPECT_EQ(run(std::string(1, SPADE)), (TextRun{194, 21, TS, kBlack, std::string(1, SPADE)}));
    EXPECT_EQ(run("Pass"), (TextRun{246, 28, LG, kBlack, "Pass"}));
    EXPECT_EQ(r.x, 5 + 4 * 77);
    EXPECT_EQ(r.below_y, 2 * 28) << "the walk ended at the start of row 2, which does not count";
    EXPECT_EQ(r.index, 8);
}

TEST_F(Diagrams, AuctionWordsNotrumpCirclesAndQuestionMarks) {
    diagram("^!1N!2HX?R@");
    EXPECT_EQ(run("1NT").x, 5 + (77 - 42) / 2);
    const std::vector<PageOp> circles = p.ops_of(PageOpKind::RoundRect);
    ASSERT_EQ(circles.size(), 1u);
    // The '!' circles the call written after it: the frame lies in the second column, from 82 to
    // 159, around the heart bid and not around 1NT.
    EXPECT_EQ(circles[0].rect, (platform::Rect{82 + 2, 31, 82 + 77 - 4, 32 + 28 - 4}));
    EXPECT_EQ(circles[0].corner, 8);
    EXPECT_EQ(run(std::string(1, HEART)).colour, kRed);
    EXPECT_EQ(count("Dbl"), 1);
    EXPECT_EQ(count("?"), 1);
    EXPECT_EQ(run("Rdbl").y, 56) << "the fifth cell starts row 2";
}

TEST_F(Diagrams, ABidWithAnUnknownStrainLeavesItsCellEmpty) {
    diagram("^!1Z2S@");
    EXPECT_EQ(count("1"), 0);
    // The unreadable bid still uses up its cell, so the spade bid stands in the second column and
    // not in the first.
    EXPECT_EQ(run("2").x, 82 + 21);
}

TEST_F(Diagrams, AStrainNeverTakesTheClosingAt) {
    // If the '@' were read as the strain, the walk would run on into the text behind the diagram.
    // The index of 4 shows that it ended at the '@'.
    const PageDiagramResult r = diagram("^!1@ text");
    EXPECT_EQ(r.index, 4);
    EXPECT_EQ(count("1"), 0);
}

TEST_F(Diagrams, TwoColumnsForASeatAndItsPartner) {
    // The S in front picks the columns and is no call: South comes first, then its partner, and
    // the diagram is two columns wide.
    const PageDiagramResult r = diagram("^!S1N3N@");
    EXPECT_EQ(run("South").x, 5 + 3);
    EXPECT_EQ(run("North").x, 82 + 3);
    EXPECT_EQ(count("West"), 0);
    EXPECT_EQ(r.x, 5 + 2 * 77);
}

TEST_F(Diagrams, OpenerAndResponderColumnsAreAsWideAsResponder) {
    const PageDiagramResult r = diagram("^!O1S2S@");
    // V = width of "Responder" = 126; the English responder heading 5 pixels further left.
    EXPECT_EQ(run("Opener").x, 5 + 21);
    EXPECT_EQ(run("Responder").x, 5 + 126 - 5);
    // The second column starts at 5 + 126 = 131, and a suit bid 34 wide is centred (126 - 34) / 2
    // = 46 into it. The 5-pixel shift applies to the heading alone.
    EXPECT_EQ(run("2").x, 131 + 46);
    EXPECT_EQ(r.x, 5 + 2 * 126);
}

TEST_F(Diagrams, ALiveAuctionComesFromTheGrid) {
    DiagramInputs& d = p.in.diagram;
    d.dealer_column = 3;  // East deals
    // A grid cell holds level and kind. With level 0, kind 1 is a pass and kind 2 a double; with a
    // level, the kind is the strain. The code "^!@" writes no calls, so everything drawn comes
    // from these records.
    d.grid[1][3] = AuctionCell{1, 2};
    d.grid[1][4] = AuctionCell{0, 1};
    d.grid[2][1] = AuctionCell{0, 2};
    d.call_note[1][3] = true;
    d.auction_row = 2;
    d.auction_column = 2;
    d.pass_count = 0;
    const PageDiagramResult r = diagram("^!@ after");
    EXPECT_EQ(r.index, 3);
    EXPECT_EQ(run("1").x, 180);
    EXPECT_EQ(run("Pass").x, 246);
    EXPECT_EQ(run("Dbl").y, 56);
    EXPECT_EQ(p.ops_of(PageOpKind::RoundRect).size(), 1u) << "the call with a note is circled";
    EXPECT_EQ(r.below_y, 3 * 28);
}

TEST_F(Diagrams, ALiveAuctionAsksWithAQuestionMarkForTheSelectedSeat) {
    DiagramInputs& d = p.in.diagram;
    d.dealer_column = 1;
    d.grid[1][1] = AuctionCell{1, 3};
    d.auction_row = 1;
    d.auction_column = 2;
    d.pass_count = 0;
    d.turn_seat = 3;
    d.selected_seat = 3;
    diagram("^!>@");
    // The mark is 14 wide, so it stands (77 - 14) / 2 = 31 into North's column. It is drawn when
    // the seat to call is also the selected seat; selecting South below removes it.
    EXPECT_EQ(run("?").x, 82 + 31);
    EXPECT_EQ(run("?").y, 28);
    d.selected_seat = 1;
    diagram("^!>@");
    EXPECT_EQ(count("?"), 0);
}

TEST_F(Diagrams, AFinishedLiveAuctionShowsItsRows) {
    DiagramInputs& d = p.in.diagram;
    d.dealer_column = 4;
    d.grid[1][4] = AuctionCell{1, 0};
    d.grid[2][1] = d.grid[2][2] = d.grid[2][3] = AuctionCell{0, 1};
    // With the row at -1 no call is awaited, so the height follows from auction_rows: the heading
    // and two rows of 28 make 84.
    d.auction_row = -1;
    d.pass_count = 3;
    d.auction_rows = 2;
    const PageDiagramResult r = diagram("^!@");
    EXPECT_EQ(count("Pass"), 3);
    EXPECT_EQ(r.below_y, 3 * 28);
}

TEST_F(Diagrams, VulnerableColumnsAreBoxedInRed) {
    p.in.diagram.vulnerable_boxes = 1;
    p.in.diagram.ew_vulnerable = 1;
    p.in.diagram.selected_seat = 1;
    diagram("^!P@");
    const std::vector<PageOp> boxes = p.ops_of(PageOpKind::RoundRect);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].rect, (platform::Rect{5, 0, 82, 28}));
    EXPECT_EQ(boxes[0].color, platform::rgb(255, 64, 64)) << "West";
    // The frame starts one pixel inside West's, so neighbouring frames share their edge. The
    // columns that are not vulnerable get a white frame, which keeps the count at four.
    EXPECT_EQ(boxes[1].rect, (platform::Rect{81, 0, 159, 28}));
    EXPECT_EQ(boxes[1].color, platform::rgb(255, 255, 255)) << "North";
    EXPECT_EQ(run("West").colour, platform::rgb(192, 192, 192)) << "not the selected seat";
    EXPECT_EQ(run("South").colour, kBlack);
}

TEST_F(Diagrams, TheDarkStyleWritesTheHeadingsLightInTheNameFont) {
    p.in.diagram.dark_auction = 1;
    diagram("^!P@");
    // The name font is 12 wide, so the heading takes 48 pixels and is centred by that width, not
    // by the 56 of the large table font.
    EXPECT_EQ(run("West"), (TextRun{5 + (77 - 48) / 2, 2, FONT_TABLE_NAME, platform::rgb(248, 233, 189), "West"}));
}

TEST_F(Diagrams, InsideAFramedBoxTheAuctionStartsAtTheBoxTop) {
    box_drawing = true;
    box_top = 40;
    // The diagram is asked for at y 60, but while a framed box is drawn, the box's top at 40 takes
    // its place, both for the headings and for the returned top.
    const PageDiagramResult r = diagram("^!P@", 5, 60);
    EXPECT_EQ(run("West").y, 40);
    EXPECT_EQ(r.top, 40);
}

TEST_F(Diagrams, SwedishAndGermanCallWords) {
    p.in.diagram.language = 9;
    diagram("^!XR@");
    EXPECT_EQ(count("D"), 1);
    EXPECT_EQ(count("RD"), 1);
    p.in.diagram.language = 5;
    // The letters in the code stay P, X and N in every language; only the words drawn for them
    // change.
    diagram("^!PX1N@");
    EXPECT_EQ(count("Passe"), 1);
    EXPECT_EQ(count("Ktr"), 1);
    EXPECT_EQ(count("1SA"), 1);
}

TEST_F(Diagrams, ABoxAroundADiagramReachesItsRightEnd) {
    p.lay_out_text("{^@SAKQ2@}");
    const std::vector<PageOp> frames = p.ops_of(PageOpKind::RoundRect);
    ASSERT_EQ(frames.size(), 1u);
    // The frame goes 3 beyond the diagram's right end at 82 and 5 below its lower end, also 82.
    // The text flow must therefore take both ends from the diagram's result, as the braces hold no
    // other text.
    EXPECT_EQ(frames[0].rect.right, 82 + 3);
    EXPECT_EQ(frames[0].rect.bottom, 82 + 5);
}

}  // namespace
