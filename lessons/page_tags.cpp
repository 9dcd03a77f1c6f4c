// The movie's commentary and lesson-page records: text, escapes, styles, colours, rows and flags.
#include "lessons/page_tags.h"

#include <cstring>

#include "base/language.h"
#include "base/main_window.h"
#include "engine/book_state.h"
#include "engine/document_state.h"
#include "engine/lin_tags.h"
#include "engine/match_state.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/page_state.h"
#include "engine/tag_arguments.h"
#include "lessons/lesson_page_state.h"
#include "lessons/markup_codes.h"
#include "lessons/text_styles.h"

using platform::Brush;
using platform::Font;
using platform::FontSpec;

namespace {

int charset_of_language() { return g_language == LANG_POLISH ? 238 : 0; }

// Only a text_shown of 1 has an effect: the target page switches the document to the lesson view,
// and any other page refreshes the deal window instead.
void show_text(bool on_target_page, int text_shown) {
    if (text_shown != 1) return;
    if (on_target_page) g_document.lesson_view = true;
    else refresh_deal_window(0);
}

// The text goes in before the refresh, so that a repaint started by show_text already finds it in
// the buffer.
void append_text(const std::string& text, bool on_target_page, int text_shown) {
    append_commentary(text.data(), text.size());
    show_text(on_target_page, text_shown);
}

// In a team match the open room reads a board's text up to its first IT and the IT text, the closed
// room the text before the IT and the NT text after it.
bool match_filter_on() { return g_match.match_document && !g_match.pairs_event; }

// Row tags: the letter's place in the alphabet, -1 for anything else.
int row_letter(const std::string& arg) {
    if (arg.empty()) return -1;
    char c = upper_ascii(arg[0]);
    return c >= 'A' && c <= 'Z' ? c - 'A' : -1;
}

// A style record's slot (first character 0 to 4) and value (second character, a digit); false when
// either is missing.
bool style_slot_value(const std::string& arg, int& slot, int& value) {
    // The argument "32" means slot 3 and value 2. Both outputs are written even when the result is
    // false, so callers must test it before using them.
    slot = tag_digit(arg, 0);
    value = tag_digit(arg, 1);
    return slot >= 0 && slot < TEXT_STYLE_COUNT && value >= 0;
}

// A colour record's slot (first character 0 to 9); -1 when there is none.
int colour_slot(const std::string& arg) { return tag_digit(arg, 0); }

// Weight comes before height in the parameters, as in the record. Both are strings, so a swapped
// call would still compile.
Font make_title_font(const std::string& weight, const std::string& height, const std::string& face) {
    FontSpec spec;
    spec.height = clamp_to_int(tag_number(height));
    spec.width = 0;
    spec.weight = clamp_to_int(tag_number(weight));
    spec.charset = charset_of_language();
    spec.face = face;
    return Font(spec);
}

// A title font's weight and height as a page can show them.
bool title_font_in_bounds(const std::string& weight, const std::string& height) {
    // The numbers are compared as long long, before make_title_font clamps them to int. Heights
    // may be negative, down to the same limit as positive ones.
    const long long w = tag_number(weight), h = tag_number(height);
    return w >= 0 && w <= FONT_WEIGHT_MAX && h >= -PAGE_FONT_HEIGHT_MAX && h <= PAGE_FONT_HEIGHT_MAX;
}

// Fields 0 to 2 are the colour, 3 to 5 the weight, height and face of the first font, 6 to 8 the
// same for the second, 9 the character count and 10 to 12 the positions.
void chapter_title_style(const std::string& arg) {
    ChapterTitleStyle& t = g_chapter_title_style;
    auto field = [&](int k) { return tag_field(arg, k, 99); };
    // A font out of bounds leaves the whole style as it was.
    if (!title_font_in_bounds(field(3), field(4))) return;
    // The second font is checked only when field 8 names a face. Both checks stand before the
    // first assignment, so a rejected record cannot leave a half-changed style.
    if (!field(8).empty() && !title_font_in_bounds(field(6), field(7))) return;
    // The components are used as bytes.
    t.colour = platform::rgb(static_cast<int>(tag_number(field(0)) & 0xFF), static_cast<int>(tag_number(field(1)) & 0xFF),
                             static_cast<int>(tag_number(field(2)) & 0xFF));
    // Both fonts are dropped first, so a record without a second face leaves font2 invalid and
    // does not keep the one of an earlier record.
    t.font1 = Font();
    t.font2 = Font();
    t.font1 = make_title_font(field(3), field(4), field(5));
    std::string face2 = field(8);
    if (!face2.empty()) t.font2 = make_title_font(field(6), field(7), face2);
    t.font1_chars = clamp_to_int(tag_number(field(9)));
    t.x = clamp_to_int(tag_number(field(10)));
    t.y = clamp_to_int(tag_number(field(11)));
    t.y2 = clamp_to_int(tag_number(field(12)));
}

void page_title(const std::string& arg, bool on_target_page) {
    // A forced title acts on any page. Otherwise the record must be on the target page, and during
    // a back-step rerun it also waits until pending_stops is 1.
    bool acts = g_navigation.title_forced || g_navigation.title_forced_back || (on_target_page && (!g_navigation.back_step_rerun || g_movie_stops.pending_stops == 1));
    if (!acts) return;
    std::string title = arg.substr(0, 99);
    // With a book open the caption reads "book - title". The page title stored below is the cut
    // title alone, and it is stored even when there is no window to caption.
    std::string caption = g_book.open ? g_book.title + " - " + title : title;
    if (platform::is_window(g_deal_window)) platform::set_window_text(g_deal_window, caption);
    g_page_title.text = title;
    g_page_title.title_shown = 1;
}

}  // namespace

void reset_text_styles() {
    // Only the slots are reset; current_style keeps its value here.
    for (TextStyle& s : g_text_styles.style) s = TextStyle{};
}

// Records change state in the order they are run, and their argument comes from g_tag_argument,
// not from a parameter. A record of this group returns 1 even when its argument is rejected and
// nothing changes.
int exec_page_tag(int tag, bool on_target_page, int text_shown) {
    const std::string& arg = g_tag_argument;
    switch (tag) {
        case TAG_NT:
            // For room 0 an NT that follows an IT is dropped, so the IT text stays in the buffer;
            // the record still counts as handled.
            if (match_filter_on() && g_match.it_state == 1 && g_match.room_viewed == 0) return 1;
            clear_commentary();
            append_text(arg, on_target_page, text_shown);
            return 1;
        case TAG_IT:
            if (match_filter_on()) {
                // The state is set before the room test, so an IT is noted even when room 1 skips
                // its text.
                g_match.it_state = 1;
                if (g_match.room_viewed == 1) return 1;
            }
            clear_commentary();
            append_text(arg, on_target_page, text_shown);
            return 1;
        case TAG_AT:
        case TAG_IH:
        case TAG_IA:
            // AT turns what stood before the page start grey; IH and IA append the same way but
            // leave the limit alone.
            if (tag == TAG_AT) g_commentary.grey_limit = g_commentary.page_start_length;
            append_text(arg, on_target_page, text_shown);
            return 1;
        case TAG_BO:
            g_commentary.grey_limit = g_commentary.page_start_length;
            append_text(" {", on_target_page, text_shown);
            return 1;
        case TAG_BC:
            g_commentary.grey_limit = g_commentary.page_start_length;
            append_text("}", on_target_page, text_shown);
            return 1;
        case TAG_TW: {
            g_commentary.grey_limit = g_commentary.page_start_length;
            // The argument "c" appends " ^C". This goes through append_text and can refresh the
            // view, while the escapes of CP, CS, FP, HT and VA are appended without show_text.
            std::string tab = " ^";
            if (!arg.empty()) tab += upper_ascii(arg[0]);
            append_text(tab, on_target_page, text_shown);
            return 1;
        }
        case TAG_CP: {
            // The digit is added to the base code, so "3" appends MARKUP_TEXT_COLOUR + 3. An empty
            // argument selects the current colour, and an argument that starts with anything but a
            // digit appends nothing.
            int d = tag_digit(arg, 0);
            if (arg.empty()) append_commentary_escape('^', MARKUP_CURRENT_COLOUR);
            else if (d >= 0) append_commentary_escape('^', static_cast<char>(MARKUP_TEXT_COLOUR + d));
            return 1;
        }
        case TAG_CS: {
            int d = tag_digit(arg, 0);
            if (arg.empty()) append_commentary_escape('^', MARKUP_BACK_WHITE);
            else if (d >= 0) append_commentary_escape('^', static_cast<char>(MARKUP_BACK_COLOUR + d));
            return 1;
        }
        case TAG_FP: {
            int d = tag_digit(arg, 0);
            if (arg.empty()) append_commentary_escape('^', MARKUP_STYLE_RESET);
            else if (d >= 0 && d < TEXT_STYLE_COUNT) append_commentary_escape('^', static_cast<char>(MARKUP_STYLE_FONT + d));
            return 1;
        }
        case TAG_HT:
            // An empty argument would put a terminator into the text: nothing is appended.
            if (!arg.empty()) append_commentary_escape('~', upper_ascii(arg[0]));
            return 1;
        case TAG_VA:
            if (!arg.empty()) append_commentary_escape('#', upper_ascii(arg[0]));
            return 1;
        case TAG_FH:
        case TAG_FB:
        case TAG_FI:
        case TAG_FU: {
            int slot, value;
            // These records change settings only. The slot's font stays as it was until an FM
            // record builds it anew.
            if (!style_slot_value(arg, slot, value)) return 1;
            TextStyle& s = g_text_styles.style[slot];
            if (tag == TAG_FH) s.size = value;
            else if (tag == TAG_FB) s.weight = value;
            else if (tag == TAG_FI) s.italic = value;
            else s.underline = value;
            return 1;
        }
        case TAG_FF: {
            int slot = tag_digit(arg, 0);
            if (slot < 0 || slot >= TEXT_STYLE_COUNT) return 1;
            // At most 19 characters and the terminator.
            TextStyle& s = g_text_styles.style[slot];
            // Character 0 was read as the slot, so the face starts at 1. A record with the digit
            // alone clears the face, and zeroing the whole buffer first leaves no tail of a longer
            // former name.
            std::string face = arg.substr(1, sizeof s.face - 1);
            std::memset(s.face, 0, sizeof s.face);
            std::memcpy(s.face, face.data(), face.size());
            return 1;
        }
        case TAG_FM: {
            int slot = tag_digit(arg, 0);
            if (slot >= 0 && slot < TEXT_STYLE_COUNT) make_style_font(slot);
            return 1;
        }
        case TAG_FD: {
            if (arg.empty()) {
                g_text_styles.current_style = -1;
                return 1;
            }
            int slot = tag_digit(arg, 0);
            if (slot < 0 || slot >= TEXT_STYLE_COUNT) return 1;
            // A style can become current only after FM has made its font; choosing one without a
            // valid font falls back to -1, no style.
            g_text_styles.current_style = g_text_styles.style[slot].font.valid() ? slot : -1;
            return 1;
        }
        case TAG_CR:
        case TAG_CG:
        case TAG_CB: {
            int slot = colour_slot(arg);
            if (slot < 0) return 1;
            // The slot is the first character and the number is read from position 1. It is
            // clamped to int only; the question box masks it to a byte when it paints.
            int value = clamp_to_int(tag_number(arg, 1, 4));
            int* table = tag == TAG_CR ? g_colour_slots.red : tag == TAG_CG ? g_colour_slots.green : g_colour_slots.blue;
            table[slot] = value;
            return 1;
        }
        case TAG_CD: {
            if (arg.empty()) {
                g_colour_slots.current_slot = -1;
                return 1;
            }
            int slot = colour_slot(arg);
            // An argument that is not a digit keeps the current slot; just the empty one resets it
            // to -1.
            if (slot >= 0) g_colour_slots.current_slot = slot;
            return 1;
        }
        case TAG_BG: {
            if (arg.empty()) {
                g_colour_slots.table_background = Brush::solid(platform::rgb(255, 255, 255));
            } else if (int slot = colour_slot(arg); slot >= 0) {
                g_colour_slots.table_background = Brush::solid(colour_slot_colour(slot));
            }
            return 1;
        }
        case TAG_HF:
        case TAG_HB:
        case TAG_WB:
        case TAG_HQ: {
            // Letters count from 0, so "C" and "c" both give row 2; an argument that does not
            // start with a letter leaves the row unchanged.
            int row = row_letter(arg);
            if (row < 0) return 1;
            int& target = tag == TAG_HF   ? g_page_rows.hf
                          : tag == TAG_HB ? g_page_rows.hb
                          : tag == TAG_WB ? g_page_rows.wb
                                          : g_page_rows.hq;
            target = row;
            return 1;
        }
        case TAG_BT:
            g_movie_flags.full_height_text = 1;
            return 1;
        case TAG_ST:
            g_movie_flags.full_height_text = 0;
            g_page_title.title_shown = 0;
            return 1;
        // Accepted without effect, so the caller still sees the tag as handled.
        case TAG_KT:
            return 1;
        case TAG_TU:
            g_page_frame.tu = arg.empty() ? -1 : 1;
            return 1;
        case TAG_3D:
            g_page_frame.depth_3d = clamp_to_int(tag_number(arg));
            return 1;
        case TAG_CQ: {
            int d = tag_digit(arg, 0);
            // Slots 1 to 4 are kept; "0", "7" or an empty argument switch the fill off.
            g_page_frame.cq = d >= 1 && d <= 4 ? d : 0;
            return 1;
        }
        case TAG_TB:
            g_page_frame.tb = !arg.empty() && upper_ascii(arg[0]) == 'Y' ? 1 : 0;
            return 1;
        case TAG_MN:
            page_title(arg, on_target_page);
            return 1;
        case TAG_P1:
            chapter_title_style(arg);
            return 1;
        default:
            // The tag is not one of this group and nothing was changed.
            return 0;
    }
}
