#include <gtest/gtest.h>

#include "engine/book_state.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "shell/aux_windows.h"
#include "base/user_profile.h"
#include "table/deal_window.h"
#include "base/command_state.h"
#include "engine/movie_table.h"
#include "lessons/books.h"
#include "lessons/movie_engine.h"
#include "engine/document_requests.h"
#include "engine/document_state.h"

using namespace platform;

namespace {

class AuxWindowsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
    }
};

TEST_F(AuxWindowsTest, PicturesOfCardsToggleTwiceRestoresAndRepaintsEachTime) {
    int start_value = g_display_options.pictures_of_cards;
    validate(g_deal_window);
    toggle_pictures_of_cards();
    EXPECT_EQ(g_display_options.pictures_of_cards, -start_value);
    EXPECT_FALSE(has_invalid_area(g_deal_window)) << "repainted at once";
    toggle_pictures_of_cards();
    EXPECT_EQ(g_display_options.pictures_of_cards, start_value);
}

TEST_F(AuxWindowsTest, ClosingADocumentKeepsTheDealWindowOnlyInABook) {
    g_book.open = true;
    destroy_aux_windows();
    EXPECT_TRUE(is_window(g_deal_window));
    g_book.open = false;
    destroy_aux_windows();
    EXPECT_FALSE(is_window(g_deal_window));
}

TEST_F(AuxWindowsTest, AnnotationWindowsCannotBeMade) {
    EXPECT_EQ(create_window("Annotation", "", STYLE_POPUP, 0, 0, 10, 10, nullptr, 0), nullptr);
    Window* box = create_window("Auct Dialog", "", STYLE_POPUP, 0, 0, 50, 20, nullptr, 0);
    ASSERT_NE(box, nullptr);
    g_aux.auction_box = box;
    destroy_window(box);
    EXPECT_EQ(g_aux.auction_box, nullptr);
}

}  // namespace

namespace {

// The SA record's request, applied after the page, becomes the auction rounds shown; the contest's
// auction box is made again for a changed count, and left alone when the count stays.
TEST_F(AuxWindowsTest, AnAuctionRoundsRequestRebuildsTheAuctionBox) {
    if (g_book.open) leave_book_mode(false);
    g_commands.contest_mode = true;
    create_auction_box();
    // A mark on the box tells the one made again (which may take the same address) from the old.
    set_window_text(g_aux.auction_box, "old");
    write_file("hands/B/SA.LIN", "sa|3|pg||sa|3|pg||sa|5|pg||");
    open_document("hands\\B\\SA.LIN");
    ASSERT_EQ(g_document.mode, DOC_LIN);
    EXPECT_EQ(g_movie_table.auction_rounds_shown, 3);
    ASSERT_TRUE(is_window(g_aux.auction_box));
    EXPECT_EQ(window_text(g_aux.auction_box), "");
    set_window_text(g_aux.auction_box, "old");
    movie_continue();
    EXPECT_EQ(g_movie_table.auction_rounds_shown, 3);
    EXPECT_EQ(window_text(g_aux.auction_box), "old") << "an unchanged count keeps the box";
    movie_continue();
    EXPECT_EQ(g_movie_table.auction_rounds_shown, 5);
    ASSERT_TRUE(is_window(g_aux.auction_box));
    EXPECT_EQ(window_text(g_aux.auction_box), "");
    g_commands.contest_mode = false;
}

}  // namespace
