// The hover of the lesson page's hotspots: the glossary lookup, the tooltip and its end.
#include "lessons/hotspot_tooltip.h"

#include <algorithm>

#include "base/fonts.h"
#include "base/language.h"
#include "base/main_window.h"
#include "base/table_geometry.h"
#include "base/text_encoding.h"
#include "engine/book_state.h"
#include "engine/file_pack.h"
#include "engine/hotspots.h"
#include "engine/page_state.h"
#include "lessons/book_files.h"
#include "platform/window.h"

namespace {

// These targets are compared before the glossary range check in hotspot_tooltip_text, so they give
// fixed wording and never reach the definition tables.
constexpr int TARGET_FILE = 9998, TARGET_WEB = 9999, TARGET_DEAL_RECORD = 10000;
// Cap, in bytes, on how much of a glossary definition the tooltip shows.
constexpr std::size_t DEFINITION_SHOWN_MAX = 511;

const char* topic_words(int language) {
    switch (language) {
        case LANG_SWEDISH: return "Klicka för komma till detta avsnitt";
        case LANG_DANISH: return "Klik for at gå til dette emne";
        case LANG_DUTCH: return "Klik naar dit onderwerp";
        case LANG_GERMAN: return "Klicken, um zum Thema zu kommen";
        case LANG_ITALIAN: return "Cliccare per andare a questo argomento";
        default: return "Click to go to this topic";
    }
}

const char* web_words(int language) {
    switch (language) {
        case LANG_DANISH: return "Klik for at gå til web-adressen (du skal være koblet op til internettet)";
        case LANG_GERMAN: return "Klicken Sie, um die Internet-Adresse mit Ihrem Default-Browser zu besuchen.";
        case LANG_DUTCH: return "Klik naar deze website via uw standaard browser";
        case LANG_SWEDISH: return "Klicka för att besöka den här hemsidan med din webläsare";
        case LANG_ITALIAN: return "Cliccare per connetteresi a questo sito";
        default: return "Click to visit this web site with your default browser";
    }
}

}  // namespace

// Only the count is reset. The entries keep their old contents, which is why lookup_topic_link
// refuses an index above last_index.
void reset_hotspot_count() { g_hotspots.last_index = -1; }

std::string hotspot_tooltip_text(int target, int language) {
    const int code_page = code_page_of_language(language);
    if (target == TARGET_DEAL_RECORD || target == TARGET_FILE) return to_code_page(topic_words(language), code_page);
    if (target == TARGET_WEB) return to_code_page(web_words(language), code_page);
    if (target < 0 || target > g_glossary.last_definition()) return std::string();
    // The two tables give the first and last byte of the definition inside one shared glossary
    // text.
    const int start = g_glossary.definition_start[static_cast<std::size_t>(target)];
    const int end = g_glossary.definition_end[static_cast<std::size_t>(target)];
    const int size = static_cast<int>(g_glossary.text.size());
    // A reversed or out-of-range span gives an empty string, which draw_hotspot_tooltip takes as
    // nothing to draw.
    if (start < 0 || end < start || start >= size) return std::string();
    // The end offset is inclusive, hence the + 1: start 10 and end 14 give 5 bytes. An end past
    // the text is first pulled back to its last byte.
    const std::size_t length = static_cast<std::size_t>(std::min(end, size - 1) - start + 1);
    return g_glossary.text.substr(static_cast<std::size_t>(start), std::min(length, DEFINITION_SHOWN_MAX));
}

void lookup_topic_link(int) {
    HotspotTable& h = g_hotspots;
    const char* text = commentary_bytes();
    const int i = h.hovered;
    // Cleared before the checks, so that each early return leaves no target and no tooltip from an
    // earlier hover remains.
    h.hover_target = -1;
    if (!text || i < 0 || i >= HOTSPOT_MAX || i > h.last_index) return;
    const int start = h.start_offset[i], end = h.end_offset[i];
    const int length = static_cast<int>(g_commentary.length);
    // A link that was never closed has end offset -1, so it fails the end < start test here.
    if (start < 0 || end < start || start >= length) return;
    const int last = std::min(end, length - 1);
    h.hover_target = find_glossary_topic(g_glossary, std::string(text + start, static_cast<std::size_t>(last - start + 1)));
}

// Ends the hover and empties the hotspot list. The list stays empty until the next layout of the
// page records it again, and the invalidation asks for that repaint.
void clear_hotspot_hover() {
    HotspotTable& h = g_hotspots;
    // Without a target there is nothing on screen to remove, so the capture is left alone and no
    // repaint is requested.
    if (h.hover_target == -1) return;
    h.hover_target = -1;
    h.hovered = -1;
    h.last_index = -1;
    platform::release_capture();
    if (platform::is_window(g_deal_window)) platform::invalidate(g_deal_window, nullptr, false);
}

void draw_hotspot_tooltip(platform::Canvas& c) {
    const HotspotTable& h = g_hotspots;
    const int target = h.hover_target;
    // The hovered index is checked against the table size because it picks the rectangle that the
    // tooltip is placed against.
    if (target < 0 || h.hovered < 0 || h.hovered >= HOTSPOT_MAX) return;
    const std::string text = hotspot_tooltip_text(target, g_language);
    if (text.empty()) return;
    const platform::Rect hot = h.rect[h.hovered];
    const int client_width = platform::is_window(g_deal_window) ? platform::client_rect(g_deal_window).width()
                                                                 : g_layout.client_width;
    // The box may take nine tenths of the client width, and a web link three quarters of that: 800
    // gives 720, or 540 for a web link.
    int widest = static_cast<int>(client_width * 0.9);
    if (target == TARGET_WEB) widest = static_cast<int>(widest * 0.75);
    const platform::Font& font = g_table_fonts.small_table;
    c.select_font(font);
    const int text_width = platform::measure_text(font, text).cx;
    int width = 0, height = 0;
    // The 10 pixels are the 5 pixel margins left and right of the text. Text that fits gets a box
    // just wide enough for one line.
    if (text_width < widest - 10) {
        height = g_layout.line_height - 3;
        width = text_width + 10;
    } else {
        width = widest;
        // A measuring call: with TEXT_CALCRECT the rectangle's height grows to hold the wrapped
        // text and nothing is drawn.
        platform::Rect measure{0, 0, widest - 10, 0};
        c.draw_text(measure, text, platform::TEXT_LEFT | platform::TEXT_WORDBREAK | platform::TEXT_CALCRECT);
        height = measure.height() + 3;
    }
    // The box goes 4 pixels above the hotspot, or 4 pixels below it when it would start above the
    // window.
    int bottom = hot.top - 4, top = bottom - height;
    if (top < 0) {
        top = hot.bottom + 4;
        bottom = top + height;
    }
    int left = 0, right = 0;
    // A hotspot in the right half gets its box to the left, with the left edge kept at 5 or more.
    // With hot.left 500 and width 540, right becomes 545 and left 5.
    if (hot.left > client_width / 2) {
        right = std::max(hot.left, width + 5);
        left = right - width;
    } else {
        // In the left half the box starts at the hotspot's right edge, pulled back so that it ends
        // at least 5 pixels before the client's right edge.
        left = std::min(hot.right, client_width - 5 - width);
        right = left + width;
    }
    const platform::Rect box{left, top, right, bottom};
    const bool book_style = g_book.open && g_bitmap_slots.book_pictures[1].valid();
    if (book_style) {
        c.fill_rect(box, platform::rgb(53, 72, 139));
        c.set_text_color(platform::rgb(255, 255, 255));
    } else {
        c.select_brush(platform::Brush::solid(platform::rgb(0, 0, 255)));
        c.round_rectangle(box.left, box.top, box.right, box.bottom, 8, 8);
        c.set_text_color(platform::rgb(191, 191, 191));
    }
    c.set_background_mode(platform::BackgroundMode::Transparent);
    const platform::Rect inside{box.left + 5, box.top, box.right - 5, box.bottom};
    c.draw_text(inside, text, platform::TEXT_LEFT | platform::TEXT_WORDBREAK | platform::TEXT_NOCLIP);
    c.set_text_color(platform::rgb(0, 0, 0));
}
