/*
 * Checks how a file is found and read in a pack, an INDEX of names and offsets beside a DATA file
 * with the contents, and how pictures from plain files or packs land in their slots. The lookup
 * helper sets a document name and an entry name in globals, find_pack_entry turns them into a
 * start and an end, and read_pack_slice then reads that range. Picture tests call
 * load_bitmap_slot, some after setting g_book, and read the result back from g_bitmap_slots. Later
 * steps of a test see what earlier ones left in these globals, so their order matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "pack_builder.h"
#include "support/bmp_builder.h"
#include "engine/document_state.h"
#include "engine/book_state.h"
#include "support/program_fixture.h"
#include "engine/file_pack.h"

namespace fs = std::filesystem;
using platform::rgb;

namespace {

class FilePackTest : public ProgramTest {
protected:
    // Copies the contents of a fixture directory into the test folder. Recursive is the sole
    // option given, so a file that already exists there makes the copy throw.
    void copy_fixture(const std::string& name) {
        fs::copy(fs::path(DEALCRAFT_FIXTURES) / name, folder, fs::copy_options::recursive);
    }
    // Looks a name up in the pack beside the document path.
    void lookup(const std::string& document, const std::string& name) {
        // Both names must be set before the call, because find_pack_entry takes no arguments.
        // Setting start to -1 keeps an earlier hit from passing as this result; end is not reset
        // here, so a miss has to clear it itself.
        g_document.name = document;
        g_pack_lookup.lookup_name = name;
        g_pack_lookup.start = -1;
        find_pack_entry();
    }
};

TEST_F(FilePackTest, MakePackPathCutsAfterTheLastBackslash) {
    g_document.name = "hands\\BOOK1\\CH1.LIN";
    // The argument picks both the source name and the file: 0 and 1 cut the document name for
    // INDEX and DATA, while 3 cuts the slot's picture path for DATA.
    make_pack_path(0);
    EXPECT_EQ(g_pack_lookup.pack_path, "hands\\BOOK1\\INDEX");
    make_pack_path(1);
    EXPECT_EQ(g_pack_lookup.pack_path, "hands\\BOOK1\\DATA");
    g_bitmap_slots.picture_path = "HANDS\\B\\tcB.bmp";
    make_pack_path(3);
    EXPECT_EQ(g_pack_lookup.pack_path, "HANDS\\B\\DATA");
    // Without a backslash the name is taken whole.
    g_document.name = "loose";
    make_pack_path(0);
    EXPECT_EQ(g_pack_lookup.pack_path, "looseINDEX");
}

TEST_F(FilePackTest, LookupIgnoresCaseAndOneTrailingDot) {
    copy_fixture("pack");
    for (const char* name : {"CHAPTER1.LIN", "chapter1.lin", "Chapter1.Lin."}) {
        lookup("BOOKS\\BOOK.LIN", name);
        // A start above 0 also requires that this entry is not the first in the fixture's DATA,
        // since the first one may begin at offset 0.
        EXPECT_GT(g_pack_lookup.start, 0) << name;
        EXPECT_GT(g_pack_lookup.end, g_pack_lookup.start) << name;
    }
    lookup("BOOKS\\BOOK.LIN", "MISSING.LIN");
    EXPECT_EQ(g_pack_lookup.start, -1);
    EXPECT_EQ(g_pack_lookup.end, -1);
}

TEST_F(FilePackTest, TheLastEntryRunsToTheEndOfData) {
    copy_fixture("pack");
    lookup("BOOKS\\BOOK.LIN", "PICTURE.BMP");
    // The INDEX stores where an entry begins, and its end comes from the record after it. The last
    // entry has none, so it gets the marker instead of a byte count.
    EXPECT_EQ(g_pack_lookup.end, PACK_END_MARKER);
    std::string slice;
    ASSERT_TRUE(read_pack_slice(1, slice));
    const std::string data = read_file("BOOKS/DATA");
    EXPECT_EQ(slice, data.substr(static_cast<std::size_t>(g_pack_lookup.start)));
    // A slice never passes the lookup's own end.
    lookup("BOOKS\\BOOK.LIN", "BOOK.LIN");
    ASSERT_TRUE(read_pack_slice(1, slice));
    EXPECT_EQ(slice.substr(0, 5), "pg||\r");
    // The end is exclusive: the slice holds exactly end minus start bytes, with nothing of the
    // next entry.
    EXPECT_EQ(static_cast<long>(slice.size()), g_pack_lookup.end - g_pack_lookup.start);
}

TEST_F(FilePackTest, WithoutAnIndexNothingIsPacked) {
    // The document exists as a plain file, yet the lookup reports no start: it answers for packs
    // alone.
    write_file("BOOKS/BOOK.LIN", "pg||");
    lookup("BOOKS\\BOOK.LIN", "BOOK.LIN");
    EXPECT_EQ(g_pack_lookup.start, -1);
}

TEST_F(FilePackTest, DamagedIndexesFindNothing) {
    copy_fixture("pack_bad_offsets");
    lookup("BOOKS\\BOOK.LIN", "OTHER.TXT");  // its offset points past DATA
    EXPECT_EQ(g_pack_lookup.start, -1);
    lookup("BOOKS\\BOOK.LIN", "BOOK.LIN");   // its end does too
    EXPECT_EQ(g_pack_lookup.start, -1);

    // The first fixture has to go before the second is copied, or files of the same name would
    // collide and records of both could mix.
    fs::remove_all(folder / "BOOKS");
    copy_fixture("pack_truncated");
    lookup("BOOKS\\BOOK.LIN", "BOOK.LIN");   // the record after it is cut short
    EXPECT_EQ(g_pack_lookup.start, -1);
}

TEST_F(FilePackTest, IndexReaderCases) {
    // The end of A.LIN is the offset of the record after it, so A.LIN covers 0 to 103 and B.LIN
    // runs from 103 to the end of DATA.
    const std::string two = index_record("A.LIN", 0) + index_record("B.LIN", 103);
    struct Case {
        const char* what;
        std::string index;
        const char* name;
        // 1 is a hit. 0 means the index ended without a whole record of that name. -1 means the
        // name was found but the record after it is cut short or has a lower offset, so no end can
        // be given.
        int result;
        // Both are -1 whenever the result is not 1, so a caller never sees half a range.
        long start, end;
    };
    // The offset 12 * 10000 + 34 * 100 + 56 = 123456 has three different parts in base 100, so a
    // reader that swapped or dropped one would give another number. With two records of one name
    // the first wins and ends where the second begins, 1 to 5.
    const Case cases[] = {
        {"first", two, "A.LIN", 1, 0, 103},
        {"last", two, "B.LIN", 1, 103, PACK_END_MARKER},
        {"absent", two, "C.LIN", 0, -1, -1},
        {"upper-cased while read", index_record("a.lin", 7), "A.LIN", 1, 7, PACK_END_MARKER},
        {"three digits", index_record("X", 12 * 10000 + 34 * 100 + 56), "X", 1, 123456, PACK_END_MARKER},
        {"first of two equal names", index_record("X", 1) + index_record("X", 5), "X", 1, 1, 5},
        {"offsets going back", index_record("X", 50) + index_record("Y", 10), "X", -1, -1, -1},
        {"cut in the name", std::string("A.L"), "A.L", 0, -1, -1},
        {"cut in the digits", index_record("A", 1).substr(0, 3), "A", 0, -1, -1},
        {"next record cut", index_record("A", 1) + "B", "A", -1, -1, -1},
        {"empty", std::string(), "A", 0, -1, -1},
    };
    for (const Case& c : cases) {
        // No case expects 99, so a call that leaves an output unwritten fails.
        long start = 99, end = 99;
        EXPECT_EQ(find_in_index(reinterpret_cast<const unsigned char*>(c.index.data()), c.index.size(), c.name, start,
                                end),
                  c.result)
            << c.what;
        EXPECT_EQ(start, c.start) << c.what;
        EXPECT_EQ(end, c.end) << c.what;
    }
}

TEST_F(FilePackTest, SliceBounds) {
    unsigned long long offset = 0, length = 0;
    // The marker stands for the size of DATA: start 3 in 10 bytes gives offset 3 and length 10 - 3
    // = 7.
    EXPECT_TRUE(clamp_pack_slice(3, PACK_END_MARKER, 10, offset, length));
    EXPECT_EQ(offset, 3u);
    EXPECT_EQ(length, 7u);
    EXPECT_TRUE(clamp_pack_slice(10, PACK_END_MARKER, 10, offset, length));  // an empty last file
    EXPECT_EQ(length, 0u);
    // A start may equal the size but not pass it.
    EXPECT_FALSE(clamp_pack_slice(11, PACK_END_MARKER, 10, offset, length));
    // An explicit end past DATA is refused, not shortened to 10; the marker is the one end that
    // adapts to the size.
    EXPECT_FALSE(clamp_pack_slice(2, 11, 10, offset, length));
    EXPECT_FALSE(clamp_pack_slice(5, 4, 10, offset, length));
    // -1 is the start a failed lookup leaves, so a miss cannot be read as a slice.
    EXPECT_FALSE(clamp_pack_slice(-1, 4, 10, offset, length));
}

// An 8-bit picture whose pixel 200 is red in a 256-entry table.
std::string red_at_200() {
    // Black everywhere but at 200, so the one pixel shows which table a load used: red with the
    // full 256 entries, black in the tests where the full table is not kept.
    std::vector<platform::Color> palette(256, rgb(0, 0, 0));
    palette[200] = rgb(255, 0, 0);
    return make_bmp8(1, {{200}}, palette);
}

class PictureSlotTest : public FilePackTest {
protected:
    // Returns what the slot holds after the load, not whether the load worked. A valid bitmap can
    // therefore be the previous picture, as with a missing file in the general slot.
    platform::Bitmap load(int selector, const std::string& path, const std::string& lookup_name = "",
                          int palette_request = 0) {
        load_bitmap_slot(nullptr, selector, path, lookup_name, palette_request);
        return picture_of(selector);
    }
    // Maps a selector to its slot by subtracting the base of its range: 2003 is
    // inline_pictures[3], 149 is board_flags[49]. A selector outside every range gives an empty
    // bitmap, so tests can use one without indexing past an array.
    platform::Bitmap picture_of(int selector) {
        if (selector == SLOT_GENERAL) return g_bitmap_slots.general;
        if (selector == SLOT_SPLASH) return g_bitmap_slots.splash;
        if (selector == 2 || selector == 3) return g_bitmap_slots.team_flags[selector - 2];
        if (selector == SLOT_DECK) return g_bitmap_slots.deck;
        if (selector >= 100 && selector < 150) return g_bitmap_slots.board_flags[selector - 100];
        if (selector >= 2000 && selector < 2010) return g_bitmap_slots.inline_pictures[selector - 2000];
        if (selector >= 10000 && selector < 10004) return g_bitmap_slots.book_pictures[selector - 10000];
        return platform::Bitmap();
    }
};

TEST_F(PictureSlotTest, ColourTableRules) {
    // One file serves every case. Its path names a TUTR1 folder throughout, so a differing result
    // comes from the book state, the request or the selector.
    write_file("HANDS/TUTR1/pic.bmp", red_at_200());
    struct Case {
        const char* what;
        bool book;
        const char* code;
        int request;
        int selector;
        // True when pixel 200 must come out red, false when it must come out black.
        bool full_table;
    };
    // In an open book the general slot needs a request of 256 for the full table, while a book
    // picture gets it unasked. TUTR books, matched by prefix in either case, and the exact code
    // KPX refuse it even on request; the deck slot is exempt from the TUTR rule.
    const Case cases[] = {
        {"outside books, general slot", false, "", 0, SLOT_GENERAL, true},
        {"outside books, an inline picture", false, "", 0, 2003, true},
        {"outside books, a team flag", false, "", 0, 2, false},
        {"a team flag asked for 256", false, "", 256, 3, true},
        {"a book, asked for 256", true, "BRIDGE", 256, SLOT_GENERAL, true},
        {"a book, no request", true, "BRIDGE", 0, SLOT_GENERAL, false},
        {"a book picture", true, "BRIDGE", 0, 10001, true},
        {"TUTR book, asked for 256", true, "tutr1", 256, 2005, false},
        {"TUTR book picture", true, "TUTR1", 0, 10000, false},
        {"KPX book", true, "KPX", 256, SLOT_GENERAL, false},
        {"KPX is the whole code", true, "KPXA", 256, SLOT_GENERAL, true},
        {"the deck, TUTR book", true, "TUTR", 0, SLOT_DECK, true},
        {"a board flag", false, "", 0, 120, true},
    };
    for (const Case& c : cases) {
        // The book state must be in place before the load, which chooses the colour table from it.
        g_book.open = c.book;
        g_book.code = c.code;
        platform::Bitmap b = load(c.selector, "HANDS\\TUTR1\\pic.bmp", "", c.request);
        ASSERT_TRUE(b.valid()) << c.what;
        EXPECT_EQ(b.pixel(0, 0), c.full_table ? rgb(255, 0, 0) : rgb(0, 0, 0)) << c.what;
    }
}

TEST_F(PictureSlotTest, ABackgroundRecordsRequestIsUsedUpByTheNextLoad) {
    write_file("HANDS/B/pic.bmp", red_at_200());
    g_book.open = true;
    g_book.code = "B";
    // The slot fields as the caller set them: the load reads them and puts them back.
    g_bitmap_slots.selector = 2001;
    g_bitmap_slots.picture_path = "HANDS\\B\\pic.bmp";
    g_bitmap_slots.palette_request = 256;
    load_bitmap_slot(nullptr);
    EXPECT_EQ(g_bitmap_slots.inline_pictures[1].pixel(0, 0), rgb(255, 0, 0));
    // Selector and request are cleared once used, so they cannot steer a later load.
    EXPECT_EQ(g_bitmap_slots.selector, 0);
    EXPECT_EQ(g_bitmap_slots.palette_request, 0);
    // A request left pending by a background record goes with whichever load comes first.
    g_bitmap_slots.palette_request = 256;
    // The explicit request of 0 wins over the pending 256: in a book without a request, pixel 200
    // reads black. The pending value is still cleared.
    EXPECT_EQ(load(2002, "HANDS\\B\\pic.bmp", "", 0).pixel(0, 0), rgb(0, 0, 0));
    EXPECT_EQ(g_bitmap_slots.palette_request, 0);
    EXPECT_EQ(g_bitmap_slots.picture_path, "HANDS\\B\\pic.bmp");
    EXPECT_EQ(g_pack_lookup.start, -1);
}

TEST_F(PictureSlotTest, APackedPictureIsReadFromData) {
    copy_fixture("pack");
    // The test sets no document name: the pack is found beside the picture path, and the entry
    // name is matched without regard to case.
    platform::Bitmap b = load(SLOT_GENERAL, "BOOKS\\PICTURE.BMP", "picture.bmp");
    ASSERT_TRUE(b.valid());
    EXPECT_EQ(b.width(), 2);
    EXPECT_EQ(b.pixel(0, 1), rgb(255, 0, 0));
    // The deck slot reads plain files only.
    EXPECT_FALSE(load(SLOT_DECK, "BOOKS\\PICTURE.BMP", "PICTURE.BMP").valid());
}

TEST_F(PictureSlotTest, ANewPictureReplacesTheOld) {
    // The two pictures differ in size as well as colour, so the width alone tells which one the
    // slot holds.
    write_file("p/one.bmp", make_bmp24(1, 1, rgb(1, 1, 1)));
    write_file("p/two.bmp", make_bmp24(2, 2, rgb(2, 2, 2)));
    load(2004, "p\\one.bmp");
    platform::Bitmap second = load(2004, "p\\two.bmp");
    EXPECT_EQ(second.width(), 2);
    EXPECT_EQ(g_bitmap_slots.inline_pictures[4].pixel(0, 0), rgb(2, 2, 2));
}

TEST_F(PictureSlotTest, FailedLoadsLeaveNoStalePicture) {
    write_file("p/one.bmp", make_bmp24(1, 1, rgb(1, 1, 1)));
    // Forty bytes end inside the BMP headers, before any pixel data.
    write_file("p/bad.bmp", make_bmp24(1, 1, rgb(1, 1, 1)).substr(0, 40));
    // A missing file keeps the general picture; the flags and book pictures are let go first.
    for (int selector : {SLOT_GENERAL, SLOT_SPLASH, 2, 3, 10002}) load(selector, "p\\one.bmp");
    // The general and splash slots still hold one.bmp here. The missing file has to be tried
    // before the damaged one, which empties the general slot.
    EXPECT_TRUE(load(SLOT_GENERAL, "p\\missing.bmp").valid());
    EXPECT_TRUE(load(SLOT_SPLASH, "p\\missing.bmp").valid());
    EXPECT_FALSE(load(2, "p\\missing.bmp").valid());
    EXPECT_FALSE(load(10002, "p\\missing.bmp").valid());
    // A damaged picture empties its slot.
    EXPECT_FALSE(load(SLOT_GENERAL, "p\\bad.bmp").valid());
    EXPECT_FALSE(load(3, "p\\bad.bmp").valid());
}

TEST_F(PictureSlotTest, OnlyPagePicturesBecomeTheBackgroundName) {
    write_file("p/one.bmp", make_bmp24(1, 1, rgb(1, 1, 1)));
    load(SLOT_GENERAL, "p\\one.bmp");
    EXPECT_EQ(g_bitmap_slots.background_picture_name, "p\\one.bmp");
    // Cleared so that a write by any of the next loads would show.
    g_bitmap_slots.background_picture_name.clear();
    for (int selector : {2, 3, 2000, 10000}) load(selector, "p\\one.bmp");
    EXPECT_EQ(g_bitmap_slots.background_picture_name, "");
    // Selectors without a slot read the file and store nothing.
    EXPECT_FALSE(load(7, "p\\one.bmp").valid());
}

// An 8-bit picture of side x side pixels, all of colour index 0, written sparse (it takes no room).
void write_square_picture(const fs::path& file, std::uint32_t side) {
    // A tiny picture supplies valid headers and a colour table. Cutting at 54 + 256 * 4 = 1078
    // bytes drops its pixels, then the file size at byte 2, the width at 18 and the height at 22
    // are overwritten. BMP rows are padded to four bytes, so side must be a multiple of 4 for side
    // * side to be the pixel data's length.
    std::string head = make_bmp8(4, {{0, 0, 0, 0}}, std::vector<platform::Color>(256, rgb(9, 9, 9)));
    head.resize(54 + 1024);
    put_u32(head, 18, side);
    put_u32(head, 22, side);
    put_u32(head, 2, static_cast<std::uint32_t>(head.size() + static_cast<std::size_t>(side) * side));
    fs::create_directories(file.parent_path());
    { std::ofstream(file, std::ios::binary) << head; }
    // Growing the file fills it with zero bytes, which are the pixels of index 0. The stream must
    // be closed first, so that the header is already on disk.
    fs::resize_file(file, head.size() + static_cast<std::uintmax_t>(side) * side);
}

TEST_F(PictureSlotTest, AllSlotsTogetherStayWithinThePixelBudget) {
    // Three pictures of 4096 x 4096 fill the budget exactly.
    const std::uint32_t side = 4096;
    // The steps below rest on this equality, 3 * 16,777,216 = 50,331,648, so the test stops here
    // if the budget changes.
    ASSERT_EQ(3LL * side * side, PICTURE_PIXEL_BUDGET);
    write_square_picture(folder / "p" / "big.bmp", side);
    write_file("p/small.bmp", make_bmp24(2, 2, rgb(1, 2, 3)));
    EXPECT_TRUE(load(SLOT_GENERAL, "p\\small.bmp").valid());
    EXPECT_TRUE(load(2000, "p\\big.bmp").valid());
    EXPECT_TRUE(load(2001, "p\\big.bmp").valid());
    // The third would pass the budget by the small picture's four pixels: it is not loaded.
    EXPECT_FALSE(load(2002, "p\\big.bmp").valid());
    EXPECT_FALSE(load(10001, "p\\big.bmp").valid());
    // Board flags share the same budget, so none of the fifty can slip in where the inline and
    // book slots were refused.
    for (int flag = 100; flag < 150; ++flag) EXPECT_FALSE(load(flag, "p\\big.bmp").valid()) << flag;
    // Refused as a missing picture is: the general slot keeps what it had.
    EXPECT_TRUE(load(SLOT_SPLASH, "p\\small.bmp").valid());
    load(SLOT_GENERAL, "p\\big.bmp");
    EXPECT_EQ(g_bitmap_slots.general.width(), 2);
    // Two big pictures plus four pixels each in the general and splash slots: 33,554,432 + 8.
    EXPECT_EQ(picture_slot_pixels(), 2LL * side * side + 8);
    // A slot's own picture does not count against its replacement; freed slots make room.
    EXPECT_TRUE(load(2001, "p\\big.bmp").valid());
    // Emptying both small slots gives back their 8 pixels, so a third big picture reaches the
    // budget exactly, which is still allowed.
    g_bitmap_slots.general = platform::Bitmap();
    g_bitmap_slots.splash = platform::Bitmap();
    EXPECT_TRUE(load(2002, "p\\big.bmp").valid());
    EXPECT_EQ(picture_slot_pixels(), PICTURE_PIXEL_BUDGET);
}

TEST_F(PictureSlotTest, AHugePackedPictureIsReadNoFurtherThanThePictureLimit) {
    // The INDEX names one picture that runs to the end of a 6 GB DATA.
    write_file("p/INDEX", index_record("HUGE.BMP", 0));
    { std::ofstream(folder / "p" / "DATA") << "BM"; }
    // The ull suffix keeps the shift in 64 bits, as 6 * 2^30 = 6,442,450,944 does not fit in 32.
    fs::resize_file(folder / "p" / "DATA", 6ull << 30);
    EXPECT_FALSE(load(2000, "p\\huge.bmp", "huge.bmp").valid());
}

TEST_F(FilePackTest, TheIndexIsReadOncePerFolder) {
    write_file("a/INDEX", index_record("ONE.LIN", 0) + index_record("TWO.LIN", 3));
    write_file("a/DATA", "onetwo");
    write_file("b/INDEX", index_record("THREE.LIN", 0));
    write_file("b/DATA", "three");
    lookup("a\\x.lin", "one.lin");
    EXPECT_EQ(g_pack_lookup.start, 0);
    const std::string* first = pack_index_bytes("a\\INDEX");
    ASSERT_NE(first, nullptr);
    // The INDEX is changed behind the program's back, same size and time: the kept copy answers.
    const auto when = fs::last_write_time(folder / "a" / "INDEX");
    {
        // Opening for both reading and writing keeps the contents, so just the first byte changes
        // and ONE.LIN becomes XNE.LIN on disk at the same size.
        std::fstream f(folder / "a" / "INDEX", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(0);
        f << "X";
    }
    // Restored after the stream has closed, since its write would otherwise move the time again.
    fs::last_write_time(folder / "a" / "INDEX", when);
    lookup("a\\x.lin", "two.lin");
    EXPECT_EQ(g_pack_lookup.start, 3);
    // The name is no longer in the file on disk, so a hit can come from the kept copy alone.
    lookup("a\\x.lin", "one.lin");
    EXPECT_EQ(g_pack_lookup.start, 0) << "read again";
    // Another folder's INDEX takes its place; a changed one is read again.
    lookup("b\\x.lin", "three.lin");
    EXPECT_EQ(g_pack_lookup.start, 0);
    write_file("a/INDEX", index_record("FOUR.LIN", 0));
    lookup("a\\x.lin", "four.lin");
    EXPECT_EQ(g_pack_lookup.start, 0);
    lookup("a\\x.lin", "one.lin");
    // ONE.LIN was in the old INDEX of this folder, so a miss proves that the kept copy was
    // dropped.
    EXPECT_EQ(g_pack_lookup.start, -1);
    // A folder without one finds nothing, and one that gains an INDEX is seen.
    lookup("c\\x.lin", "one.lin");
    EXPECT_EQ(g_pack_lookup.start, -1);
    write_file("c/INDEX", index_record("ONE.LIN", 0));
    write_file("c/DATA", "one");
    lookup("c\\x.lin", "one.lin");
    EXPECT_EQ(g_pack_lookup.start, 0);
}

}  // namespace
