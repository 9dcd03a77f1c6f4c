/*
 * Copies what the question box of a lesson page needs from the program's globals into one struct,
 * so that its layout can work from a snapshot.
 */
#include "lessons/question_box_inputs.h"

#include <cstring>

#include "base/language.h"
#include "base/table_geometry.h"
#include "base/user_profile.h"

void gather_question_box_inputs(QuestionBoxInputs& q) {
    const QuestionSlot* s = current_question();
    // Without a current question a default slot is stored, so nothing of an earlier question stays
    // in q.
    q.slot = s ? *s : QuestionSlot{};
    const QuestionState& st = g_question_state;
    q.verdict = st.verdict;
    q.feedback = st.feedback;
    q.feedback_suit_codes = st.feedback_suit_codes;
    q.number_base = st.number_base;
    q.random_offset = st.random_offset;
    // The sizes are those of the destination arrays, so the source arrays must be at least as
    // long.
    std::memcpy(q.high_card_points, g_question_set.high_card_points, sizeof q.high_card_points);
    std::memcpy(q.distribution_points, g_question_set.distribution_points, sizeof q.distribution_points);
    q.language = g_language;
    std::memcpy(q.rank_letters, g_language_tables.rank_letters, sizeof q.rank_letters);
    q.deal_colour = g_display_colors.color[SLOT_DEAL];
    q.auction_colour = g_display_colors.color[SLOT_AUCTION];
    q.names_colour = g_display_colors.color[SLOT_NAMES];
    q.card_width = g_cards.card_width;
    q.card_height = g_cards.card_height;
    q.deck = g_play_settings.deck_choice == 0 ? 0 : 1;
}
