// The open book: book mode, its declarations, chapters, the table of contents and the reading
// position written at the end.

#include "lessons/books.h"

#include "base/language.h"
#include "base/main_window.h"
#include "base/path_resolver.h"
#include "base/safe_files.h"
#include "base/table_geometry.h"
#include "base/text_encoding.h"
#include "base/user_profile.h"
#include "engine/board_setup.h"
#include "engine/book_state.h"
#include "engine/document_requests.h"
#include "engine/document_state.h"
#include "engine/file_pack.h"
#include "engine/match_state.h"
#include "engine/movie_state.h"
#include "engine/movie_table.h"
#include "engine/navigation_state.h"
#include "engine/toolbar_requests.h"
#include "lessons/book_files.h"
#include "lessons/book_windows.h"
#include "lessons/contents_page.h"
#include "lessons/links.h"
#include "lessons/questions.h"
#include "lessons/shell_requests.h"
#include "platform/system.h"
#include "platform/window.h"
#include "problems/problem_files.h"

namespace {

constexpr std::size_t GLOSSARY_READ_MAX = 16u * 1024u * 1024u;
// The question byte of the reading position: 9 means no question, and question n is stored as n +
// 10, so question 0 becomes 10 and cannot be mistaken for none.
constexpr int NO_QUESTION_BYTE = 9, QUESTION_BYTE_BASE = 10;

std::string book_path(const std::string& file) { return "hands\\" + g_book.code + "\\" + file; }

bool valid_chapter(int i) { return i >= 0 && i < static_cast<int>(g_book.chapters.size()); }

// The -1 matters to write_position_file, which adds 1 to it for a problem document and so gets
// step 0.
void forget_side_file() {
    g_movie_board.side_file_return_stops = -1;
    g_movie_board.side_file_return_board = 0;
}

const char* contents_words(int language) {
    switch (language) {
        case LANG_DUTCH: return "Inhoudsopgave";
        case LANG_POLISH: return "Spis tresci";
        case LANG_ITALIAN: return "Tavolo dei Contenuti";
        case LANG_GERMAN: return "Inhalt";
        case LANG_DANISH: return "Indholdsfortegnelse";
        case LANG_NORWEGIAN: return "Innhold";
        case LANG_SWEDISH: return "Innehållsförteckning";
        default: return "Table of Contents";
    }
}

// A book picture or the cover, from the book folder's pack or its file.
void load_book_picture(int selector, const std::string& file, const std::string& pack_name, int palette) {
    load_bitmap_slot(g_deal_window, selector, "HANDS\\" + g_book.code + "\\" + file, pack_name, palette);
}

void show_window_for_layout() {
    if (platform::is_window(g_deal_window))
        platform::show_window(g_deal_window, g_layout.large_layout ? platform::SHOW_MAXIMIZED : platform::SHOW_NORMAL);
}

// Builds "lastfile" from the live document state, so it must run before that state is reset. At
// the contents it writes page -1, step 0 and no question. In a problem the page is 1 and the step
// is one past the side file's return stops. Elsewhere the page is the movie's current page, and
// the step is the stop count, or the return stops when a hotspot opened a side file.
void write_position_file(bool at_contents) {
    int page = -1, step = 0;
    int chapter = g_book.current_entry < 0 ? 0 : g_book.current_entry;
    if (g_document.mode == DOC_PROBLEM && !at_contents) {
        page = 1;
        step = g_movie_board.side_file_return_stops + 1;
    } else if (!at_contents) {
        page = g_movie_stops.current_page;
        step = g_links.file_hotspot_opened ? g_movie_board.side_file_return_stops : g_movie_stops.stop_count;
    }
    // The chapter has one byte: a chapter beyond it would come back as another chapter, so the
    // reader is sent to the contents instead.
    if (chapter > 255) {
        chapter = 0;
        page = -1;
        step = 0;
        at_contents = true;
    }
    int question = NO_QUESTION_BYTE;
    const MoviePosition where = movie_position();
    if (!at_contents && question_set_open() && where.question >= 0) question = where.question + QUESTION_BYTE_BASE;
    const std::string bytes = make_book_position(g_book.code, chapter, page, question, step);
    write_file_safely("lastfile", bytes);
}

void book_left_hook() {}

}  // namespace

const char* book_contents_words(int language) { return contents_words(language); }

// Only the chapters are cleared. The current entry keeps its old value, which is why open_chapter
// checks it against the list before using it.
void enter_book_mode() {
    g_book.open = true;
    g_book.chapters.clear();
}

// The order matters: whether the reader was at the contents is settled first, then the position is
// written, and only then is the side file forgotten, because the position's step may come from its
// return stops. The book's code and current entry are left in place, since the position needs
// both.
void leave_book_mode_in_lessons(bool write_position) {
    g_glossary = Glossary{};
    g_book.open = false;
    const bool at_contents = g_deal_window_state.page == 1 || g_answer_button.quiz_button;
    if (at_contents) g_text_stop_table.current = -1;
    if (write_position) write_position_file(at_contents);
    // Without the book there is no chapter to return to: a side file opened from one (a match
    // whose header closed the book) is a document of its own.
    forget_side_file();
    book_left_hook();
    reset_command_states();
}

void read_book_file(const unsigned char* data, std::size_t size) {
    // An entry number from the book before would point into the wrong chapter list.
    g_book.current_entry = -1;
    FileRefusal why;
    const int whole = parse_book_index(data, size, g_book, &why);
    // Built after the parse, so that it follows the code the book has by then.
    g_book.help_file = g_book.code + ".hlp";
    if (!whole) {
        log_file_refusal(g_document.name, why);
        // The index was cut short: the chapters read whole stay, and the reader is told.
        platform::Window* owner = platform::is_window(g_deal_window) ? g_deal_window : nullptr;
        platform::message_box(owner,
                              "The book index \"" + g_document.name + "\" is damaged: only " +
                                  std::to_string(g_book.chapters.size()) + " of its chapters could be read.",
                              "Error", platform::BOX_OK | platform::BOX_ICON_WARNING);
    }
}

// Needs g_book.code to be set already. Without a code or a readable file the glossary is emptied,
// so the topics of an earlier book never stay behind.
void read_glossary() {
    std::string bytes;
    if (g_book.code.empty() || !read_whole_file("hands\\" + g_book.code + "\\glossary.txt", bytes, GLOSSARY_READ_MAX)) {
        g_glossary = Glossary{};
        return;
    }
    g_glossary = parse_glossary(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Replaces the details of the open book with those of the declaration. The title, code and
// chapters are set even on a replay; only the greeting is held back. The code has to be stored
// before the glossary and the pictures are loaded, as their paths are built from it.
void declare_book(const std::string& argument) {
    // A re-run of the start document's page (a back step, a seek) declares the book again but
    // greets the user only once.
    const bool replay = g_navigation.back_step_rerun || g_navigation.silent_replay || g_navigation.chapter_seek;
    g_document.mode = DOC_BOOK;
    g_display_options.big_deal = -1;
    g_book.start_file.clear();
    g_book.start_file_shown = false;
    BookDeclaration d = parse_book_declaration(argument);
    if (d.has_layout) {
        d.layout.font = platform::Font();
        platform::FontSpec spec;
        spec.height = d.font_height;
        spec.width = 0;
        spec.weight = d.font_weight;
        spec.charset = g_language == LANG_POLISH ? 238 : 0;
        spec.face = d.font_face;
        d.layout.font = platform::Font(spec);
        g_book.list_layout = d.layout;
    } else {
        // The empty layout has no font, and that is how the rest of the program knows the book
        // gave none. Keeping the old one would show this book in the layout of the last.
        g_book.list_layout = BookListLayout{};
    }
    g_book.title = d.title;
    g_book.code = d.code;
    g_book.start_file = d.start_file;
    g_book.cover_file = g_book.code + ".bmp";
    g_book.chapters = std::move(d.chapters);
    read_glossary();
    const std::string& cover = g_book.cover_file;
    // Each picture's name is a two-letter prefix before the cover's file name: for the code "ABC"
    // the first is "tcABC.bmp" in the folder "HANDS\ABC".
    load_book_picture(SLOT_BOOK_PICTURES + 0, "tc" + cover, "tc" + cover, 0);
    load_book_picture(SLOT_BOOK_PICTURES + 1, "ch" + cover, "ch" + cover, 0);
    load_book_picture(SLOT_BOOK_PICTURES + 2, "sp" + cover, "sp" + cover, 0);
    load_book_picture(SLOT_BOOK_PICTURES + 3, "tp" + cover, "tp" + cover, 0);
    g_book.contents_picture = g_bitmap_slots.book_pictures[0];
    if (!replay) show_start_dialog(0);
}

// Clears what the previous deal left, then opens the file of the current entry. An entry outside
// the book, or a file that leaves the document without a mode, leads to the contents instead. In
// this function set_start_values does no more than clear the problem link's name.
void open_chapter(int set_start_values) {
    g_navigation.title_forced = false;
    clear_deal_and_auction();
    g_movie_table.diagram_dealer_line = 1;
    g_movie_table.no_vulnerability = 0;
    g_board.selected_seat = 0;
    g_match.match_mode = 0;
    if (set_start_values) g_links.problem_link_name.clear();
    if (!valid_chapter(g_book.current_entry)) {
        show_book_contents();
        return;
    }
    const std::string& file = g_book.chapters[static_cast<std::size_t>(g_book.current_entry)].file;
    g_document.name = book_path(file);
    g_pack_lookup.lookup_name = file;
    // The old range is dropped before the search, so that a file missing from the pack is not
    // looked up with the range of the one before it.
    g_pack_lookup.start = g_pack_lookup.end = -1;
    find_pack_entry();
    leave_contents_page();
    open_document();
    if (g_document.mode == DOC_NONE) {
        show_book_contents();
        return;
    }
    g_deal_window_state.page = 0;
    update_prev_next_deal_buttons();
    refresh_deal_window(0);
}

void previous_chapter() {
    forget_side_file();
    int i = g_book.current_entry;
    // There is nothing before the first chapter.
    if (i <= 0 || !valid_chapter(i)) return;
    // Steps back over untitled placeholders: from entry 3 with 2 and 1 untitled it reaches 0.
    // Entry 0 ends the walk whatever its title, which keeps the index in range.
    do {
        --i;
    } while (i >= 1 && g_book.chapters[static_cast<std::size_t>(i)].title.empty());
    g_book.current_entry = i;
    open_chapter(1);
}

// With no current chapter (-1) the walk begins at entry 0. An empty book has last = -1, so it
// returns at once from there. The last entry ends the walk whatever its title.
void next_chapter() {
    forget_side_file();
    const int last = static_cast<int>(g_book.chapters.size()) - 1;
    int i = g_book.current_entry;
    // There is nothing after the last chapter.
    if (i >= last) return;
    if (i < -1) i = -1;
    do {
        ++i;
    } while (i < last && g_book.chapters[static_cast<std::size_t>(i)].title.empty());
    g_book.current_entry = i;
    open_chapter(1);
}

void reopen_chapter() {
    // Set before the chapter opens: declare_book takes a chapter seek for a replay and then does
    // not greet the user again.
    g_navigation.chapter_seek = true;
    open_chapter(1);
}

// Shows either the start file or the contents page. open_chapter falls back to this function, so
// it must not call open_chapter in return, or a chapter that cannot be opened would send the two
// round in a circle.
void show_book_contents() {
    forget_side_file();
    g_text_stop_table.current = -1;
    if (!platform::is_window(g_deal_window)) create_deal_window();
    // Only without a deal window would the chapters be listed in a window of their own.
    if (!platform::is_window(g_deal_window)) create_contents_window();
    // The start file is shown once, when the book starts: its quiz button comes back here, to the
    // contents.
    const bool start_file = g_book.start_file_allowed && !g_book.start_file_shown && !g_book.start_file.empty();
    if (start_file) {
        // Marked before the file is opened, so that a return here during the opening goes to the
        // contents and does not open it a second time.
        g_book.start_file_shown = true;
        open_document_path(book_path(g_book.start_file));
        // While this is set, leave_book_mode_in_lessons counts the start file as the contents, and
        // the reading position is saved as such.
        g_answer_button.quiz_button = true;
        g_book.current_entry = -1;
        reset_command_states();
        enter_contents_page_in_lessons();
        show_window_for_layout();
        return;
    }
    if (platform::is_window(g_deal_window)) {
        // The words are converted to the code page of the program's language before they join the
        // title, as the Swedish ones hold letters outside ASCII.
        const std::string words = to_code_page(contents_words(g_language), code_page_of_language(g_language));
        platform::set_window_text(g_deal_window, g_book.title + " - " + words);
    }
    reset_command_states();
    close_question_box_in_lessons();
    g_deal_window_state.page = 1;
    reset_contents_page_in_lessons();
    const std::string code = g_book.code;
    // Codes beginning with "TUTR" in either case get a palette argument of 16, others 256.
    // Clearing bit 0x20 turns an ASCII small letter into its capital, so "tutr1" matches; a code
    // under four characters never does, and its bytes are not read.
    bool tutorial = code.size() >= 4;
    for (std::size_t i = 0; i < 4 && tutorial; ++i)
        tutorial = (code[i] & ~0x20) == "TUTR"[i];
    load_book_picture(SLOT_GENERAL, g_book.cover_file, g_book.cover_file, tutorial ? 16 : 256);
    // Taken from the slot only after the load above, or the cover of whatever used the general
    // slot before would be shown.
    g_book.cover_picture = g_bitmap_slots.general;
    g_book.contents_picture = g_bitmap_slots.book_pictures[0];
    enter_contents_page_in_lessons();
    refresh_deal_window(0);
}

// A book without a code is refused, since its file would have no name before ".BOK".
int write_book_file() {
    if (g_book.code.empty()) return 0;
    return write_file_safely("BOOKS\\" + g_book.code + ".BOK", make_book_index(g_book)) ? 1 : 0;
}

// Must run before code that leaves the book through g_book_mode_hooks, which is how the engine
// reaches this folder without including it.
void install_book_mode_hooks() {
    g_book_mode_hooks.leave_book_mode = leave_book_mode_in_lessons;
}
