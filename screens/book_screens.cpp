// The demo book "First Steps in Card Play": its start dialog in both forms, its contents and a
// chapter page with a glossary topic's tooltip.
#include "screens/book_screens.h"

#include <cstdio>

#include "engine/document_state.h"
#include "engine/book_state.h"
#include "engine/hotspots.h"
#include "lessons/links.h"
#include "lessons/hotspot_tooltip.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/app_main.h"
#include "engine/file_pack.h"
#include "base/language.h"
#include "shell/start_dialog.h"
#include "table/contents_screen.h"
#include "table/deal_window.h"
#include "table/painter.h"
#include "lessons/books.h"
#include "lessons/navigation.h"
#include "user_view.h"

namespace {

// The title and a second field come first, then a title and a file name for each of the three
// chapters.
const char* const kDeclaration =
    "First Steps in Card Play,STARTER,1. Counting your winners,CH1.LIN,2. The simple finesse,CH2.LIN,"
    "3. Drawing trumps,CH3.LIN";

// An invalid picture, such as a failed grab, counts as a failure just like a file that cannot be
// written.
bool write_png(const platform::Bitmap& shot, const std::string& dir, const std::string& name, int& failures) {
    const std::string path = dir + "/" + name + ".png";
    if (!shot.valid() || !shot.save_png(path)) {
        std::fprintf(stderr, "screens: could not write %s\n", path.c_str());
        ++failures;
        return false;
    }
    std::printf("screens: wrote %s (%dx%d)\n", path.c_str(), shot.width(), shot.height());
    return true;
}

void save_window(const std::string& dir, const std::string& name, int& failures) {
    if (!platform::is_window(g_deal_window)) {
        std::fprintf(stderr, "screens: no deal window for %s\n", name.c_str());
        ++failures;
        return;
    }
    // Waiting messages are handled first so that their effects are in the picture; then the whole
    // window is marked for painting and painted at once, before the grab.
    app_pump_messages();
    platform::invalidate(g_deal_window, nullptr, false);
    platform::update_window(g_deal_window);
    write_png(platform::grab_window(g_deal_window), dir, name, failures);
}

// After a step of the program's own (a chapter opened, a page on): the window as Qt presents it once
// the loop has run, with nothing repainted for the picture.
void save_presented(const std::string& dir, const std::string& name, int& failures) {
    app_pump_messages();
    const std::string path = dir + "/" + name + ".png";
    if (!user_view::save_presented(path)) {
        std::fprintf(stderr, "screens: could not write %s\n", path.c_str());
        ++failures;
        return;
    }
    std::printf("screens: wrote %s\n", path.c_str());
}

// Shows the start dialog as the book declares it and keeps its picture.
void save_start_dialog(const std::string& dir, const std::string& name, int& failures) {
    bool shown = false;
    // The driver runs while show_start_dialog is busy and must end the dialog itself, or that call
    // would wait for a user. It refers to locals of this function, so it must be replaced or
    // cleared before another dialog opens; render_book_screens clears it after the last one.
    platform::set_dialog_driver([&](platform::Window* dialog, const std::string&) {
        platform::update_window(dialog);
        // The OK button is a window of its own, so it is painted separately before the grab.
        if (platform::Window* ok = platform::child_by_id(dialog, START_DIALOG_OK)) platform::update_window(ok);
        shown = write_png(platform::grab_window(dialog), dir, name, failures);
        platform::end_dialog(dialog, 1);
    });
    show_start_dialog(0);
    if (!shown) {
        std::fprintf(stderr, "screens: the start dialog %s was not shown\n", name.c_str());
        ++failures;
    }
}

}  // namespace

// Gives other screen writers the helper that the unnamed namespace hides.
void save_deal_window_png(const std::string& dir, const std::string& name, int& failures) {
    save_window(dir, name, failures);
}

void render_book_screens(const std::string& dir, int& failures) {
    // The book as its start document declares it (closing the greeting at once), then the greeting
    // in both forms.
    platform::set_dialog_driver([](platform::Window* dialog, const std::string&) { platform::end_dialog(dialog, 1); });
    g_document.name = "BOOKS\\BOOK.LIN";
    declare_book(kDeclaration);
    g_book.open = true;
    save_start_dialog(dir, "book_splash", failures);
    const platform::Bitmap splash = g_bitmap_slots.book_pictures[2];
    g_bitmap_slots.book_pictures[2] = platform::Bitmap();
    save_start_dialog(dir, "book_about", failures);
    g_language = LANG_GERMAN;
    save_start_dialog(dir, "book_about_german", failures);
    g_language = LANG_ENGLISH;
    g_bitmap_slots.book_pictures[2] = splash;
    platform::set_dialog_driver(nullptr);

    g_book.current_entry = -1;
    show_book_contents();
    save_presented(dir, "book_contents", failures);
    g_contents_pointer.hovered_entry = 1;
    save_window(dir, "book_contents_hovered", failures);
    g_contents_pointer = ContentsPointer{};

    // The first chapter: its title page with the mouse on a glossary topic, then its third stop.
    g_book.current_entry = 0;
    open_chapter(1);
    save_presented(dir, "book_chapter_title_page", failures);
    if (g_hotspots.last_index >= 0) {
        g_hotspots.hovered = 0;
        lookup_topic_link(0);
        save_window(dir, "book_glossary_tooltip", failures);
        clear_hotspot_hover();
    } else {
        std::fprintf(stderr, "screens: the chapter's title page has no glossary topic\n");
        ++failures;
    }
    for (int i = 0; i < 3; ++i) nav_next();
    save_presented(dir, "book_chapter_page", failures);
    leave_book_mode(false);
    g_deal_window_state.page = 0;
}
