/*
 * Keeps the lesson page's settings in shared globals, resolves colour slots and turns style slots
 * into fonts. A reset replaces all six globals with fresh values, built fonts included, so
 * make_style_font has to run again once the settings are refilled.
 */
#include "lessons/text_styles.h"

#include <cstring>

#include "base/language.h"
#include "lessons/lesson_page_state.h"

TextStyleSlots g_text_styles;
ColourSlots g_colour_slots;
PageLayoutRows g_page_rows;
PageFrameFlags g_page_frame;
PageTitle g_page_title;
ChapterTitleStyle g_chapter_title_style;

void reset_lesson_page_state() {
    g_text_styles = TextStyleSlots{};
    g_colour_slots = ColourSlots{};
    g_page_rows = PageLayoutRows{};
    g_page_frame = PageFrameFlags{};
    g_page_title = PageTitle{};
    g_chapter_title_style = ChapterTitleStyle{};
}

platform::Color colour_slot_colour(int slot) {
    if (slot < 0 || slot >= COLOUR_SLOT_COUNT) return platform::Color{0, 0, 0};
    return platform::rgb(g_colour_slots.red[slot] & 0xFF, g_colour_slots.green[slot] & 0xFF,
                         g_colour_slots.blue[slot] & 0xFF);
}

int style_char_height(int size_step) {
    const int base = 20;
    // Multiplying before dividing keeps the fraction until last: step 4 gives 80 / 3 = 26. Steps
    // 1, 2 and 3 give 14, 17 and 20, and anything below 1 gives 20.
    if (size_step > 2) return size_step * base / 3;
    if (size_step == 2) return base * 85 / 100;
    if (size_step == 1) return base * 7 / 10;
    return base;
}

platform::Font make_style_font(int slot) {
    if (slot < 0 || slot >= TEXT_STYLE_COUNT) return platform::Font();
    TextStyle& st = g_text_styles.style[slot];
    if (st.face[0] == 0) return platform::Font();
    if (st.size < 0 || st.size > STYLE_STEP_MAX || st.weight < 0 || st.weight > STYLE_STEP_MAX) return st.font;
    st.line_height = style_char_height(st.size);
    platform::FontSpec spec;
    spec.height = -st.line_height;
    spec.weight = st.weight * 100;
    spec.italic = st.italic != 0;
    spec.underline = st.underline != 0;
    spec.charset = g_language == LANG_POLISH ? 238 : 0;
    // The length is bounded by the array, so a face name that fills it without a terminating zero
    // is still read correctly.
    spec.face.assign(st.face, strnlen(st.face, sizeof st.face));
    st.font = platform::Font(spec);
    return st.font;
}

bool is_sjis_lead_byte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }
