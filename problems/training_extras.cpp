/*
 * Locks dialog controls by wrapping their window procedures, and holds a badge painter and a
 * month-year parser beside them. lock_training_controls and unlock_training_controls share
 * g_locked_controls: the wrapper installed by the first looks up the old procedure there for each
 * message it lets through, and the second takes the record out and puts the procedure back.
 * Unlocking also empties the title fonts, which the badge painter allows for.
 */
#include "problems/training_extras.h"

#include <cctype>
#include <map>

#include "base/text_case.h"
#include "platform/controls.h"
#include "problems/training.h"

using namespace platform;

std::map<Window*, WindowProc> g_locked_controls;
// Forgets the records without restoring a procedure; a control still wrapped goes on dropping
// input and sends the rest to default_window_proc.
void reset_training_locks() { g_locked_controls.clear(); }

namespace {

constexpr unsigned FIRST_CONTROL = 101, LAST_CONTROL = 120;
constexpr const char* PRODUCT_TITLE = "Trickwise";

bool is_input(unsigned msg) {
    return (msg >= MSG_KEYDOWN && msg <= MSG_SYSCHAR) || (msg >= MSG_MOUSEMOVE && msg <= MSG_RBUTTONDBLCLK);
}

}  // namespace

void lock_training_controls(Window* w) {
    if (!is_window(w)) return;
    for (unsigned id = FIRST_CONTROL; id <= LAST_CONTROL; ++id) {
        Window* control = child_by_id(w, id);
        // Locking twice must not wrap twice: the wrapper itself would be stored as the previous
        // procedure and would then call itself without end.
        if (!control || g_locked_controls.count(control)) continue;
        g_locked_controls[control] = replace_window_proc(control, [control](Window* cw, unsigned msg,
                                                                            std::uintptr_t wp,
                                                                            std::intptr_t lp) -> std::intptr_t {
            if (is_input(msg)) return 0;
            auto it = g_locked_controls.find(control);
            return it != g_locked_controls.end() && it->second ? it->second(cw, msg, wp, lp)
                                                               : default_window_proc(cw, msg, wp, lp);
        });
    }
}

// Goes on when the window is already gone, since the records and fonts still need clearing.
void unlock_training_controls(Window* w) {
    if (is_window(w)) {
        for (unsigned id = FIRST_CONTROL; id <= LAST_CONTROL; ++id) {
            Window* control = child_by_id(w, id);
            auto it = control ? g_locked_controls.find(control) : g_locked_controls.end();
            if (it == g_locked_controls.end()) continue;
            // Copied out because erase destroys the record that holds it.
            WindowProc previous = it->second;
            g_locked_controls.erase(it);
            replace_window_proc(control, previous);
        }
    }
    // Controls that went with their window are forgotten too.
    for (auto it = g_locked_controls.begin(); it != g_locked_controls.end();)
        it = is_window(it->first) ? std::next(it) : g_locked_controls.erase(it);
    g_training_fonts.title_large = Font();
    g_training_fonts.title_small = Font();
}

std::intptr_t training_window_proc(Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
    return default_window_proc(w, msg, wparam, lparam);
}

void unshown_dialog_routine_first() {}
void unshown_dialog_routine_second() {}

void measure_training_list_item(int& item_height) { item_height = TRAINING_LIST_ITEM_HEIGHT; }

void set_series_choices(std::vector<bool>& choices, bool select) {
    for (std::size_t i = 0; i < choices.size(); ++i) choices[i] = select;
}

void paint_title_badge(Canvas& c, const Rect& r) {
    const int w = r.width(), h = r.height();
    if (w <= 0 || h <= 0) return;
    // Multiplied before dividing, as 29 / 100 alone is 0 in integers. A 100 by 50 rectangle gives
    // 29 and 14.
    const int dx = w * 29 / 100, dy = h * 29 / 100;  // the corners cut at 45 degrees of a regular octagon
    c.select_pen(Pen::solid(1, Color{0, 0, 0}));
    c.select_brush(Brush::solid(Color{255, 255, 0}));
    c.polygon({{r.left + dx, r.top},
               {r.right - 1 - dx, r.top},
               {r.right - 1, r.top + dy},
               {r.right - 1, r.bottom - 1 - dy},
               {r.right - 1 - dx, r.bottom - 1},
               {r.left + dx, r.bottom - 1},
               {r.left, r.bottom - 1 - dy},
               {r.left, r.top + dy}});
    c.set_background_mode(BackgroundMode::Transparent);
    c.set_text_color(Color{0, 0, 0});
    // unlock_training_controls empties this font; the canvas then keeps the font it has.
    if (g_training_fonts.title_small.valid()) c.select_font(g_training_fonts.title_small);
    c.draw_text(r, PRODUCT_TITLE, TEXT_CENTER | TEXT_VCENTER | TEXT_SINGLELINE);
}

// The two halves are checked apart: "MAR97" gives 2 or 1997, while "XYZ97" gives -1 for the month
// and still 1997 for the year.
int parse_month_year_code(const std::string& code, int which) {
    static const char* const months[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    if (which == 0) {
        if (code.size() < 3) return -1;
        std::string m;
        for (int i = 0; i < 3; ++i) m += upper_ascii(code[i]);
        for (int i = 0; i < 12; ++i)
            if (m == months[i]) return i;
        return -1;
    }
    if (code.size() < 5 || !std::isdigit(static_cast<unsigned char>(code[3])) ||
        !std::isdigit(static_cast<unsigned char>(code[4])))
        return -1;
    const int yy = (code[3] - '0') * 10 + (code[4] - '0');
    // 40 gives 1940 and 39 gives 2039.
    return yy >= 40 ? 1900 + yy : 2000 + yy;
}
