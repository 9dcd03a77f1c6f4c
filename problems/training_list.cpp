/*
 * Builds the list of a training level from its INDEX or folder, with each deal's saved result,
 * sorts it and puts it in both g_training.entries and g_book.chapters. load_training_level_list
 * drives the rest: names become entries through entry_name_of_key, series_of and line_result, then
 * come the sort, the group headings and the cut to size. The sort must precede the headings,
 * because a heading is added wherever the group changes between neighbours. The two lists run in
 * step, so one index serves both.
 */
#include "problems/training_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "base/app_state.h"
#include "base/language.h"
#include "base/path_resolver.h"
#include "base/text_case.h"
#include "engine/book_state.h"
#include "problems/hand_series.h"
#include "problems/training.h"

namespace {

constexpr std::size_t INDEX_READ_MAX = 16u * 1024u * 1024u;
constexpr std::size_t INDEX_NAME_LIMIT = 15;

// Takes the characters up to the first dot or digit, at most five: "DRAW1.AA5" gives "DRAW",
// "SQUEEZE1.A12" gives "SQUEE".
std::string series_of(const std::string& file) {
    std::string code;
    for (char c : file) {
        if (c == '.' || std::isdigit(static_cast<unsigned char>(c)) || code.size() >= 5) break;
        code += upper_ascii(c);
    }
    return code;
}

// The file names a level's INDEX lists ("name.ext"); a damaged record ends the list.
std::vector<std::string> index_names(const std::string& bytes) {
    std::vector<std::string> names;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::string name;
        bool ended = false;
        // At most 22 characters before the NUL are accepted; a 23rd (15 + 8) stops the loop with
        // ended still false, and that ends the list.
        while (pos < bytes.size() && name.size() < INDEX_NAME_LIMIT + 8) {
            const char c = bytes[pos++];
            if (c == '\0') {
                ended = true;
                break;
            }
            name += c;
        }
        if (!ended || bytes.size() - pos < 3) break;
        // Skips the offset bytes, which the list has no use for.
        pos += 3;
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> folder_names(int level) { return regular_files_of_folder("HANDS\\" + std::to_string(level)); }

int line_result(int level, const std::string& file) {
    if (g_app.user_id.empty()) return RESULT_UNPLAYED;
    std::string bytes;
    // For "DRAW1.AA5" at level 3 this is "LINES\3\DRAW1." followed by the user's id.
    const std::string name = "LINES\\" + std::to_string(level) + "\\" + file.substr(0, file.find('.')) + "." + g_app.user_id;
    if (!read_whole_file(name, bytes, 64) || bytes.empty()) return RESULT_UNPLAYED;
    return result_of_line_byte(static_cast<unsigned char>(bytes[0]));
}

}  // namespace

std::string entry_name_of_key(const std::string& key) {
    if (key.size() != 3 || !std::isalpha(static_cast<unsigned char>(key[0])) ||
        !std::isdigit(static_cast<unsigned char>(key[2])))
        return {};
    const char series = upper_ascii(key[0]);
    const char tens = upper_ascii(key[1]);
    // A and B stand for the tens 10 and 11, so "AB3" gives "A-113". This undoes deal_lookup_key.
    if (tens == 'A' || tens == 'B') return std::string(1, series) + "-1" + (tens == 'A' ? '0' : '1') + key[2];
    if (!std::isdigit(static_cast<unsigned char>(tens))) return {};
    return std::string(1, series) + "-" + tens + key[2];
}

int result_of_line_byte(int byte) {
    switch (byte) {
        case 30: return RESULT_INCORRECT;
        case 31: return RESULT_CORRECT;
        case 32: return RESULT_INCOMPLETE;
        default: return RESULT_UNPLAYED;
    }
}

int load_training_level_list(int level) {
    std::string index;
    std::vector<std::string> names;
    // The folder is listed only when the INDEX cannot be read; one that reads but yields no names
    // gives an empty list.
    if (read_whole_file("HANDS\\" + std::to_string(level) + "\\INDEX", index, INDEX_READ_MAX)) names = index_names(index);
    else names = folder_names(level);
    std::vector<TrainingEntry> entries;
    for (const std::string& file : names) {
        const auto dot = file.rfind('.');
        if (dot == std::string::npos) continue;
        TrainingEntry e;
        e.name = entry_name_of_key(file.substr(dot + 1));
        if (e.name.empty()) continue;
        e.file = file;
        e.series = series_of(file);
        e.result = line_result(level, file);
        entries.push_back(e);
    }
    const int sort = g_training.sort;
    std::stable_sort(entries.begin(), entries.end(), [sort](const TrainingEntry& a, const TrainingEntry& b) {
        if (sort == SORT_BY_TYPE && a.series != b.series) return a.series < b.series;
        if (sort == SORT_BY_RESULT && a.result != b.result) {
            // Incorrect, correct, incomplete, then unplayed.
            auto rank = [](int r) { return r == RESULT_UNPLAYED ? 4 : r == RESULT_INCORRECT ? 0 : r; };
            // The enum values 2, 1, 3, 0 become the ranks 0, 1, 3, 4.
            return rank(a.result) < rank(b.result);
        }
        // Compared character by character, so "A-105" comes before "A-12". This also orders the
        // deals within a group.
        return upper_ascii(a.name) < upper_ascii(b.name);
    });
    // Counted before the headings are added, so they do not enter the result.
    const int deals = static_cast<int>(entries.size());
    if (sort != SORT_BY_NAME) {
        std::vector<TrainingEntry> grouped;
        std::string group;
        for (const TrainingEntry& e : entries) {
            const std::string g = training_group_of(e, sort, g_language);
            // The empty test matters when the first group's text is itself empty and so equals the
            // initial group.
            if (grouped.empty() || g != group) {
                TrainingEntry h;
                h.name = g;
                h.heading = true;
                grouped.push_back(h);
                group = g;
            }
            grouped.push_back(e);
        }
        entries.swap(grouped);
    }
    // Cut before both lists are filled, so that they keep the same length.
    if (entries.size() > static_cast<std::size_t>(MAX_BOOK_CHAPTERS)) entries.resize(MAX_BOOK_CHAPTERS);
    g_training.entries = entries;
    g_book.chapters.clear();
    for (const TrainingEntry& e : entries) {
        BookChapter c;
        c.title = e.name;
        c.file = e.file;
        c.flag = e.heading ? 0 : 1;
        g_book.chapters.push_back(c);
    }
    return deals;
}

bool training_entry_is_deal(int entry) {
    return entry >= 0 && entry < static_cast<int>(g_training.entries.size()) &&
           !g_training.entries[static_cast<std::size_t>(entry)].heading;
}

std::string training_group_of(const TrainingEntry& e, int sort, int language) {
    if (sort == SORT_BY_TYPE) {
        for (const HandSeries& s : g_hand_series.entries)
            if (s.code == e.series) return s.description;
        // A series without a description is headed by its code.
        return e.series;
    }
    if (sort != SORT_BY_RESULT) return {};
    (void)language;
    switch (e.result) {
        case RESULT_INCORRECT: return "Incorrect";
        case RESULT_CORRECT: return "Correct";
        case RESULT_INCOMPLETE: return "Incomplete";
        default: return "Unplayed";
    }
}
