/*
 * Collects the program's state into one LessonPageInputs so that a layout works from a single set
 * of values. Pictures come through the slot functions, sizes from the deal window if it exists and
 * otherwise from the stored layout, and settings are copied from the movie's globals. The end of
 * the commentary is worked out here too, because a zero byte can be part of the mark-up. The
 * caller has to lower the shared line height before gathering, as the value is taken as found.
 */
#include "lessons/lesson_page_inputs.h"

#include <cstring>

#include "base/app_state.h"
#include "base/main_window.h"
#include "base/table_geometry.h"
#include "base/user_profile.h"
#include "engine/book_state.h"
#include "engine/document_state.h"
#include "engine/file_pack.h"
#include "engine/movie_state.h"
#include "engine/movie_table.h"
#include "engine/page_state.h"
#include "engine/question_state.h"
#include "lessons/table_requests.h"
#include "platform/system.h"
#include "platform/window.h"

const platform::Bitmap& picture_slot(int selector) {
    // One shared empty picture, so that the returned reference stays valid for a selector without
    // a slot.
    static const platform::Bitmap none;
    const platform::Bitmap* slot = bitmap_slot(selector);
    return slot ? *slot : none;
}

void set_picture_slot(int selector, const platform::Bitmap& picture) {
    // A selector without a slot is ignored and the picture is not stored.
    if (platform::Bitmap* slot = bitmap_slot(selector)) *slot = picture;
}

int commentary_text_end(const char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    const int last = size - 1;  // the last byte of the buffer always counts as its terminator
    int i = 0;
    while (i < last) {
        // Searches up to but not including the last byte. If no zero byte turns up, the result is
        // size - 1.
        const void* nul = std::memchr(buffer + i, 0, static_cast<std::size_t>(last - i));
        if (!nul) break;
        // For the bytes ` ^ 0 A 0 the zero at index 2 follows "`^" and is skipped as a style code,
        // and the zero at index 4 is returned.
        i = static_cast<int>(static_cast<const char*>(nul) - buffer);
        // A style escape "`^" carries its code in the next byte, and code 0 is the first style.
        if (!(i >= 2 && buffer[i - 1] == '^' && buffer[i - 2] == '`')) return i;
        ++i;
    }
    return last;
}

LessonPageInputs gather_lesson_page_inputs() {
    LessonPageInputs in;
    const int size = static_cast<int>(COMMENTARY_TEXT_SIZE);
    in.text = g_commentary_text();
    // The scan gives the upper limit of the length. The movie's own length can only shorten it, so
    // the layout never reads past the buffer.
    in.text_length = commentary_text_end(in.text, in.text ? size : 0);
    // The movie's own length of the commentary, where it has written one.
    if (g_commentary.length > 0 && static_cast<int>(g_commentary.length) < in.text_length)
        in.text_length = static_cast<int>(g_commentary.length);
    in.grey_limit = static_cast<int>(g_commentary.grey_limit);
    in.full_height_text = g_movie_flags.full_height_text;
    in.lesson_view = g_document.lesson_view ? 1 : 0;
    in.question_active = g_question_state.active;
    in.dark_auction_style = g_movie_table.dark_auction;
    // The title the chapter-header picture carries: the book's current chapter.
    if (g_book.open && g_book.current_entry >= 0 && g_book.current_entry < static_cast<int>(g_book.chapters.size()))
        in.chapter_title = g_book.chapters[static_cast<std::size_t>(g_book.current_entry)].title;
    in.stop_count = g_movie_stops.stop_count;
    in.book_mode = g_book.open ? 1 : 0;
    in.lin_document = g_document.lin_document ? 1 : 0;
    in.problem_document = g_document.mode == DOC_PROBLEM ? 1 : 0;

    in.background_picture = picture_slot(0);
    in.chapter_header_picture = picture_slot(10001);
    in.corner_picture = picture_slot(10003);
    for (int i = 0; i < 10; ++i) in.inline_picture[i] = picture_slot(2000 + i);
    in.toolbar_strip = toolbar_strip_picture();
    in.toolbar_picture_x = toolbar_picture_x;

    if (platform::is_window(g_deal_window)) {
        platform::Rect client = platform::client_rect(g_deal_window);
        in.client_width = client.width();
        in.client_height = client.height();
        in.outer_height = platform::window_rect(g_deal_window).height();
    } else {
        in.client_width = g_layout.client_width;
        // The stored client height leaves out the toolbar, while this field includes it, so it is
        // added back. lesson_page_area subtracts it again.
        in.client_height = g_layout.client_height + g_layout.toolbar_height;
        in.outer_height = in.client_height + platform::system_metric(platform::METRIC_CAPTION_HEIGHT);
    }
    in.toolbar_height = g_layout.toolbar_height;
    in.line_height = g_layout.line_height;
    in.lower_area_top = g_layout.lower_area_top;
    in.large_layout = g_layout.large_layout;
    in.big_cards = g_layout.big_cards;
    in.font_choice = g_display_options.font_choice;
    // Suits are numbered from 1. A symbol of 0 counts as not set and leaves the default glyph of
    // the inputs in place.
    for (int s = 1; s <= 4; ++s)
        if (g_app.suit_symbols[s] != 0) in.suit_symbols[s] = g_app.suit_symbols[s];

    in.styles = g_text_styles;
    in.colours = g_colour_slots;
    in.rows = g_page_rows;
    in.frame = g_page_frame;
    in.title = g_page_title;
    in.chapter_style = g_chapter_title_style;
    gather_diagram_inputs(in.diagram);
    // Gathered only while a question is open; otherwise these inputs keep their defaults.
    if (in.question_active) gather_question_box_inputs(in.question);
    return in;
}
