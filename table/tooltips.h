#pragma once
#include <string>

// What the tooltip texts depend on.
struct TooltipContext {
    bool book_open = false;
    bool problem = false;             // document mode 1
    bool two_cards_played = false;    // past the second card of the first trick
    bool match_document = false;
    bool past_topic_start = false;    // the stop count is more than one past the board marker's
    bool pictures_of_cards = true;
    bool show_played_cards = false;
    bool sound = true;
    bool big_deal = false;
};

// The state of the program as the tooltips see it.
TooltipContext current_tooltip_context();
// The UTF-8 text of a toolbar button's tooltip, or null when the button has none.
const char* tooltip_text_utf8(unsigned command, const TooltipContext& ctx, int language);
// The same text as document bytes in the language's code page; empty when there is none.
std::string tooltip_text(unsigned command, const TooltipContext& ctx, int language);
