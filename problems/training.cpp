#include "problems/training.h"

#include "base/user_profile.h"
#include "engine/book_state.h"

TrainingState g_training;
TrainingFonts g_training_fonts;
int& g_contents_level = g_training.contents_level;
int& g_training_level = g_play_settings.training_level;

void reset_training_state() {
    g_training = TrainingState{};
    g_training_fonts = TrainingFonts{};
}

namespace {

constexpr int FIRST_LEVEL = 1, LAST_LEVEL = 5;

// From the current level on in the direction, wrapping, until a level with entries comes or the
// starting level is reached again; the number of entries of the level reached.
int step_to_level_with_entries(int direction) {
    const int start = g_training_level;
    int level = start, count = 0;
    do {
        level += direction;
        if (level < FIRST_LEVEL) level = LAST_LEVEL;
        if (level > LAST_LEVEL) level = FIRST_LEVEL;
        g_training_level = level;
        count = load_training_level_list(level);
    } while (count == 0 && level != start);
    return count;
}

}  // namespace

static void step_once(int direction);

void step_training_deal(int direction) {
    // Heading lines of a grouped list are no deals: the step goes on over them.
    for (int guard = 0; guard < 2 * MAX_BOOK_CHAPTERS; ++guard) {
        const int level = g_training_level, deal = g_training.current_deal;
        step_once(direction);
        if (training_entry_is_deal(g_training.current_deal)) return;
        if (g_training_level == level && g_training.current_deal == deal) return;  // nowhere further
    }
}

static void step_once(int direction) {
    const int count = static_cast<int>(g_training.entries.size());
    if (direction < 0) {
        if (g_training.current_deal > 0) {
            --g_training.current_deal;
        } else if (g_training_level > FIRST_LEVEL) {
            g_training.current_deal = step_to_level_with_entries(-1) - 1;
        }
    } else {
        if (g_training.current_deal >= 0 && g_training.current_deal < count - 1) {
            ++g_training.current_deal;
        } else if (g_training_level < LAST_LEVEL) {
            step_to_level_with_entries(1);
            g_training.current_deal = 0;
        }
    }
}

bool training_deal_has_previous() { return !(g_training_level <= FIRST_LEVEL && g_training.current_deal <= 0); }

bool training_deal_has_next() {
    const int last = static_cast<int>(g_training.entries.size()) - 1;
    return !(g_training_level >= LAST_LEVEL && g_training.current_deal >= last);
}
