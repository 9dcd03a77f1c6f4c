// What the window shows after a user's step, read from the picture Qt presents once the program's
// loop has run: links that open documents, a problem and a deal opened from a full-height page, a
// lesson's cards played with pictures of cards off, the title after Back into the chapter before, the
// chapter-header picture and a problem's page text.
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "base/app_state.h"
#include "base/command_ids.h"
#include "base/main_window.h"
#include "base/user_profile.h"
#include "bmp_builder.h"
#include "engine/book_state.h"
#include "engine/document_state.h"
#include "engine/movie_state.h"
#include "engine/play_state.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "platform/window_internal.h"
#include "program_fixture.h"
#include "table/hands_view.h"
#include "user_view.h"

using namespace platform;

namespace {

const char* const HOLDUP_DEAL = "md|1SA73HKQ5DK42CAJ94,SKQJ95HJT98D76C73,S84HA73DQJT95CK62,ST62H642DA83CQT85|";

std::string deal_file() {
    std::string owners;
    for (int seat = 1; seat <= 4; ++seat) owners += std::string(13, static_cast<char>(seat));
    return std::string(1, '\xC9') + "deal\x80" + "ab" + owners + "xyz";
}

// A book of two chapters in the demo problem's folder: the first a full-height page with links to a
// lesson, a problem and a deal file under a chapter-header picture; the second a table page whose
// movie plays a trick.
class WhatTheUserSees : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        copy_demo_problem();
        write_file("BOOKS/BOOK.LIN", "bk|Screens,STARTER,First chapter,ONE.LIN,Second chapter,TWO.LIN|");
        // A plain blue header; the chapter's title is written on it in white.
        std::vector<std::vector<int>> rows(40, std::vector<int>(300, 0));
        write_file("hands/STARTER/chSTARTER.bmp", make_bmp8(300, rows, {rgb(0, 0, 160)}));
        write_file("hands/STARTER/ONE.LIN",
                   "mn|First chapter|bt||p1|255,255,255,700,-24,Arial,400,-18,,0,10,8,0|"
                   "nt|\r\n\r\n\r\nThe first chapter's page. ^*FLESSON.LIN,Open the lesson^*N, "
                   "^*FDRAW1.P01,play the problem^*N or ^*FDEAL.DLX,see the deal^*N.|pg||"
                   "nt|\r\n\r\n\r\nThe first chapter's last page.|pg||");
        write_file("hands/STARTER/LESSON.LIN",
                   "mn|The linked lesson|bt||nt|\r\n\r\n\r\nThe linked lesson's page: ^*FLESSON2.LIN,on to the next^*N.|pg||");
        write_file("hands/STARTER/LESSON2.LIN", "mn|The next lesson|bt||nt|\r\n\r\n\r\nThe next lesson's page.|pg||");
        write_file("hands/STARTER/TWO.LIN", std::string("mn|Second chapter|st||") + HOLDUP_DEAL +
                                                "mb|1N|mb|P|mb|P|mb|P|nt|The second chapter.|pg||"
                                                "pc|SK|pc|S4|pc|S6|pc|S3|nt|A trick.|pg||");
        write_file("hands/STARTER/DEAL.DLX", deal_file());
        ASSERT_EQ(start(), 1);
        ASSERT_EQ(g_deal_window_state.page, 1);
    }
    void open_chapter_line(int entry) {
        ASSERT_TRUE(user_view::click_shown(user_view::chapter_line(entry))) << "chapter " << entry;
        ASSERT_EQ(g_book.current_entry, entry);
    }
    std::string shown_title() const { return g_deal_window->widget->windowTitle().toStdString(); }
    // A card of the deal shown where the table drew it.
    bool card_shown(const QImage& picture, int suit, int rank) const {
        const Rect r = g_hands_view.card_rect[suit][rank];
        return !r.empty() && !user_view::blank(picture, r);
    }
};

TEST_F(WhatTheUserSees, ALinkToALessonShowsItsPageWithLiveLinks) {
    open_chapter_line(0);
    ASSERT_TRUE(user_view::click_link("LESSON.LIN"));
    ASSERT_NE(g_document.name.find("LESSON.LIN"), std::string::npos);
    const QImage picture = user_view::presented();
    for (const std::string& f : user_view::page_faults(picture)) ADD_FAILURE() << f;
    EXPECT_GT(user_view::ink(picture, user_view::lay_out_page().page), 5000) << "hardly anything on the page";
    // Its own link answers a click.
    ASSERT_TRUE(user_view::click_link("LESSON2.LIN")) << "the linked lesson's link is not shown";
    EXPECT_NE(g_document.name.find("LESSON2.LIN"), std::string::npos);
    EXPECT_GT(user_view::ink(user_view::presented(), user_view::lay_out_page().page), 5000);
}

// Opened from a full-height page, the problem shows its table with the chapter's text below it, and
// keys change what it shows.
TEST_F(WhatTheUserSees, AProblemFromAFullHeightPageShowsItsTableAndThePageText) {
    open_chapter_line(0);
    ASSERT_TRUE(user_view::click_link("DRAW1.P01"));
    ASSERT_EQ(g_document.mode, DOC_PROBLEM);
    const QImage at_start = user_view::presented();
    EXPECT_TRUE(card_shown(at_start, HEARTS, RANK_ACE)) << "South's hand is not on the table";
    // The chapter's text stays below the table.
    const user_view::PageLayout page = user_view::lay_out_page();
    bool chapter_text = false;
    for (std::size_t i = 0; i < page.text.size(); ++i)
        if (page.text_bytes[i].find("chapter") != std::string::npos) chapter_text = !user_view::blank(at_start, page.text[i]);
    EXPECT_TRUE(chapter_text) << "the chapter's page text is not shown";
    for (const std::string& f : user_view::page_faults(at_start)) ADD_FAILURE() << f;
    // Dummy's five of hearts typed and entered.
    type_char('h');
    type_char('5');
    press_key(KEY_RETURN);
    EXPECT_NE(user_view::presented(), at_start) << "keys change nothing on the screen";
}

TEST_F(WhatTheUserSees, ADealFileFromAFullHeightPageShowsItsTable) {
    open_chapter_line(0);
    ASSERT_TRUE(user_view::click_link("DEAL.DLX"));
    ASSERT_TRUE(g_document.lin_document);
    const QImage picture = user_view::presented();
    for (int suit = SPADES; suit <= CLUBS; ++suit) EXPECT_TRUE(card_shown(picture, suit, RANK_ACE)) << suit;
}

// A test clock that looks at the screen whenever the program sleeps half a second in a step.
class LookingClock final : public Clock {
public:
    std::uint64_t now_ms() override { return now_; }
    void sleep_ms(std::uint32_t ms) override {
        if (ms == 500) seen.push_back(user_view::presented_without_loop());
        now_ += ms;
    }
    bool is_manual() const override { return true; }
    std::vector<QImage> seen;

private:
    std::uint64_t now_ = 1000;
};

TEST_F(WhatTheUserSees, WithoutPicturesOfCardsEachCardOfALessonShowsAsItIsPlayed) {
    open_chapter_line(1);
    ASSERT_EQ(g_play_settings.animate_cards, 1);
    // The toolbar's button turns the pictures of cards off.
    ASSERT_TRUE(press_toolbar_button(CMD_PICTURES_OF_CARDS));
    ASSERT_NE(g_display_options.pictures_of_cards, 1);
    const QImage before = user_view::presented();
    LookingClock looking;
    set_clock(&looking);
    press_key(KEY_RIGHT);
    set_clock(&manual_clock);
    ASSERT_EQ(looking.seen.size(), 3u) << "the first three cards of the trick pause";
    QImage last = before;
    for (const QImage& seen : looking.seen) {
        EXPECT_NE(seen, last) << "the card just played is not on the screen during its pause";
        last = seen;
    }
}

TEST_F(WhatTheUserSees, BackIntoThePreviousChapterShowsItsTitle) {
    open_chapter_line(1);
    ASSERT_EQ(shown_title(), "Screens - Second chapter");
    press_key(KEY_LEFT);
    ASSERT_EQ(g_book.current_entry, 0);
    EXPECT_EQ(shown_title(), "Screens - First chapter");
}

TEST_F(WhatTheUserSees, TheChapterHeaderCarriesTheChaptersTitle) {
    open_chapter_line(0);
    const QImage picture = user_view::presented();
    int title_ink = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 300; ++x) title_ink += picture.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_GT(title_ink, 20) << "no white title on the header";
    const QRgb header = picture.pixel(295, 2);
    EXPECT_TRUE(qRed(header) < 16 && qBlue(header) > 140) << "the header picture itself";
}

}  // namespace
