// A stranger's folder that tries to keep the program busy: pictures shown again and again, packs and
// folders looked up in turn, decks of huge pictures, pages that open documents by themselves. Each
// step of the user (a key, a click, the start) does a bounded amount of work: the counts of decodes,
// reads, listings and automatic opens show it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/card_decks.h"
#include "base/folder_listings.h"
#include "base/main_window.h"
#include "base/work_budget.h"
#include "bmp_builder.h"
#include "pack_builder.h"
#include "engine/book_state.h"
#include "engine/document_state.h"
#include "engine/file_pack.h"
#include "engine/movie_state.h"
#include "platform/event_loop.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "program_fixture.h"

namespace fs = std::filesystem;

namespace {

// A huge picture that takes no room on disk; the folder changed behind the program's back.
void write_big_bmp(const fs::path& path, int width, int height, int bits) {
    write_hollow_bmp(path, width, height, bits);
    forget_folder_listings();
}

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

class BoundedWork : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_file("DebugConfig.txt", "LOGFILE=log.txt\n");
    }
    std::string log() const { return read_file("log.txt"); }
    // The bundled book's first chapter with the given records, opened at its first stop by the saved
    // position; its pictures are looked for in hands\STARTER.
    void start_in_chapter(const std::string& records, int step = 1) {
        fs::copy(fs::path(DEALCRAFT_FIXTURES) / "book", folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        write_file("hands/STARTER/CH1.LIN", records);
        // The name, chapter 0, page 1, no question, the stop.
        std::string position = std::string("BOOK.bok") + '\0';
        for (int b : {0, 0, 2, 9, step / 100, step % 100}) position += static_cast<char>(b);
        write_file("LASTFILE", position);
        ASSERT_EQ(start(), 1);
        ASSERT_EQ(g_book.current_entry, 0);
        ASSERT_FALSE(exists("LASTFILE"));
    }
    const fs::path chapter_folder() const { return folder / "hands" / "STARTER"; }
    // A key of the user, as the layer delivers it: the step it begins.
    void key(unsigned k) { press_key(k); }
};

TEST_F(BoundedWork, APictureShownAThousandTimesIsDecodedOnce) {
    write_big_bmp(chapter_folder() / "big.bmp", 2048, 2048, 8);  // 4 MB
    start_in_chapter("nt|a|" + repeat("bs|0big.bmp|", 500) + "pg||" + repeat("bs|1big.bmp|", 500) + "pg||at|end|");
    const long long decoded = g_picture_decodes.decoded;  // with the book's own pictures
    EXPECT_TRUE(g_bitmap_slots.inline_pictures[0].valid());
    EXPECT_LT(g_work_budget.bytes, 32LL * 1024 * 1024) << "the picture was read and decoded once";
    // Forward and back again: the back step runs the page from its start with every record.
    key(platform::KEY_RIGHT);
    EXPECT_TRUE(g_bitmap_slots.inline_pictures[1].valid());
    key(platform::KEY_LEFT);
    key(platform::KEY_RIGHT);
    EXPECT_EQ(g_picture_decodes.decoded, decoded);
    EXPECT_LT(g_work_budget.files_opened, 5);
    // A picture changed on disk is read again.
    write_big_bmp(chapter_folder() / "big.bmp", 1024, 1024, 8);
    key(platform::KEY_LEFT);
    EXPECT_EQ(g_picture_decodes.decoded, decoded + 1);
    EXPECT_EQ(g_bitmap_slots.inline_pictures[0].width(), 1024);
}

TEST_F(BoundedWork, TwoPacksLookedUpInTurnAreEachReadOnce) {
    // Two folders of the book, each with a large INDEX; the page takes its pictures from both in turn.
    for (const char* sub : {"a", "b"}) {
        std::string index;
        for (int i = 0; i < 20000; ++i) index += index_record("FILLER" + std::to_string(i) + ".BMP", 0);
        write_file(std::string("hands/STARTER/") + sub + "/INDEX", index);
        write_file(std::string("hands/STARTER/") + sub + "/DATA", "x");
        write_file(std::string("hands/STARTER/") + sub + "/pic.bmp", make_bmp24(2, 2, platform::Color{1, 2, 3}));
    }
    start_in_chapter("nt|a|" + repeat("bs|0a\\pic.bmp|bs|1b\\pic.bmp|", 100) + "pg||at|end|");
    EXPECT_EQ(g_pack_index_cache.reads, 2);
    EXPECT_TRUE(g_bitmap_slots.inline_pictures[0].valid());
    EXPECT_TRUE(g_bitmap_slots.inline_pictures[1].valid());
    key(platform::KEY_RIGHT);
    key(platform::KEY_LEFT);
    EXPECT_EQ(g_pack_index_cache.reads, 2) << "kept from step to step while the files stay as they are";
    EXPECT_LT(g_work_budget.files_opened, 5);
}

TEST_F(BoundedWork, MissingNamesInALargeFolderListItOncePerStep) {
    fs::create_directories(chapter_folder());
    for (int i = 0; i < 20000; ++i) std::ofstream(chapter_folder() / ("f" + std::to_string(i)));
    std::string page = "nt|a|";
    for (int i = 0; i < 200; ++i) page += "bs|0missing" + std::to_string(i) + ".bmp|";
    start_in_chapter(page + "pg||at|end|");
    EXPECT_LE(g_folder_listings.made, 10);
    const long long before = g_folder_listings.made;
    key(platform::KEY_RIGHT);
    key(platform::KEY_LEFT);
    EXPECT_LE(g_folder_listings.made - before, 4) << "at most a listing or two per step";
    EXPECT_TRUE(platform::is_visible(g_deal_window));
}

TEST_F(BoundedWork, AStepThatHasDoneItsShareSkipsTheRestAndSaysSo) {
    // Pictures of 48 MB each, every one different: the step reads the first two and stops.
    std::string page = "nt|a|";
    for (int i = 0; i < 6; ++i) {
        write_big_bmp(folder / "BOOKS" / ("p" + std::to_string(i) + ".bmp"), 8192, 2048, 24);
        page += "bs|" + std::to_string(i) + "p" + std::to_string(i) + ".bmp|";
    }
    // And a link movie after them, which the step no longer opens.
    write_file("BOOKS/N.LIN", "nt|next|pg||");
    write_file("BOOKS/BOOK.LIN", page + "lm|N.LIN|pg||at|end|");
    ASSERT_EQ(start(), 1);
    EXPECT_EQ(g_picture_decodes.decoded, 1);
    EXPECT_TRUE(g_bitmap_slots.inline_pictures[0].valid());
    EXPECT_FALSE(g_bitmap_slots.inline_pictures[5].valid());
    EXPECT_TRUE(g_work_budget.used_up);
    EXPECT_LE(g_work_budget.bytes, STEP_BYTES);
    EXPECT_NE(log().find("used up"), std::string::npos) << log();
    EXPECT_NE(log().find("p1.bmp"), std::string::npos) << log();
    EXPECT_EQ(log().find("used up", log().find("used up") + 1), std::string::npos) << "said once";
    EXPECT_TRUE(platform::is_visible(g_deal_window));
    EXPECT_EQ(g_document.name, "BOOKS\\BOOK.LIN");
    // The user's next key is a step of its own.
    key(platform::KEY_RIGHT);
    EXPECT_FALSE(g_work_budget.used_up);
}

TEST_F(BoundedWork, APauseThatGoesOnByItselfIsAStepOfItsOwn) {
    // A slide show: eight pictures of 16 MB, each on a page of its own that goes on after a pause.
    // Together they pass what one step may read; each tick of the pause is a step, so all are shown.
    std::string pages = "nt|slides|";
    for (int i = 0; i < 8; ++i) {
        write_big_bmp(chapter_folder() / ("s" + std::to_string(i) + ".bmp"), 8192, 2048, 8);
        pages += "bs|0s" + std::to_string(i) + ".bmp|pa|1|";
    }
    start_in_chapter(pages + "at|end|", 0);
    advance(10000, 100);
    EXPECT_GE(g_picture_decodes.decoded, 8);
    EXPECT_FALSE(g_work_budget.used_up);
    EXPECT_EQ(log().find("used up"), std::string::npos) << log();
    EXPECT_TRUE(g_bitmap_slots.inline_pictures[0].valid());
}

TEST_F(BoundedWork, TheRestoreOfAPositionDecodesOnce) {
    write_big_bmp(chapter_folder() / "big.bmp", 2048, 2048, 8);
    start_in_chapter("nt|a|" + repeat("bs|0big.bmp|pg||", 300) + "at|end|", 250);
    EXPECT_GE(g_movie_stops.stop_count, 250);
    EXPECT_TRUE(g_bitmap_slots.inline_pictures[0].valid());
    // The book's own pictures and the page's one picture.
    EXPECT_LE(g_picture_decodes.decoded, 3);
    EXPECT_FALSE(g_work_budget.used_up);
    EXPECT_TRUE(platform::is_visible(g_deal_window));
}

TEST_F(BoundedWork, DecksOfHugePicturesAreLeftForTheBuiltInOnes) {
    // Each 12 million pixels: the face, its copies and their masks would pass the picture budget.
    write_big_bmp(folder / "decks" / "WDECKEN.bmp", 4096, 3000, 8);
    write_big_bmp(folder / "decks" / "DECK2EN.bmp", 4096, 3000, 8);
    write_minimal_book();
    ASSERT_EQ(start(), 1);
    ASSERT_TRUE(platform::is_window(g_deal_window));
    EXPECT_TRUE(g_deck_bitmaps.face[0].valid());
    EXPECT_NE(g_deck_bitmaps.face[0].width(), 4096);
    EXPECT_NE(g_deck_bitmaps.face[1].width(), 4096);
    EXPECT_LE(card_deck_pixels() + picture_slot_pixels(), PICTURE_PIXEL_BUDGET);
}

TEST_F(BoundedWork, ADeckCountsAgainstThePicturesOfThePage) {
    // A page whose pictures hold most of the budget leaves no room for a large deck loaded after it.
    write_big_bmp(folder / "BOOKS" / "p0.bmp", 8192, 2048, 8);
    write_big_bmp(folder / "BOOKS" / "p1.bmp", 8192, 2048, 8);
    write_file("BOOKS/BOOK.LIN", "nt|a|bs|0p0.bmp|bs|1p1.bmp|pg||at|b|");
    ASSERT_EQ(start(), 1);
    ASSERT_TRUE(g_bitmap_slots.inline_pictures[1].valid());
    // A deck of 3 million pixels comes (its six pictures 18 million), and the decks are loaded again
    // as a change of language loads them.
    write_big_bmp(folder / "decks" / "WDECKEN.bmp", 2000, 1500, 8);
    key(platform::KEY_RIGHT);
    load_card_decks();
    EXPECT_TRUE(g_deck_bitmaps.face[0].valid());
    EXPECT_NE(g_deck_bitmaps.face[0].width(), 2000);
    EXPECT_LE(picture_budget_pixels(), PICTURE_PIXEL_BUDGET);
    // With the page's pictures gone, the same deck fits.
    g_bitmap_slots.inline_pictures[0] = platform::Bitmap();
    g_bitmap_slots.inline_pictures[1] = platform::Bitmap();
    g_picture_decodes = PictureDecodeCache{};
    key(platform::KEY_RIGHT);
    load_card_decks();
    EXPECT_EQ(g_deck_bitmaps.face[0].width(), 2000);
}

class AutomaticOpens : public BoundedWork {};

TEST_F(AutomaticOpens, APauseAndALinkBetweenTwoFilesStopAfterEight) {
    write_file("BOOKS/BOOK.LIN", "nt|book|pa|0|lf|A.LIN|");
    write_file("BOOKS/A.LIN", "nt|a|pa|0|lf|B.LIN|");
    write_file("BOOKS/B.LIN", "nt|b|pa|0|lf|A.LIN|");
    ASSERT_EQ(start(), 1);
    advance(5000, 10);
    EXPECT_EQ(g_work_budget.automatic_opens, AUTOMATIC_OPEN_MAX);
    EXPECT_FALSE(platform::timer_running(g_deal_window, TIMER_MOVIE_PAUSE)) << "the back-and-forth has ended";
    // Eight opens from the book: A, B, A, B, A, B, A, B; the link to A is the ninth.
    EXPECT_EQ(g_document.name, "BOOKS\\B.LIN");
    EXPECT_NE(log().find("without a key or click"), std::string::npos) << log();
    EXPECT_TRUE(platform::is_visible(g_deal_window));
    // The user's key goes on past the link that was not followed; nothing starts again by itself.
    key(platform::KEY_RIGHT);
    advance(5000, 10);
    EXPECT_LE(g_work_budget.automatic_opens, AUTOMATIC_OPEN_MAX);
    EXPECT_FALSE(platform::timer_running(g_deal_window, TIMER_MOVIE_PAUSE));
    EXPECT_TRUE(platform::is_visible(g_deal_window));
}

TEST_F(AutomaticOpens, AChainOfPausedDocumentsIsCutAtTheEighth) {
    for (int i = 1; i <= 12; ++i)
        write_file("BOOKS/C" + std::to_string(i) + ".LIN",
                   "nt|" + std::to_string(i) + "|pa|0|lf|C" + std::to_string(i + 1) + ".LIN|");
    write_file("BOOKS/BOOK.LIN", "pa|0|lf|C1.LIN|");
    ASSERT_EQ(start(), 1);
    advance(5000, 10);
    EXPECT_EQ(g_document.name, "BOOKS\\C8.LIN");
    EXPECT_EQ(g_work_budget.automatic_opens, AUTOMATIC_OPEN_MAX);
}

TEST_F(AutomaticOpens, PopUpLinksFiredByTheirPagesCountToo) {
    for (int i = 1; i <= 12; ++i)
        write_file("BOOKS/D" + std::to_string(i) + ".LIN",
                   "nt|" + std::to_string(i) + "|pa|0|db|D" + std::to_string(i + 1) + ".LIN|pg||");
    write_file("BOOKS/BOOK.LIN", "db|D1.LIN|pg||");
    ASSERT_EQ(start(), 1);
    advance(5000, 10);
    EXPECT_LE(g_work_budget.automatic_opens, AUTOMATIC_OPEN_MAX);
    EXPECT_NE(g_document.name, "BOOKS\\D12.LIN");
    EXPECT_TRUE(platform::is_visible(g_deal_window));
}

}  // namespace
