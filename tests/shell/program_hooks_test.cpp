// Every request that a lower folder makes through a hook record has its answer once
// install_program_hooks() has run (the test program runs it before any test): a field left empty
// would make its request do nothing without a word. The records are listed below; each is read
// field by field, so a field added to a record without an answer fails here, and a record added to
// the program without a line in the list fails the second test.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/language.h"
#include "base/main_window.h"
#include "base/work_budget.h"
#include "engine/document_requests.h"
#include "engine/play_hooks.h"
#include "engine/toolbar_requests.h"
#include "lessons/shell_requests.h"
#include "lessons/table_requests.h"
#include "problems/lesson_requests.h"
#include "table/deal_window.h"
#include "team_matches/lesson_requests.h"

namespace {

struct HookRecord {
    const char* name;
    const void* record;
    std::size_t size;
};

#define HOOK_RECORD(r) HookRecord{#r, &r, sizeof r}

const HookRecord HOOK_RECORDS[] = {
    HOOK_RECORD(g_deal_window_hooks),      HOOK_RECORD(g_language_hooks),        HOOK_RECORD(g_picture_budget_hooks),
    HOOK_RECORD(g_toolbar_hooks),          HOOK_RECORD(g_toolbar_button_hooks),  HOOK_RECORD(g_nav_button_hooks),
    HOOK_RECORD(g_document_hooks),         HOOK_RECORD(g_page_text_hooks),       HOOK_RECORD(g_question_hooks),
    HOOK_RECORD(g_question_focus_hooks),   HOOK_RECORD(g_entry_question_hooks),  HOOK_RECORD(g_played_line_hooks),
    HOOK_RECORD(g_card_animation_hooks),   HOOK_RECORD(g_match_scoring_hooks),   HOOK_RECORD(g_hand_constraint_hooks),
    HOOK_RECORD(g_contents_page_hooks),    HOOK_RECORD(g_deal_record_hooks),     HOOK_RECORD(g_book_mode_hooks),
    HOOK_RECORD(g_bidding_box_hooks),      HOOK_RECORD(g_deal_window_page_hooks), HOOK_RECORD(g_start_dialog_hooks),
    HOOK_RECORD(g_auction_box_hooks),      HOOK_RECORD(g_deal_window_input),
};

TEST(ProgramHooks, EveryFieldOfEveryHookRecordIsInstalled) {
    for (const HookRecord& r : HOOK_RECORDS) {
        // A hook record holds function pointers and nothing else.
        ASSERT_EQ(r.size % sizeof(void (*)()), 0u) << r.name << " holds something other than function pointers";
        const std::size_t fields = r.size / sizeof(void (*)());
        for (std::size_t i = 0; i < fields; ++i) {
            void (*field)() = nullptr;
            std::memcpy(&field, static_cast<const char*>(r.record) + i * sizeof field, sizeof field);
            EXPECT_NE(field, nullptr) << "field " << i << " of " << r.name << " has no answer after install_program_hooks()";
        }
    }
}

// The records the headers of the program's folders declare: "extern <Type> g_<name>;" with a type whose name
// ends in "Hooks".
std::set<std::string> declared_hook_records() {
    std::set<std::string> found;
    const std::regex declaration(R"(extern\s+\w+Hooks\s+(g_\w+)\s*;)");
    for (const char* folder : {"platform", "base", "engine", "problems", "team_matches", "lessons", "table", "shell"}) {
        const std::filesystem::path dir = std::filesystem::path(DEALCRAFT_SOURCE_DIR) / folder;
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator m(s.begin(), s.end(), declaration), end; m != end; ++m) found.insert((*m)[1]);
        }
    }
    return found;
}

TEST(ProgramHooks, TheListNamesEveryHookRecordOfTheProgram) {
    const std::set<std::string> declared = declared_hook_records();
    ASSERT_GT(declared.size(), 10u) << "the program's headers could not be read from " << DEALCRAFT_SOURCE_DIR;
    std::set<std::string> listed;
    for (const HookRecord& r : HOOK_RECORDS) listed.insert(r.name);
    for (const std::string& name : declared) EXPECT_TRUE(listed.count(name)) << name << " is missing from HOOK_RECORDS";
    for (const std::string& name : listed) EXPECT_TRUE(declared.count(name)) << name << " is declared nowhere";
}

}  // namespace
