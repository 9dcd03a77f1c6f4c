// Played-line files of training problems: written, read back, followed and left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/deal_types.h"
#include "shell/document_opener.h"
#include "engine/document_state.h"
#include "engine/play_state.h"
#include "engine/book_state.h"
#include "problems/played_lines.h"
#include "problems/training.h"
#include "base/app_state.h"
#include "base/command_ids.h"
#include "shell/commands.h"
#include "support/outside_folder.h"
#include "support/program_fixture.h"
#include "table/deal_window.h"
#include "table/toolbar.h"
#include "lessons/books.h"

namespace fs = std::filesystem;

namespace {

// The blank in front makes the positions count from 1: spades 1, hearts 2, diamonds 3, clubs 4, so
// "HA" gives 2.
int suit_of(const std::string& c) { return static_cast<int>(std::string(" SHDC").find(c[0])); }
// Two leading blanks put each digit at its own index, then T is 10 and the ace 14.
int rank_of(const std::string& c) { return static_cast<int>(std::string("  23456789TJQKA").find(c[1])); }
// The owner at this moment: play_to() relies on a played card no longer belonging to its hand, or
// it would pick the same card again.
int owner_of(const std::string& c) { return g_deal.card_owner[suit_of(c)][rank_of(c)]; }

const char* const LINE_FILE = "LINES/3/DRAW1.QDM";
// The order is a preference: play_to() takes the first card that is still in the hand and may
// legally be played.
const std::vector<std::string> SOUTH_CARDS = {"HA", "SA", "SK", "SQ", "D5", "D3", "H6", "H3", "CA", "SJ", "ST", "C5", "C4"};
const std::vector<std::string> NORTH_CARDS = {"H5", "S4", "S6", "S8", "DA", "DK", "DQ", "DJ", "C2", "C6", "C7", "C8", "H7"};

bool forward_on() { return toolbar_button_enabled(CMD_STEP_FORWARD) && toolbar_button_enabled(CMD_GO_TO_END); }
// Positions 1 to 4 name the next card to play and 5 is a complete trick still on the table. Trick
// 3 at position 3 gives 2 * 4 + 2 = 10; a complete trick counts 4.
int cards_down() { return (g_play.trick_number - 1) * 4 + (g_play.trick_position >= 5 ? 4 : g_play.trick_position - 1); }

class PlayedLines : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        const fs::path courseware(DEALCRAFT_COURSEWARE);
        fs::copy_file(courseware / "HTYPES", folder / "HTYPES");
        fs::create_directories(folder / "HANDS" / "3");
        fs::copy_file(courseware / "hands" / "STARTER" / "DRAW1.P01", folder / "HANDS" / "3" / "DRAW1.P01");
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        leave_book_mode(false);
        ASSERT_EQ(g_app.user_id, "QDM");
        open_from_contents();
    }

    // As the contents' entry click does it: the level and the file name, then the opener.
    void open_from_contents() {
        g_training.problem_file_name = "DRAW1.P01";
        g_contents_level = 3;
        ASSERT_EQ(open_document_path("HANDS\\3\\DRAW1.P01"), 1);
        pump();  // MSG_START_PLAY: West leads
    }

    // The user's cards from the lists until `cards` cards are down (a complete trick is released).
    void play_to(int cards) {
        // A full deal needs 52 cards and 13 trick releases, 65 rounds at the most, so the guard of
        // 80 just stops a play that gets stuck from looping for good.
        for (int guard = 0; guard < 80 && cards_down() < cards; ++guard) {
            if (g_play.trick_position == 5) {
                finish_trick_pause();
                continue;
            }
            // Defenders' cards fall while messages are pumped, so at this point the turn must
            // belong to South or North.
            const int seat = g_play.seat_on_play;
            ASSERT_TRUE(seat == SOUTH || seat == NORTH);
            const auto& list = seat == SOUTH ? SOUTH_CARDS : NORTH_CARDS;
            const int led = g_play.trick_position > 1 ? g_play.trick_suit_led[g_play.trick_number] : 0;
            for (const std::string& c : list) {
                if (owner_of(c) != seat) continue;
                // Another suit is passed over as long as the hand can follow; once it is out of
                // the led suit, the first card left in the list goes.
                if (led && suit_of(c) != led && g_deal.suit_length[seat][led] > 0) continue;
                g_play.selected_suit = suit_of(c);
                g_play.selected_rank = rank_of(c);
                break;
            }
            ASSERT_EQ(play_selected_card(), 1);
            pump();
        }
        // The loop can end on a fourth card. Releasing the trick moves to position 1 of the next
        // one with the count unchanged.
        if (g_play.trick_position == 5) finish_trick_pause();
    }

    // Card n lies in trick (n - 1) / 4 + 1 at place (n - 1) % 4 + 1, so the tenth is trick 3,
    // place 2. The result is in playing order.
    std::vector<int> played_codes() const {
        std::vector<int> codes;
        for (int n = 1; n <= cards_down(); ++n) {
            const PlayRecordEntry& e = g_play_record.entry[(n - 1) / 4 + 1][(n - 1) % 4 + 1];
            codes.push_back(card_code(e.suit, e.rank));
        }
        return codes;
    }
};

TEST_F(PlayedLines, OnlyTheOpeningLeadWritesNoFile) {
    ASSERT_EQ(cards_down(), 1);
    dispatch_command(g_deal_window, CMD_TABLE_OF_CONTENTS);
    EXPECT_FALSE(exists(LINE_FILE));
    // Without a file nothing is followed and the forward buttons stay off.
    EXPECT_FALSE(g_played_line.saved_line_found);
    EXPECT_TRUE(g_played_line.line_diverged);
    EXPECT_FALSE(forward_on());
}

// From a fresh working folder, leaving the problem through the contents command makes the level's
// folder and saves the line in it.
TEST_F(PlayedLines, TheFirstLineSavedMakesTheLevelFolder) {
    ASSERT_FALSE(fs::exists(folder / "LINES"));
    play_to(6);
    dispatch_command(g_deal_window, CMD_TABLE_OF_CONTENTS);
    EXPECT_TRUE(fs::is_directory(folder / "LINES" / "3"));
    const std::string bytes = read_file(LINE_FILE);
    ASSERT_EQ(bytes.size(), 58u);
    EXPECT_NE(static_cast<unsigned char>(bytes[6 + 5]), 30) << "the sixth card is in the file";
    EXPECT_EQ(static_cast<unsigned char>(bytes[6 + 6]), 30);
}

// A LINES entry that is a link out of the working folder, or a file, is not made into a folder
// or written through.
TEST_F(PlayedLines, ALinesFolderThatIsALinkOrAFileTakesNoLine) {
    const OutsideFolder outside(folder);
    outside.write("keep", "x");
    fs::create_directory_symlink(outside.path, folder / "LINES");
    play_to(6);
    save_played_line();
    EXPECT_FALSE(fs::exists(outside.path / "3"));
    fs::remove(folder / "LINES");
    write_file("LINES", "a file");
    save_played_line();
    EXPECT_EQ(read_file("LINES"), "a file");
}

TEST_F(PlayedLines, ALineIsWrittenReadBackFollowedAndLeft) {
    play_to(10);
    const std::vector<int> line = played_codes();
    ASSERT_EQ(line.size(), 10u);
    save_played_line();
    const std::string bytes = read_file(LINE_FILE);
    ASSERT_EQ(bytes.size(), 58u);
    EXPECT_EQ(bytes.substr(0, 6), std::string("\x20\x1e\x1e\x14\x1e\x1e", 6));
    // Play n is at byte 5 + n, stored with 30 added. A play not made has code 0 and so the byte
    // 30; the cast keeps bytes above 127 from comparing as negative numbers.
    for (int n = 1; n <= 52; ++n)
        EXPECT_EQ(static_cast<unsigned char>(bytes[5 + n]), n <= 10 ? line[n - 1] + 30 : 30) << n;

    // Opened again from the contents: the line is loaded and the forward buttons replay it.
    open_from_contents();
    EXPECT_TRUE(g_played_line.saved_line_found);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(g_played_cards.card[n], line[n - 1]);
    EXPECT_EQ(g_played_cards.card[11], 0);
    for (int step = 0; step < 20 && forward_on(); ++step) {
        dispatch_command(g_deal_window, CMD_STEP_FORWARD);
        pump();
        if (g_play.trick_position == 5) finish_trick_pause();
        EXPECT_FALSE(g_played_line.line_diverged) << cards_down();
    }
    EXPECT_EQ(played_codes(), line);
    EXPECT_FALSE(forward_on());  // the line has no eleventh card
    // Saved again unchanged, the file is the same byte for byte.
    save_played_line();
    EXPECT_EQ(read_file(LINE_FILE), bytes);

    // Back to the start, then another card than the saved one at play number 2 leaves the line.
    dispatch_command(g_deal_window, CMD_START_OF_DEAL);
    pump();
    ASSERT_EQ(cards_down(), 1);
    EXPECT_TRUE(forward_on());
    const int saved_second = g_played_cards.card[2];
    // The saved card must be avoided, so the five of hearts gives way to the seven when the five
    // is what was saved. The next line confirms that North still holds the choice.
    const int other = saved_second == card_code(HEARTS, 5) ? card_code(HEARTS, 7) : card_code(HEARTS, 5);
    ASSERT_EQ(g_deal.card_owner[HEARTS][card_code_rank(other)], NORTH);
    g_play.selected_suit = HEARTS;
    g_play.selected_rank = card_code_rank(other);
    ASSERT_EQ(play_selected_card(), 1);
    pump();
    EXPECT_TRUE(g_played_line.line_diverged);
    EXPECT_EQ(g_played_line.line_divergence, 2);
    EXPECT_FALSE(forward_on());
    // Taking the card back returns to the line.
    dispatch_command(g_deal_window, CMD_STEP_BACK);
    pump();
    ASSERT_EQ(cards_down(), 1);
    EXPECT_FALSE(g_played_line.line_diverged);
    EXPECT_TRUE(forward_on());
}

TEST_F(PlayedLines, ALineFileThatIsALinkIsNotWrittenThrough) {
    const OutsideFolder outside(folder);
    outside.write("victim", "victim's own");
    std::filesystem::create_directories((folder / LINE_FILE).parent_path());
    // The link takes the line file's place before the save, pointing to a file outside the
    // program's folder.
    std::filesystem::create_symlink(outside.path / "victim", folder / LINE_FILE);
    play_to(10);
    save_played_line();
    EXPECT_EQ(outside.read("victim"), "victim's own");
    // The link itself must survive too, so the save may neither follow nor replace it.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / LINE_FILE));
}

TEST_F(PlayedLines, AMadeContractAfterEightTricksIsWrittenAsTheFileSays) {
    // The play record of eight tricks, as the engine leaves it.
    g_play.trick_number = 9;
    g_play.trick_position = 1;
    g_play.contract_made = 1;
    int n = 0;
    for (int t = 1; t <= 8; ++t)
        for (int p = 1; p <= 4; ++p, ++n) {
            // The running count gives 32 different cards: n = 5 becomes suit 2, rank 3, and the
            // last, n = 31, suit 4, rank 9.
            g_play_record.entry[t][p].suit = n % 4 + 1;
            g_play_record.entry[t][p].rank = n / 4 + 2;
        }
    const std::string bytes = played_line_bytes();
    ASSERT_EQ(bytes.size(), 58u);
    EXPECT_EQ(bytes[0], 31);
    // The 32 cards fill bytes 6 to 37, which leaves 52 - 32 = 20 empty slots from byte 38 on.
    for (int i = 0; i < 32; ++i) EXPECT_NE(bytes[6 + i], 30) << i;
    EXPECT_EQ(bytes.substr(38), std::string(20, '\x1e'));
    EXPECT_EQ(static_cast<unsigned char>(bytes[6]), card_code(1, 2) + 30);
}

TEST_F(PlayedLines, ADamagedLineFileIsNoLine) {
    play_to(10);
    save_played_line();
    const std::string good = read_file(LINE_FILE);
    ASSERT_EQ(good.size(), 58u);
    // Play n is at byte 5 + n, so the three spoiled copies touch plays 3, 4 and 2; the size stays
    // 58, leaving the contents as the sole fault.
    std::string bad_card = good, twice = good, gap = good;
    bad_card[8] = static_cast<char>(card_code(5, 3) + 30);  // no such suit
    twice[9] = twice[8];                                   // one card twice
    gap[7] = 30;                                           // a card after a gap
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"short", good.substr(0, 57)},
        {"too long", good + '\x1e'},
        {"empty", ""},
        {"no such card", bad_card},
        {"a card twice", twice},
        {"a card after a gap", gap},
    };
    for (const Case& c : cases) {
        write_file(LINE_FILE, c.bytes);
        open_from_contents();
        EXPECT_FALSE(g_played_line.saved_line_found) << c.name;
        EXPECT_TRUE(g_played_line.line_diverged) << c.name;
        // A bad byte further on refuses the whole line, including the good cards ahead of it.
        EXPECT_EQ(g_played_cards.card[1], 0) << c.name;
        EXPECT_FALSE(forward_on()) << c.name;
        // Playing on compares nothing.
        play_to(4);
        EXPECT_EQ(g_played_line.line_divergence, 0) << c.name;
    }
    // The good file still works.
    write_file(LINE_FILE, good);
    open_from_contents();
    EXPECT_TRUE(g_played_line.saved_line_found);
    EXPECT_TRUE(forward_on());
}

}  // namespace
