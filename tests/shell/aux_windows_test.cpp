/*
 * Starts the program on a minimal book for each test, then checks that a display option toggles
 * with an immediate repaint, that the deal window outlives the auxiliary ones only while a book is
 * open, and that the auction box pointer is cleared along with its window.
 */
#include <gtest/gtest.h>

#include "engine/book_state.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "shell/aux_windows.h"
#include "base/user_profile.h"
#include "table/deal_window.h"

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
    // Clears any pending repaint first, so an invalid area found after the toggle could only come
    // from the toggle.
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
