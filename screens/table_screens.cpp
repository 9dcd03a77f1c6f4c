// The card table's states, set up through the engine as a movie would set them up.
#include "screens/table_screens.h"

#include <cstdio>
#include <string>

#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/deal_types.h"
#include "engine/document_state.h"
#include "engine/movie_table.h"
#include "engine/table_records.h"
#include "engine/movie_records.h"
#include "engine/play_state.h"
#include "engine/book_state.h"
#include "lessons/lesson_page_inputs.h"
#include "lessons/lesson_page_state.h"
#include "lessons/text_styles.h"
#include "engine/movie_state.h"
#include "engine/page_state.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "shell/app_main.h"
#include "base/language.h"
#include "base/user_profile.h"
#include "table/bidding_box.h"
#include "base/card_decks.h"
#include "table/deal_window.h"
#include "table/hands_view.h"
#include "table/layout.h"
#include "table/table_panels.h"
#include "table/trick_view.h"
#include "engine/match_state.h"

namespace {

int g_failed = 0;

void shoot(const std::string& dir, const std::string& name) {
    if (!platform::is_window(g_deal_window)) {
        std::fprintf(stderr, "screens: no deal window for %s\n", name.c_str());
        ++g_failed;
        return;
    }
    app_pump_messages();
    platform::invalidate(g_deal_window, nullptr, false);
    platform::update_window(g_deal_window);
    platform::Bitmap shot = platform::grab_window(g_deal_window);
    const std::string path = dir + "/" + name + ".png";
    if (!shot.valid() || !shot.save_png(path)) {
        std::fprintf(stderr, "screens: could not write %s\n", path.c_str());
        ++g_failed;
        return;
    }
    std::printf("screens: wrote %s (%dx%d)\n", path.c_str(), shot.width(), shot.height());
}

void set_language(int language) {
    g_language = language;
    apply_language_strings();
    load_card_decks();
}

void bid(const char* calls) { make_calls_from_record(calls); }
void play(const char* cards) { play_cards_from_record(cards); }

void review(int trick) {
    g_trick_review.reviewed_trick = trick - 1;
    g_deal_window_state.trick_review_counter = 4;
}

}  // namespace

// A lesson's board: South deals, and the hands as a movie's MD record gives them.
void deal_board(const char* headings_1, const char* headings_2) {
    g_deal_window_state.page = 0;
    g_document.mode = DOC_LIN;
    g_document.lesson_view = false;
    reset_movie_table_for_rerun(true);
    for (int seat = 1; seat <= 4; ++seat) g_hand_shown[seat] = -1;
    g_contract.dummy = 0;
    deal_cards_from_record("1SAKJ54HK3DA72CQ86,S86HQJT9DQJT8CAJ5,SQT3HA874DK95CK32,");
    set_vulnerability_from_record("N");
    add_heading_from_record(headings_1);
    add_heading_from_record(headings_2);
    g_trick_review = TrickReviewState{};
    g_trick_pause = TrickPauseState{};
}

// Ends a trick pause at once, as a click does.
void gather() {
    while (g_play.trick_position == 5) {
        g_movie_flags.trick_display_held = false;
        if (!finish_trick_pause()) settle_complete_trick();
    }
}

int render_table_screens(const std::string& out) {
    g_failed = 0;
    platform::show_window(g_deal_window, platform::SHOW_RESTORE);
    app_pump_messages();
    g_book.open = false;
    g_movie_flags.full_height_text = 0;
    reset_lesson_page_state();
    clear_commentary();
    set_picture_slot(0, platform::Bitmap());  // no background picture behind the lesson text
    set_language(LANG_ENGLISH);

    // A fresh deal: four hands face up, nobody has called.
    deal_board("Lesson 3", "Drawing trumps");
    shoot(out, "table_fresh_deal");

    // The auction under way, and the bidding box offered to North after West's overcall.
    bid("1S2H");
    g_auction.call_notes[2][1] = "Five @Hs and 8-15 points~an overcall at the two level";
    shoot(out, "table_auction_in_progress");
    open_bidding_box();
    g_auction.entry_level = 2;
    shoot(out, "table_bidding_box");
    bidding_box_off();
    g_auction.entry_level = g_auction.entry_strain = -1;

    // The auction finished: South plays four spades, West to lead.
    deal_board("Lesson 3", "Drawing trumps");
    bid("1SP2SP4SPPP");
    shoot(out, "table_auction_finished");

    // The opening lead and the first trick under way; the dummy goes down in columns.
    play("HQHA");
    shoot(out, "table_trick_in_progress");
    play("H2H3");
    g_play.status_text = "North wins trick 1.";
    shoot(out, "table_trick_complete");
    gather();

    // Trumps drawn; a past trick under the mouse is reviewed.
    play("S3S2SKS6");
    gather();
    play("SAS8STS7");
    gather();
    play("SJH9SQS9");
    gather();
    play("D5D3DA");
    review(3);
    shoot(out, "table_trick_review");
    g_trick_review.reviewed_trick = -1;

    // The same with the play narrated.
    g_display_options.annotate_cards = 1;
    shoot(out, "table_narration");
    review(2);
    shoot(out, "table_narration_review");
    g_trick_review.reviewed_trick = -1;
    g_display_options.annotate_cards = -1;

    // Played cards shown in their places.
    g_display_options.show_played_cards = 1;
    shoot(out, "table_played_cards_shown");
    g_display_options.show_played_cards = -1;

    // Pictures off: the hands as text diagrams.
    g_display_options.pictures_of_cards = -1;
    shoot(out, "table_text_diagrams");
    g_display_options.pictures_of_cards = 1;

    // The table above a lesson page's text, as a movie shows a board.
    {
        g_document.lesson_view = true;
        const std::string text =
            "South wins the heart ace in dummy and draws trumps at once: two rounds bring in East's nine. "
            "Which suit should declarer play next?";
        append_commentary(text.data(), text.size());
        shoot(out, "table_with_lesson_text");
        clear_commentary();
        g_document.lesson_view = false;
    }

    // Balloons and danger badges of a lesson.
    deal_board("Lesson 7", "Avoidance");
    bid("1SP2SP4SPPP");
    set_danger_seat_from_record("E");
    set_speech_balloon_from_record("WShould I lead the queen of hearts?");
    set_speech_balloon_from_record("SEast must not get the lead.");
    shoot(out, "table_balloons_and_badges");
    g_movie_table.balloons[WEST].clear();
    g_movie_table.balloons[SOUTH].clear();
    set_danger_seat_from_record("");

    // A movie's own styles: vulnerability boxes in the record, the dark auction, marked cards,
    // the trump heading of the tricks panel and the winning card marked.
    deal_board("Lesson 9", "Counting");
    bid("1SP2SP4SPPP");
    set_table_flag_from_record(FLAG_VULNERABLE_BOXES, "Y");
    highlight_cards_from_record("SAKHA", true);
    mark_suits_from_record("WD", true);
    trick_handling_from_record("T");
    play("HQHA");
    set_table_flag_from_record(FLAG_WINNING_CARD_MARKS, "");
    shoot(out, "table_movie_styles");
    set_table_flag_from_record(FLAG_DARK_AUCTION, "Y");
    shoot(out, "table_movie_dark_auction");
    set_table_flag_from_record(FLAG_DARK_AUCTION, "");
    set_table_flag_from_record(FLAG_VULNERABLE_BOXES, "");
    set_table_flag_from_record(FLAG_WINNING_CARD_MARKS, "N");
    trick_handling_from_record("D");
    clear_movie_marks();

    // A declarer-play problem: the defenders' hands face down, the verdict in the message panel.
    deal_board("", "");
    remove_headings_from_record("");
    g_document.mode = DOC_PROBLEM;
    g_document.training_level = 2;
    g_document.series_letter = 'A';
    g_document.deal_number = 3;
    bid("1SP2SP4SPPP");
    g_hand_shown[WEST] = g_hand_shown[EAST] = 1;
    play("HQHAH2H3");
    g_trick_pause.end_state = -2;
    g_play.status_text = "Correct";
    shoot(out, "table_problem_verdict");
    g_trick_pause = TrickPauseState{};
    g_document.mode = DOC_LIN;
    g_document.training_level = 0;

    // The large layout with big cards, framed and filling the window.
    platform::show_window(g_deal_window, platform::SHOW_MAXIMIZED);
    app_pump_messages();
    deal_board("Lesson 3", "Drawing trumps");
    bid("1SP2SP4SPPP");
    shoot(out, "table_large_auction_finished");
    play("HQHAH2");
    shoot(out, "table_large_trick_in_progress");
    g_display_options.big_deal = 1;
    shoot(out, "table_large_big_deal");
    g_display_options.big_deal = -1;
    platform::show_window(g_deal_window, platform::SHOW_RESTORE);
    app_pump_messages();

    // A second language: German, with the table turned so that the declarer sits at the bottom.
    set_language(LANG_GERMAN);
    deal_board("Lektion 3", "Trumpf ziehen");
    bid("PP1SP2SP4SPPP");
    shoot(out, "table_german_auction_finished");
    play("HQHAH2H3S3S2");
    g_display_options.annotate_cards = 1;
    shoot(out, "table_german_trick_in_progress");
    g_display_options.annotate_cards = -1;
    set_language(LANG_FRENCH);
    shoot(out, "table_french_trick_in_progress");
    set_language(LANG_ENGLISH);
    return g_failed;
}
