/*
 * Drives the running program through painting its deal window, then judges the result by sampling
 * pixels and by reading the layout that the paint leaves behind. A test usually changes global
 * state (display options, painter flags, the book, the language), calls paint(), and only then
 * looks at the off-screen picture, the window surface or g_contents_layout. The fixture starts on
 * page 0, the card table; book() switches to page 1, the list of chapters. A few checks call
 * helpers such as page_button_words and select_box_style directly, without a paint.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <string>

#include "engine/book_state.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "base/fonts.h"
#include "base/language.h"
#include "base/message_catalogue.h"
#include "base/text_encoding.h"
#include "base/user_profile.h"
#include "support/program_fixture.h"
#include "table/contents_screen.h"
#include "table/deal_window.h"
#include "table/layout.h"
#include "base/main_window.h"
#include "table/painter.h"

using platform::Bitmap;
using platform::Color;
using platform::Rect;
using platform::rgb;

namespace {

// The off-screen picture holds 5 bits a channel.
bool near(Color a, Color b) {
    // A channel of 5 bits moves in steps of about 8, so a colour such as 200 can read back a few
    // units away from what was asked for. Black survives exactly, which is why one scan below can
    // compare with ==.
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

constexpr Color kCyan = rgb(0, 255, 255), kWhite = rgb(255, 255, 255), kBlack = rgb(0, 0, 0);
constexpr Color kLightGrey = rgb(192, 192, 192);

class PainterTest : public ProgramTest {
protected:
    // The book is written before start() so that it is there when the program opens. A failed
    // ASSERT here keeps the test body from running, so the tests may use g_deal_window unchecked.
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        ASSERT_NE(g_deal_window, nullptr);
        // The minimal start document declares no book: the table, not its empty contents page.
        g_deal_window_state.page = 0;
        paint();
    }
    // Asks for a refresh and then runs the queue, so whatever is read afterwards reflects the
    // state set before the call.
    void paint() {
        refresh_deal_window(1);
        pump();
    }
    Color at(int x, int y) const { return offscreen_picture().pixel(x, y); }
    // Reads the window itself, where at() reads the picture behind it. Comparing the two tells
    // whether the copy to the window took place.
    Color on_screen(int x, int y) const { return platform::window_surface(g_deal_window).pixel(x, y); }
    int table_height() const { return platform::client_rect(g_deal_window).height() - g_layout.toolbar_height; }

    // Entries are indexed from 0 while titles count from 1, so entry 0 is stem + "1". The list
    // page, current entry, cover and list layout keep their earlier values; a test that depends on
    // them sets them itself.
    void book(int chapters, const std::string& stem) {
        g_book.open = true;
        g_book.chapters.clear();
        for (int i = 1; i <= chapters; ++i) g_book.chapters.push_back(BookChapter{stem + std::to_string(i), "", 1, 0, 0});
        g_deal_window_state.page = 1;
        g_deal_window_state.repaginate = 1;
    }
};

TEST_F(PainterTest, TheEmptyTableIsPaintedOffScreenAndCopiedInOneStep) {
    const Bitmap& picture = offscreen_picture();
    ASSERT_TRUE(picture.valid());
    EXPECT_EQ(picture.format(), platform::PixelFormat::Rgb555);
    EXPECT_EQ(picture.width(), 800);
    EXPECT_EQ(picture.height(), 525);
    const Color deal = g_display_colors.color[SLOT_DEAL], hand = g_display_colors.color[SLOT_HAND];
    EXPECT_TRUE(near(at(150, 120), deal));  // felt between the title box and the hands
    EXPECT_TRUE(near(at(400, g_layout.lower_area_top + 20), hand));  // the framed table's lower area
    EXPECT_EQ(on_screen(150, 120), at(150, 120));
    EXPECT_EQ(on_screen(400, g_layout.lower_area_top + 20), at(400, g_layout.lower_area_top + 20));
}

TEST_F(PainterTest, ThePictureIsKeptBetweenPaintsAndMadeAgainAfterAResize) {
    // constBits() does not detach a shared QImage, so the address identifies the pixel buffer;
    // bits() could make a deep copy and spoil the comparison.
    const unsigned char* before = offscreen_picture().image().constBits();
    paint();
    EXPECT_EQ(offscreen_picture().image().constBits(), before);
    platform::show_window(g_deal_window, platform::SHOW_MAXIMIZED);
    paint();
    EXPECT_EQ(offscreen_picture().width(), 1024);
    EXPECT_EQ(offscreen_picture().height(), 693);
    // The large table stands in its fixed upper part, the lower area under it.
    EXPECT_TRUE(near(at(100, 510), g_display_colors.color[SLOT_DEAL]));
    EXPECT_TRUE(near(at(500, 540), g_display_colors.color[SLOT_HAND]));
}

TEST_F(PainterTest, BigDealFillsTheTableArea) {
    g_display_options.big_deal = 1;
    paint();
    EXPECT_TRUE(near(at(400, 480), g_display_colors.color[SLOT_DEAL]));
}

TEST_F(PainterTest, APaintThatMustNotShowFillsOnlyThePicture) {
    const Color before = on_screen(150, 120);
    g_painter.suppress_blit = 1;
    // The new colour makes picture and window differ. Without it the window check would pass
    // whether or not the copy was held back.
    g_display_colors.color[SLOT_DEAL] = rgb(200, 0, 0);
    paint();
    EXPECT_TRUE(near(at(150, 120), rgb(200, 0, 0)));
    EXPECT_EQ(on_screen(150, 120), before);
    g_painter.suppress_blit = 0;
    paint();
    EXPECT_EQ(on_screen(150, 120), at(150, 120));
}

TEST_F(PainterTest, APictureThatCannotBeMadeIsReportedOnceInTheLanguageAndClosesTheWindow) {
    g_language = LANG_GERMAN;
    // 1000 pixels is far below the 800 x 525 = 420000 the picture needs. The existing picture must
    // also be deleted, because it is kept between paints and the limit would otherwise never be
    // met.
    platform::set_picture_pixel_limit(1000);
    delete_offscreen_picture();
    paint();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].text, to_code_page(paint_failure_text(LANG_GERMAN), 1252));
    EXPECT_FALSE(boxes[0].text.empty());
    EXPECT_EQ(g_painter.paint_disabled, 1);
    EXPECT_EQ(g_deal_window, nullptr);  // the normal close ran
    // Shows that the German check above could not have been met by the English text. The
    // std::string makes this a comparison of contents.
    EXPECT_NE(std::string(paint_failure_text(LANG_ENGLISH)), paint_failure_text(LANG_GERMAN));
}

TEST_F(PainterTest, TheFailureBoxTakesTheCatalogueTextOfAE053WhenOneIsLoaded) {
    write_file("09c", "AE053\tThe table cannot be drawn.\n");
    ASSERT_EQ(xlate_load("09", &g_fallback_catalogue, "", "c"), 0);
    platform::set_picture_pixel_limit(1000);
    delete_offscreen_picture();
    paint();
    // Freed before the assertions, since a failing ASSERT returns at once and would leave the
    // global catalogue loaded.
    xlate_free(&g_fallback_catalogue);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].text, "The table cannot be drawn.");
}

TEST_F(PainterTest, AfterAFailureLaterPaintsOnlyValidate) {
    g_painter.paint_disabled = 1;
    // The changed colour would show up in the picture if anything were still drawn. The paint must
    // still clear the invalid area, or the window would stay due for painting.
    g_display_colors.color[SLOT_DEAL] = rgb(200, 0, 0);
    paint();
    EXPECT_FALSE(platform::has_invalid_area(g_deal_window));
    EXPECT_FALSE(near(at(400, 200), rgb(200, 0, 0)));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PainterTest, SeventeenChaptersStandInOneCentredColumn) {
    book(17, "Chapter ");
    paint();
    const ContentsPageLayout& L = g_contents_layout;
    EXPECT_EQ(L.rows_per_column, 18);
    EXPECT_EQ(L.list_bottom, table_height() - 6);
    EXPECT_EQ(L.list_top, L.list_bottom - 18 * 24);
    EXPECT_EQ(L.last_column, 0);
    // Holds the index of the last page, not a count: 0 means one page, and 30 pages give 29. Loops
    // over pages therefore run with <=.
    EXPECT_EQ(L.list_page_count, 0);
    // Equal margins on both sides make left + right equal the width of 800; the 1 allows for
    // rounding when an odd remainder is halved.
    EXPECT_NEAR(L.column_left[0] + L.column_right[0], 800, 1);
    EXPECT_EQ(L.column_first_entry[0], 0);
    EXPECT_TRUE(L.prev_page_rect.empty());
    EXPECT_TRUE(L.next_page_rect.empty());
    // Cyan ground, the column's white box down to its last entry, the 18th row left empty.
    EXPECT_TRUE(near(at(10, 10), kCyan));
    // Rows are 24 pixels high and counted from 0, so row 16 is the 17th and last entry, and + 12
    // is the middle of the row.
    EXPECT_TRUE(near(at(L.column_left[0] + 2, L.list_top + 16 * 24 + 12), kWhite));
    EXPECT_TRUE(near(at(L.column_left[0] + 2, L.list_top + 17 * 24 + 12), kCyan));
    EXPECT_TRUE(near(at(L.column_left[0] - 3, L.list_top + 12), kCyan));
    EXPECT_EQ(g_deal_window_state.repaginate, 0);
    // Every entry is drawn: black text on each row of the column.
    for (int row = 0; row < 17; ++row) {
        bool ink = false;
        // Starts 5 pixels inside the column and ends 2 short of the next row, so ink that is found
        // belongs to this row.
        for (int x = L.column_left[0] + 5; x < L.column_right[0] && !ink; ++x)
            for (int y = L.list_top + row * 24; y < L.list_top + row * 24 + 22 && !ink; ++y)
                ink = at(x, y) == kBlack;
        EXPECT_TRUE(ink) << row;
    }
}


TEST_F(PainterTest, AMiddlePageShowsBothPageButtons) {
    book(60, "A long chapter title about the play of the hand, part ");
    paint();
    // A reference to the global, so it shows the new layout after each paint() without being
    // fetched again.
    const ContentsPageLayout& L = g_contents_layout;
    // 21 entries go on a page: 0-20, 21-41 and 42-59, so the last page has index 2.
    ASSERT_EQ(L.list_page_count, 2);
    EXPECT_TRUE(L.prev_page_rect.empty());
    EXPECT_EQ(L.next_page_rect, (Rect{730, 10, 790, 70}));
    g_contents_layout.current_list_page = 1;
    paint();
    // The buttons have no fixed places. With both shown, the previous button stands left of the
    // next one; on the last page it moves into the right-hand place at 730. The rectangles are
    // only right for the page last painted.
    EXPECT_EQ(L.prev_page_rect, (Rect{660, 10, 720, 70}));
    EXPECT_EQ(L.next_page_rect, (Rect{730, 10, 790, 70}));
    EXPECT_EQ(L.column_first_entry[0], 21);
    // White boxes with black triangles, the words below them.
    EXPECT_TRUE(near(at(663, 15), kWhite));
    EXPECT_TRUE(near(at(690, 40), kBlack));
    EXPECT_TRUE(near(at(760, 40), kBlack));
    EXPECT_TRUE(near(at(733, 15), kWhite));
    g_contents_layout.current_list_page = 2;
    paint();
    EXPECT_EQ(L.prev_page_rect, (Rect{730, 10, 790, 70}));
    EXPECT_TRUE(L.next_page_rect.empty());
    EXPECT_EQ(L.column_first_entry[0], 42);
}

TEST_F(PainterTest, HoveredAndPressedPageButtonsAndEntries) {
    book(60, "A long chapter title about the play of the hand, part ");
    paint();
    g_contents_pointer.hovered_arrow = 2;
    g_contents_pointer.hovered_entry = 3;
    // Entry 5 is kept apart from the hovered entry 3, whose light grey ground (192) would also
    // pass for the grey text (191) looked for below.
    g_book.current_entry = 5;
    paint();
    const ContentsPageLayout& L = g_contents_layout;
    EXPECT_TRUE(near(at(760, 40), kLightGrey));  // hovered only: light grey triangle
    EXPECT_TRUE(near(at(L.column_left[0] + 2, L.list_top + 3 * 24 + 12), kLightGrey));
    // The hover values stay set, so this also checks that pressed wins over hovered.
    g_contents_pointer.pressed_arrow = 2;
    g_contents_pointer.pressed_entry = 3;
    paint();
    const Color auction = g_display_colors.color[SLOT_AUCTION];
    EXPECT_TRUE(near(at(760, 40), auction));
    EXPECT_TRUE(near(at(L.column_left[0] + 2, L.list_top + 3 * 24 + 12), auction));
    // The current chapter is written in grey.
    bool grey = false;
    for (int x = L.column_left[0] + 5; x < L.column_right[0] && !grey; ++x)
        for (int y = L.list_top + 5 * 24; y < L.list_top + 5 * 24 + 22 && !grey; ++y) grey = near(at(x, y), rgb(191, 191, 191));
    EXPECT_TRUE(grey);
}

TEST_F(PainterTest, EveryChapterIsReachableAndColumnsStayOnThePage) {
    // The plain layout has to come first: book() does not clear list_layout, so the font and
    // positions set in the second round would carry over.
    for (bool own_layout : {false, true}) {
        book(400, "Ch ");
        if (own_layout) {
            platform::FontSpec s;
            s.height = -18;
            s.face = "Arial";
            g_book.list_layout.font = platform::Font(s);
            g_book.list_layout.left = 30;
            g_book.list_layout.top = 40;
            g_book.list_layout.line_height = 20;
            g_book.list_layout.gap = 2;
        }
        paint();
        ContentsPageLayout& L = g_contents_layout;
        SCOPED_TRACE(own_layout);
        int expected_first = 0;
        for (int page = 0; page <= L.list_page_count; ++page) {
            // Each page must begin right after the last entry of the one before. Together with the
            // final total of 400, this proves that no chapter is skipped or repeated.
            EXPECT_EQ(L.page_first_entry[page], expected_first);
            expected_first = L.page_last_entry[page] + 1;
            L.current_list_page = page;
            // The column fields describe the page last painted, so each page is painted before its
            // columns are checked.
            paint();
            for (int c = 0; c <= L.last_column; ++c) {
                EXPECT_LE(L.column_right[c], L.list_right);
                if (c > 0) {
                    EXPECT_GE(L.column_left[c], L.column_right[c - 1] + 10);
                }
            }
        }
        EXPECT_EQ(expected_first, 400);
        EXPECT_GT(L.list_page_count, 0);
        if (own_layout) {
            EXPECT_TRUE(near(at(5, 5), kBlack));  // the book's own list has a black ground
        }
    }
}

TEST_F(PainterTest, ATallCoverLeavesOneRowAndThePagesStillEnd) {
    book(30, "A long chapter title about the play of the hand, part ");
    // The cover is taller than the whole picture, so no height is left for the list. One row must
    // remain even so: with none, no page would take an entry and paging could not end. 30 entries
    // at one a page give a last index of 29.
    g_book.cover_picture = Bitmap(300, 900);
    g_book.cover_picture.fill(rgb(0, 0, 128));
    paint();
    const ContentsPageLayout& L = g_contents_layout;
    EXPECT_EQ(L.rows_per_column, 1);
    EXPECT_EQ(L.list_page_count, 29);
    EXPECT_EQ(L.page_last_entry[29], 29);
    EXPECT_TRUE(near(at(400, 100), rgb(0, 0, 128)));  // the cover, centred, 3 pixels from the top
    EXPECT_TRUE(near(at(400, 2), kCyan));
}

TEST_F(PainterTest, AResizeReturnsTheContentsToTheFirstPage) {
    book(60, "A long chapter title about the play of the hand, part ");
    paint();
    g_contents_layout.current_list_page = 2;
    paint();
    ASSERT_EQ(g_contents_layout.column_first_entry[0], 42);
    platform::show_window(g_deal_window, platform::SHOW_MAXIMIZED);
    paint();
    EXPECT_EQ(g_contents_layout.current_list_page, 0);
    EXPECT_EQ(g_contents_layout.column_first_entry[0], 0);
    EXPECT_EQ(g_contents_layout.list_bottom, 693 - 6);
    // The button keeps its distance from the right edge: 1024 - 10 = 1014, and 60 less is 954.
    EXPECT_EQ(g_contents_layout.next_page_rect, (Rect{954, 10, 1014, 70}));
}

TEST_F(PainterTest, PageButtonWordsFollowTheLanguage) {
    const char* first = nullptr;
    const char* second = nullptr;
    // The third argument picks the next button (true) or the previous one (false). Polish gets the
    // English words.
    page_button_words(LANG_GERMAN, true, &first, &second);
    EXPECT_STREQ(first, "Nächste");
    EXPECT_STREQ(second, "Seite");
    page_button_words(LANG_FRENCH, false, &first, &second);
    EXPECT_STREQ(first, "Donnes");
    EXPECT_STREQ(second, "précédentes");
    page_button_words(LANG_POLISH, false, &first, &second);
    EXPECT_STREQ(first, "Previous");
    EXPECT_STREQ(second, "page");
    // The words of every language stay inside the window.
    for (int language = 1; language <= LANGUAGE_COUNT; ++language) {
        g_language = language;
        apply_language_strings();
        book(60, "A long chapter title about the play of the hand, part ");
        g_contents_layout.current_list_page = 1;
        paint();
        // Column 798 lies 8 pixels right of the next button's edge at 790, and the rows cover the
        // words beneath it. A word running too far right would leave something other than cyan
        // here.
        for (int y = 60; y < 120; ++y) EXPECT_TRUE(near(at(798, y), kCyan)) << language << " " << y;
    }
}

TEST_F(PainterTest, BoxStyles) {
    Bitmap b(10, 10);
    platform::Canvas c(b);
    // Indexed by the box kind. The brush is asked for its colour directly, not through a 5-bit
    // pixel, so the match is exact; the dark kinds 3 and 5 take white text.
    const Color brushes[] = {rgb(192, 192, 192), rgb(255, 255, 255), rgb(64, 255, 64),
                             rgb(48, 48, 207),   rgb(255, 64, 64),   rgb(0, 0, 0)};
    for (int kind = 0; kind <= 5; ++kind) {
        select_box_style(c, kind);
        EXPECT_EQ(c.brush().color(), brushes[kind]) << kind;
        EXPECT_EQ(c.text_color(), kind == 3 || kind == 5 ? rgb(255, 255, 255) : rgb(0, 0, 0)) << kind;
    }
}

}  // namespace
