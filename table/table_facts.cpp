#include "table/table_facts.h"

#include "engine/document_state.h"
#include "engine/play_state.h"
#include "platform/window.h"
#include "shell/user_profile.h"
#include "table/card_animation.h"
#include "table/deal_window.h"
#include "table/layout.h"

// The one place that reads the rest of the program for the table. The auction, contract, card
// counts and movie flags are read here as their records come into being; until then they keep
// the values of a table with no deal on it.
TableFacts current_table_facts() {
    TableFacts f;
    if (platform::is_window(g_deal_window)) {
        platform::Rect client = platform::client_rect(g_deal_window);
        f.client_width = client.width();
        f.client_height = client.height();
    } else {
        // The nominal height is the table area's; the toolbar comes below it.
        f.client_width = g_layout.client_width;
        f.client_height = g_layout.client_height + g_layout.toolbar_height;
    }
    f.player_at_bottom = g_play_settings.player_at_bottom;
    f.pictures_of_cards = g_display_options.pictures_of_cards == 1;
    f.big_deal = g_display_options.big_deal == 1;
    f.show_played_cards = g_display_options.show_played_cards == 1;
    f.problem = g_document.mode == DOC_PROBLEM;
    f.trick_position = g_play.trick_position;
    for (int seat = 1; seat <= 4; ++seat) f.hand_shown[seat] = g_hand_shown[seat];
    f.card_flying = g_card_in_motion.active;
    return f;
}
