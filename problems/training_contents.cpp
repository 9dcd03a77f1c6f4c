/*
 * Finds the problem file behind an entry of the training contents, and sets up the contents page
 * and its fonts. open_training_deal makes the current deal the book's current entry,
 * locate_deal_file turns that entry's title into a file extension and looks for it in the level's
 * INDEX, then among the folder's files, and open_document runs only on success. The outcome
 * travels through shared globals: g_pack_lookup holds the slice, g_document the path and
 * g_training the file name. The chapters must be loaded before a deal is opened, which
 * enter_training_contents does through load_training_level_list.
 */
#include "problems/training_contents.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/fonts.h"
#include "base/language.h"
#include "base/main_window.h"
#include "base/path_resolver.h"
#include "base/text_case.h"
#include "base/user_profile.h"
#include "engine/book_state.h"
#include "engine/document_requests.h"
#include "engine/document_state.h"
#include "engine/file_pack.h"
#include "engine/toolbar_requests.h"
#include "platform/system.h"
#include "platform/window.h"
#include "problems/lesson_requests.h"
#include "problems/training.h"

namespace {

constexpr int LEVEL_COUNT = TRAINING_LEVEL_COUNT;
constexpr std::size_t INDEX_NAME_LIMIT = 15;

bool same_letters(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper_ascii(a[i]) != upper_ascii(b[i]))
            return false;
    return true;
}

// One record of a level's INDEX: a name ended by a NUL, or by a dot and an extension ended by a NUL,
// then three offset bytes. 1 read; 0 the index ends here; -1 the record is cut short or its name
// runs to 15 characters without a dot or NUL.
int read_level_record(const unsigned char* data, std::size_t size, std::size_t& pos, std::string& name,
                      std::string& ext, long& offset) {
    // Running out exactly between two records is the normal end; running out anywhere later means
    // a damaged record.
    if (pos >= size) return 0;
    name.clear();
    ext.clear();
    bool dotted = false;
    while (true) {
        if (pos >= size) return -1;
        const unsigned char c = data[pos++];
        if (c == 0) break;
        if (c == '.') {
            dotted = true;
            break;
        }
        name += static_cast<char>(c);
        if (name.size() >= INDEX_NAME_LIMIT) return -1;
    }
    if (dotted) {
        while (true) {
            if (pos >= size) return -1;
            const unsigned char c = data[pos++];
            if (c == 0) break;
            ext += static_cast<char>(c);
        }
    }
    if (size - pos < 3) return -1;
    // Each byte weighs a hundred times the next: 1, 23, 45 gives 10000 + 2300 + 45 = 12345.
    offset = static_cast<long>(data[pos]) * 10000 + static_cast<long>(data[pos + 1]) * 100 +
             static_cast<long>(data[pos + 2]);
    pos += 3;
    return 1;
}

std::string level_folder(int level) { return "HANDS\\" + std::to_string(level); }

// The first file of the level folder whose extension is the key (names in sorted order, so that the
// choice does not depend on how the folder lists them).
std::string first_file_with_extension(int level, const std::string& key) {
    std::vector<std::string> names;
    for (const std::string& name : regular_files_of_folder(level_folder(level))) {
        const auto dot = name.rfind('.');
        if (dot != std::string::npos && same_letters(name.substr(dot + 1), key)) names.push_back(name);
    }
    if (names.empty()) return {};
    return *std::min_element(names.begin(), names.end());
}

}  // namespace

std::string deal_lookup_key(const std::string& name) {
    std::string key;
    // "A-105" has '1' at index 2 and '0' at index 3, so it gives "AA5". The length test keeps out
    // "A-12", whose '1' is also at index 2, and makes name[4] readable.
    if (name.size() > 4 && name[2] == '1') {
        key += name[0];
        key += name[3] == '0' ? 'A' : 'B';
        key += name[4];
        return key;
    }
    for (std::size_t i : {0u, 2u, 3u})
        if (i < name.size()) key += name[i];
    return key;
}

int find_deal_in_level_index(const unsigned char* data, std::size_t size, const std::string& key,
                             std::string& full_name, long& start, long& end) {
    // Set first, so that each return of 0 leaves no slice and no name behind.
    start = end = -1;
    full_name.clear();
    if (!data || key.empty()) return 0;
    std::size_t pos = 0;
    std::string name, ext;
    long offset = 0;
    // A damaged record ends the scan just as the end of the index does, since the start of the
    // record after it cannot be known.
    while (read_level_record(data, size, pos, name, ext, offset) == 1) {
        if (ext.empty() || !same_letters(ext, key)) continue;
        // The entry runs to the next record's offset, or to the end of DATA after the last record.
        std::string next_name, next_ext;
        long next_offset = 0;
        const int next = read_level_record(data, size, pos, next_name, next_ext, next_offset);
        // Offsets must not fall: 500 followed by 300 fails the lookup instead of giving a negative
        // length. An equal offset is accepted and makes an empty slice.
        if (next < 0 || (next == 1 && next_offset < offset)) return 0;
        full_name = name + "." + ext;
        start = offset;
        end = next == 0 ? PACK_END_MARKER : next_offset;
        return 1;
    }
    return 0;
}

void set_training_level(int level) { g_training_level = level; }

int locate_deal_file() {
    const int entry = g_book.current_entry;
    const std::string name =
        entry >= 0 && entry < static_cast<int>(g_book.chapters.size()) ? g_book.chapters[entry].title : std::string();
    const std::string key = deal_lookup_key(name);
    const int level = g_training_level;

    // Cleared before the search, so that a file found by the folder fallback does not inherit the
    // slice of an earlier deal.
    g_pack_lookup.start = g_pack_lookup.end = -1;
    std::string found;
    const std::string* index = key.empty() ? nullptr : pack_index_bytes(level_folder(level) + "\\INDEX");
    if (index) {
        long start = -1, end = -1;
        if (find_deal_in_level_index(reinterpret_cast<const unsigned char*>(index->data()), index->size(), key, found,
                                     start, end) == 1) {
            g_pack_lookup.start = start;
            g_pack_lookup.end = end;
        }
    }
    // The fallback also serves when the INDEX exists but does not list the key; the slice then
    // stays at -1.
    if (found.empty() && !key.empty()) found = first_file_with_extension(level, key);
    if (found.empty()) {
        platform::beep();
        return 0;
    }
    // Written only once a file is known, so a failed lookup leaves the document's name and the
    // contents level alone.
    g_training.problem_file_name = found;
    g_document.name = level_folder(level) + "\\" + found;
    g_contents_level = level;
    return 1;
}

void create_text_fonts() {
    const int choice = g_display_options.font_choice;
    platform::FontSpec text;
    text.face = "Arial";
    text.weight = 500;
    // Choice 1 gives 19, while choice 2 gives 18 + 2 - 3 = 17.
    text.height = 18 + choice - (choice == 2 ? 3 : 0);
    text.charset = font_charset_for_language(g_language);
    g_training_fonts.text = platform::Font(text);

    platform::FontSpec title;
    title.face = "Arial";
    title.weight = 700;
    title.charset = text.charset;
    title.height = 30;
    g_training_fonts.title_large = platform::Font(title);
    title.height = 15;
    g_training_fonts.title_small = platform::Font(title);

    // Emptied first, so that the fonts of a contest that has ended do not outlive it.
    g_training_fonts.contest_large = platform::Font();
    g_training_fonts.contest_small = platform::Font();
    if (g_training.contest_running) {
        platform::FontSpec contest = text;
        contest.height = 44;
        g_training_fonts.contest_large = platform::Font(contest);
        contest.height = 22;
        g_training_fonts.contest_small = platform::Font(contest);
    }
}

int enter_training_contents() {
    create_text_fonts();
    g_document.lesson_view = false;
    // No record is stepped on the contents page.
    g_document.bid_along = false;
    update_record_nav_buttons();
    reset_command_states();
    g_training.help_file = "TRAINING.HLP";

    // A level outside 1 to 5 falls back to 3 before it is used in a folder name.
    if (g_training_level < 1 || g_training_level > LEVEL_COUNT) set_training_level(3);
    load_training_level_list(g_training_level);
    // Follows the load, which rebuilds the chapters that this index points into.
    g_book.current_entry = g_training.current_deal;

    if (!platform::is_window(g_deal_window)) create_deal_window();
    g_deal_window_state.page = 2;
    reset_contents_page();
    enter_contents_page();
    if (platform::is_window(g_deal_window)) {
        platform::invalidate(g_deal_window, nullptr, false);
        platform::update_window(g_deal_window);
        platform::show_window(g_deal_window, platform::SHOW_NORMAL);
    }
    g_training.contents_shown = true;
    g_training.install_owner = nullptr;
    return 0;
}

void show_training_contents() { enter_training_contents(); }

void open_training_deal() {
    const int deal = g_training.current_deal;
    // Also covers -1, no deal chosen, and an index left from a longer list.
    if (deal < 0 || deal >= static_cast<int>(g_book.chapters.size())) return;
    // Must come before locate_deal_file, which reads the title through current_entry.
    g_book.current_entry = deal;
    if (locate_deal_file() == 1) open_document();
}

void nav_windows_closed_hook() {}
