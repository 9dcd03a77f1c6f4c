#include "program_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "base/base_state.h"
#include "engine/engine_state.h"
#include "lessons/lessons_state.h"
#include "problems/problems_state.h"
#include "shell/shell_state.h"
#include "table/table_state.h"
#include "team_matches/team_matches_state.h"

namespace {

// The compiler may drop stores to memory that an object is then made in: the barrier keeps them.
void fill(unsigned char* place, std::size_t size, unsigned char byte) {
    std::memset(place, byte, size);
    asm volatile("" : : "r"(place) : "memory");
}

template <class T>
unsigned char* place_of() {
    alignas(T) static unsigned char place[sizeof(T)];
    return place;
}

// Copy is false for records that cannot be copied (they own what they point at): they are moved.
template <class T, T& record, bool Copy>
std::vector<unsigned char> bytes_of() {
    if constexpr (std::is_array_v<T>) {
        static_assert(std::is_trivially_copyable_v<T> && std::has_unique_object_representations_v<T>);
        return std::vector<unsigned char>(reinterpret_cast<unsigned char*>(&record),
                                          reinterpret_cast<unsigned char*>(&record) + sizeof(T));
    } else {
        // Assigned over a fresh record, the value brings no room and no leftover bytes of its own
        // (as a copy would: a short text is copied with the rest of its buffer).
        unsigned char* place = place_of<T>();
        fill(place, sizeof(T), 0x00);
        T* here = new (place) T{};
        if constexpr (Copy) {
            *here = record;
        } else {
            *here = std::move(record);
        }
        std::vector<unsigned char> bytes(place, place + sizeof(T));
        if constexpr (!Copy) record = std::move(*here);
        here->~T();
        return bytes;
    }
}

// A byte counts when fresh records of the type made at the fixed place, over zeros and over ones,
// value-initialised and default-initialised, all have it the same: that leaves out padding, which
// some builds zero when they value-initialise and copy along with the record.
template <class T>
std::vector<bool> meaningful_of() {
    if constexpr (std::is_array_v<T>) {
        return std::vector<bool>(sizeof(T), true);
    } else {
        unsigned char* place = place_of<T>();
        std::vector<std::vector<unsigned char>> made;
        // The value-initialised ones stay alive while the next are made, so that memory they own
        // differs. (A default-initialised one may hold indeterminate members: it is only read as bytes.)
        std::vector<std::unique_ptr<T>> kept;
        for (bool value_initialised : {true, false}) {
            for (unsigned char byte : {0x00, 0xFF}) {
                fill(place, sizeof(T), byte);
                T* fresh = value_initialised ? new (place) T{} : new (place) T;
                made.emplace_back(place, place + sizeof(T));
                if (value_initialised) kept.push_back(std::make_unique<T>(std::move(*fresh)));
                fresh->~T();
            }
        }
        std::vector<bool> counts(sizeof(T), true);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            for (const auto& m : made) counts[i] = counts[i] && m[i] == made[0][i];
        // A word that holds different addresses in two of them is memory the record owns: its bytes
        // say nothing of the value, whichever of them happen to agree.
        auto address = [](std::uint64_t w) { return w % 8 == 0 && (w >> 40) != 0 && (w >> 48) == 0; };
        for (std::size_t w = 0; w + 8 <= sizeof(T); w += 8) {
            std::uint64_t first;
            std::memcpy(&first, &made[0][w], 8);
            for (const auto& m : made) {
                std::uint64_t other;
                std::memcpy(&other, &m[w], 8);
                if (other != first && address(first) && address(other))
                    for (std::size_t i = w; i < w + 8; ++i) counts[i] = false;
            }
        }
        return counts;
    }
}

#define RECORD_OF(r, copy) \
    ProgramRecord{#r, &bytes_of<std::remove_reference_t<decltype(r)>, r, copy>, \
                  &meaningful_of<std::remove_reference_t<decltype(r)>>}
#define RECORD(r) RECORD_OF(r, true)
#define OWNING_RECORD(r) RECORD_OF(r, false)

// Takes the fresh values before the first test runs.
class FreshRecords : public ::testing::Environment {
public:
    void SetUp() override { fresh_record_bytes(); }
};
::testing::Environment* const g_fresh_records = ::testing::AddGlobalTestEnvironment(new FreshRecords);

}  // namespace

const std::vector<ProgramRecord>& program_records() {
    static const std::vector<ProgramRecord> records = {
        // base
        OWNING_RECORD(g_app), RECORD(g_deck_bitmaps), RECORD(g_commands), RECORD(g_table_fonts), RECORD(g_main_fonts),
        RECORD(g_input_box), RECORD(g_language_tables), RECORD(g_log), RECORD(g_deal_window),
        RECORD(g_deal_window_state), RECORD(g_aux), RECORD(g_primary_catalogue), RECORD(g_fallback_catalogue),
        RECORD(g_random), RECORD(g_layout), RECORD(g_cards), RECORD(g_display_options), RECORD(g_play_settings),
        RECORD(g_display_colors), RECORD(g_custom_colors), RECORD(g_work_budget), RECORD(g_folder_listings),
        // engine
        RECORD(g_auction), RECORD(g_call_list), RECORD(g_contract), RECORD(g_bidding_box), RECORD(g_board),
        RECORD(g_book), RECORD(g_glossary), RECORD(g_defender_rules), OWNING_RECORD(g_defenders), RECORD(g_take_back),
        RECORD(g_document), RECORD(g_pack_lookup), RECORD(g_bitmap_slots), RECORD(g_pack_index_cache), RECORD(g_picture_decodes),
        RECORD(g_hotspots), RECORD(g_lin_tags), RECORD(g_player_names), RECORD(g_match), RECORD(g_movie_text),
        RECORD(g_movie_stops), RECORD(g_movie_flags), RECORD(g_movie_board), RECORD(g_answer_button),
        RECORD(g_movie_requests), RECORD(g_tag_argument), RECORD(g_movie_table), RECORD(g_navigation),
        RECORD(g_commentary), RECORD(g_deal), RECORD(g_marks), RECORD(g_suit_order), RECORD(g_trick_pause),
        RECORD(g_play), RECORD(g_play_record), RECORD(g_played_cards), RECORD(g_hand_shown), RECORD(g_question_set),
        RECORD(g_question_state), RECORD(g_question_hits), RECORD(g_question_box),
        // problems
        RECORD(g_dd_analysis), RECORD(g_hand_generator), RECORD(g_question_constraints), RECORD(g_hand_series),
        RECORD(g_install_dialog), RECORD(g_played_line), OWNING_RECORD(g_text_stop_table), RECORD(g_rule_editor),
        RECORD(g_text_pane), RECORD(g_training), RECORD(g_training_fonts), RECORD(g_locked_controls),
        // team_matches
        RECORD(g_contest),
        // lessons
        RECORD(g_annotation), RECORD(g_linear_box), RECORD(g_contents_layout), RECORD(g_contents_pointer),
        RECORD(g_press_in_progress), RECORD(g_animation_panel), RECORD(g_text_styles),
        RECORD(g_colour_slots), RECORD(g_page_rows), RECORD(g_page_frame), RECORD(g_page_title),
        RECORD(g_chapter_title_style), RECORD(g_links), RECORD(g_answer_comments), RECORD(g_stop_tags),
        RECORD(g_search_id),
        // table
        RECORD(g_card_in_motion), RECORD(g_card_flight), RECORD(g_deal_resources), RECORD(g_hands_view),
        RECORD(g_mouse_input), RECORD(g_painter), RECORD(g_table_panels), RECORD(g_deal_toolbar),
        RECORD(g_toolbar_buttons), RECORD(g_trick_review),
        // shell
        RECORD(g_logo), RECORD(g_exit_code), RECORD(g_allocate_text_buffer), RECORD(g_options),
        RECORD(g_saved_position), RECORD(g_start_dialog),
    };
    return records;
}

const std::vector<std::vector<unsigned char>>& fresh_record_bytes() {
    static const std::vector<std::vector<unsigned char>> fresh = [] {
        std::vector<std::vector<unsigned char>> bytes;
        for (const ProgramRecord& r : program_records()) bytes.push_back(r.bytes());
        return bytes;
    }();
    return fresh;
}

std::vector<std::string> records_not_fresh() {
    std::vector<std::string> changed;
    const auto& records = program_records();
    const auto& fresh = fresh_record_bytes();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::vector<unsigned char> now = records[i].bytes();
        const std::vector<bool> counts = records[i].meaningful();
        for (std::size_t b = 0; b < now.size(); ++b) {
            if (counts[b] && now[b] != fresh[i][b]) {
                changed.push_back(records[i].name + " (byte " + std::to_string(b) + ")");
                break;
            }
        }
    }
    return changed;
}
