// Every piece of state of the program's folders has a reset: the library's symbol table lists each
// object that can change (data and zeroed data, not read-only), and each must be a record that the
// walk test checks after reset_program_state, or one of the few named below with the reason why no
// reset is wanted (records of hooks, g_..._hooks, and constants by their names need none). A new
// global, file-local variable or function-local static fails here until it is given a reset or a
// reason.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "program_records.h"

namespace {

const char* const PROGRAM_FOLDERS[] = {"base", "engine", "problems", "team_matches", "lessons", "table", "shell"};

struct NoReset {
    const char* name;
    const char* why;
};
const NoReset NO_RESET[] = {
    {"g_deal_window_input", "wiring: the shell installs it once at start-up"},
    {"g_movie_generation", "only ever grows: a reset moves it on, so that a run still pending knows it is stale"},
    {"load_deck::loads", "only ever grows: pictures made from an earlier load of a deck are told apart"},
    {"folder::f", "the working folder, set by whoever starts the program"},
    {"g_reader", "a reading cursor, set whole when a problem file is read and cleared after it"},
    {"g_text_read", "a reading cursor, set whole when a solution text is read"},
    {"language_name::names", "a cache of constant texts in the code page"},
    {"main_page_fonts::fonts", "a cache of the fonts made for the settings in main_page_fonts::made"},
    {"main_page_fonts::made", "the settings the cached fonts were made for"},
    {"advance_cache::cache", "a cache of character widths by font and code page"},
    {"symbol_drop::cache", "a cache of glyph measures by font"},
    {"current_contents_inputs::titles", "scratch, filled anew on every call"},
    {"on_notify::text", "scratch for the tooltip text handed back, filled anew on every call"},
    {"base_path_of_kind::empty", "a constant empty text"},
    {"picture_slot::none", "a constant empty picture"},
    {"toolbar_strip_picture::none", "a constant empty picture"},
    {"title_of::none", "a constant empty text"},
    {"dispatch_command::high", "a constant table"},
    {"host_folder::folder", "where the web page host's library is, set by whoever starts the program"},
    {"web_host::entry", "the loaded web page host's routines: a library, once loaded, stays for the run"},
    {"web_host::tried", "whether the web page host's library was looked for"},
    {"web_host::tried_folder", "the folder the web page host's library was last looked for in"},
};

// "(anonymous namespace)::on_notify(long)::text" -> "on_notify::text"
std::string short_name(std::string s) {
    for (const std::string cut : {"(anonymous namespace)::", "[abi:cxx11]"})
        for (std::size_t at; (at = s.find(cut)) != std::string::npos;) s.erase(at, cut.size());
    std::string out;
    int depth = 0;
    for (char c : s) {
        if (c == '(') ++depth;
        if (depth == 0) out += c;
        if (c == ')') --depth;
    }
    return out;
}

bool mutable_section(const std::string& section) {
    auto starts = [&](const char* p) { return section.rfind(p, 0) == 0; };
    if (starts(".data.rel.ro")) return false;
    return section == ".data" || section == ".bss" || section == ".tbss" || section == ".tdata" || starts(".data.") ||
           starts(".bss.") || starts(".tbss.") || starts(".tdata.");
}

// kName and NAME are constants by the code's own naming (const strings still land in writable data,
// as they are made at start-up).
bool constant_by_name(const std::string& short_name) {
    const std::size_t at = short_name.rfind("::");
    const std::string last = at == std::string::npos ? short_name : short_name.substr(at + 2);
    if (last.size() >= 2 && last[0] == 'k' && last[1] >= 'A' && last[1] <= 'Z') return true;
    return !last.empty() && last.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string::npos;
}

// The records of hooks (g_..._hooks) are wiring that the upper folders install once at start-up.
bool hook_record(const std::string& short_name) {
    const std::string end = "_hooks";
    return short_name.rfind("g_", 0) == 0 && short_name.size() > end.size() &&
           short_name.compare(short_name.size() - end.size(), end.size(), end) == 0;
}

bool tool_made(const std::string& name) {
    for (const char* p : {"guard variable", "DW.ref.", "__asan", "__ubsan", "__odr_asan", "__sancov", "__gcov", ".L"})
        if (name.find(p) != std::string::npos) return true;
    return false;
}

// The mutable objects of the program's folders, by short name, with the object file of each.
std::map<std::string, std::string> mutable_objects() {
    std::vector<std::string> objects;
    std::ifstream list(DEALCRAFT_CORE_OBJECTS);
    for (std::string line; std::getline(list, line);) {
        for (const char* folder : PROGRAM_FOLDERS)
            if (line.find(std::string("/dealcraft_core.dir/") + folder + "/") != std::string::npos)
                objects.push_back(line);
    }
    std::map<std::string, std::string> found;
    if (objects.empty()) return found;
    std::string command = "objdump -t -C";
    for (const std::string& o : objects) command += " '" + o + "'";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return found;
    std::string current;
    std::array<char, 4096> buffer;
    std::string line;
    while (fgets(buffer.data(), buffer.size(), out)) {
        line = buffer.data();
        if (!line.empty() && line.back() == '\n') line.pop_back();
        const std::size_t format = line.find(":     file format");
        if (format != std::string::npos) {
            current = line.substr(0, format);
            continue;
        }
        // "0000000000000000 l     O .bss\t0000000000000008 name"
        if (line.size() < 26 || line[23] != 'O') continue;
        const std::size_t tab = line.find('\t', 25);
        if (tab == std::string::npos) continue;
        if (!mutable_section(line.substr(25, tab - 25))) continue;
        const std::size_t name_at = line.find(' ', tab);
        if (name_at == std::string::npos) continue;
        std::string name = line.substr(name_at + 1);
        if (name.rfind(".hidden ", 0) == 0) name.erase(0, 8);
        if (tool_made(name)) continue;
        name = short_name(name);
        if (!constant_by_name(name) && !hook_record(name)) found[name] = current;
    }
    pclose(out);
    return found;
}

TEST(ProgramState, EveryMutableObjectOfTheFoldersIsACheckedRecordOrHasItsReason) {
    const auto objects = mutable_objects();
    ASSERT_GT(objects.size(), 50u) << "the symbol table of the library could not be read";
    std::set<std::string> known;
    for (const ProgramRecord& r : program_records()) known.insert(r.name);
    for (const NoReset& n : NO_RESET) known.insert(n.name);
    for (const auto& [name, object] : objects)
        EXPECT_TRUE(known.count(name)) << name << " in " << object
                                       << " is state without a reset: give it one in its folder's reset and list "
                                          "it in program_records(), or say here why it needs none";
    // The lists name nothing that is gone.
    for (const std::string& name : known) EXPECT_TRUE(objects.count(name)) << name << " is no longer in the library";
}

}  // namespace
