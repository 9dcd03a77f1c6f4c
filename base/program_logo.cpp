/*
 * Paints the about-box picture from filled rectangles and text, so no image resource is loaded.
 * Later calls paint over earlier ones, so the order of the fills and texts matters.
 */
#include "base/program_logo.h"

namespace {

// Takes a positive height and stores it negated in the spec. The Symbol face also gets its own
// charset value, while other faces keep the default of FontSpec.
platform::Font face(int height, int weight, const char* name, bool italic = false) {
    platform::FontSpec s;
    s.height = -height;
    s.weight = weight;
    s.italic = italic;
    s.face = name;
    if (std::string(name) == "Symbol") s.charset = 2;
    return platform::Font(s);
}

}  // namespace

platform::Bitmap draw_program_logo() {
    const int w = PROGRAM_LOGO_WIDTH, h = PROGRAM_LOGO_HEIGHT;
    platform::Bitmap logo(w, h);
    // A bitmap that could not be made is returned as it is, so the caller must check valid().
    if (!logo.valid()) return logo;
    platform::Canvas c(logo);
    const platform::Color navy = platform::rgb(16, 36, 84), cream = platform::rgb(250, 244, 226),
                          red = platform::rgb(206, 38, 38), gold = platform::rgb(214, 176, 72);
    c.fill_rect(platform::Rect{0, 0, w, h}, cream);
    // Inset by 4 pixels, so the cream fill below stays visible as a border.
    c.fill_rect(platform::Rect{4, 4, w - 4, h - 4}, navy);
    c.fill_rect(platform::Rect{10, 10, w - 10, 12}, gold);
    c.fill_rect(platform::Rect{10, h - 12, w - 10, h - 10}, gold);
    c.set_background_mode(platform::BackgroundMode::Transparent);
    c.set_text_color(cream);
    c.select_font(face(64, 700, "Times New Roman"));
    c.draw_text(platform::Rect{0, 18, w, 98}, "Dealcraft",
                platform::TEXT_CENTER | platform::TEXT_VCENTER | platform::TEXT_SINGLELINE);
    c.select_font(face(44, 400, "Symbol"));
    const char suits[4] = {'\xAA', '\xA9', '\xA8', '\xA7'};
    for (int i = 0; i < 4; ++i) {
        c.set_text_color(i == 1 || i == 2 ? red : cream);
        // Four boxes of 55 pixels centred on the middle: with w = 393 they start at 86, 141, 196
        // and 251.
        c.draw_text(platform::Rect{w / 2 - 110 + i * 55, 96, w / 2 - 55 + i * 55, 150}, std::string(1, suits[i]),
                    platform::TEXT_CENTER | platform::TEXT_VCENTER | platform::TEXT_SINGLELINE);
    }
    c.set_text_color(gold);
    c.select_font(face(18, 400, "Times New Roman", true));
    c.draw_text(platform::Rect{0, 150, w, 182}, "Bridge lessons, problems and matches",
                platform::TEXT_CENTER | platform::TEXT_VCENTER | platform::TEXT_SINGLELINE);
    return logo;
}
