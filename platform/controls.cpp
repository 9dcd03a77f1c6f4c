#include "platform/controls.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/event_loop.h"
#include "platform/window_internal.h"

namespace platform {

namespace {

constexpr const char* kButtonClass = "Dealcraft Button";
constexpr const char* kEditClass = "Dealcraft Edit";
constexpr const char* kListClass = "Dealcraft List";

struct ButtonState {
    Font font{FontSpec{-13, 0, 0, 400, false, false, false, 0, "Arial"}};
    bool tracking = false;  // the left button went down on us
    bool pressed = false;   // drawn pushed in: tracking and the mouse over the button
};

// A one-pixel frame just inside the rectangle.
void draw_frame(Canvas& c, const Rect& r, Color colour) {
    c.fill_rect(Rect{r.left, r.top, r.right, r.top + 1}, colour);
    c.fill_rect(Rect{r.left, r.bottom - 1, r.right, r.bottom}, colour);
    c.fill_rect(Rect{r.left, r.top, r.left + 1, r.bottom}, colour);
    c.fill_rect(Rect{r.right - 1, r.top, r.right, r.bottom}, colour);
}

// The state is attached only after create_window returns, and MSG_DESTROY clears it again, so
// callers test the pointer for null.
ButtonState* state_of(Window* w) { return reinterpret_cast<ButtonState*>(window_data(w)); }

// The caption without its '&' marks, and the index of the accelerator letter in it (-1 none).
std::string plain_caption(const std::string& caption, int& accel_index) {
    std::string out;
    accel_index = -1;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // The character after '&' is taken as it is, so "&&" gives one '&', and only the first
        // real mark sets the index: "Save && &Quit" becomes "Save & Quit" with index 7. A lone '&'
        // at the end is dropped.
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != '&' && accel_index < 0) accel_index = static_cast<int>(out.size());
        } else if (caption[i] == '&') {
            continue;
        }
        out += caption[i];
    }
    return out;
}

void paint_button(Window* w) {
    PaintContext pc;
    Canvas c = begin_paint(w, pc);
    ButtonState* st = state_of(w);
    Rect r = client_rect(w);
    const Color face = rgb(212, 208, 200), light = rgb(255, 255, 255), shade = rgb(128, 128, 128),
                dark = rgb(64, 64, 64);
    bool down = st && st->pressed;
    c.fill_rect(r, face);
    // Raised: light top and left edges, dark bottom and right; pushed in the other way round.
    Color tl = down ? dark : light, br = down ? light : dark;
    c.fill_rect(Rect{r.left, r.top, r.right, r.top + 1}, tl);
    c.fill_rect(Rect{r.left, r.top, r.left + 1, r.bottom}, tl);
    c.fill_rect(Rect{r.left, r.bottom - 1, r.right, r.bottom}, br);
    c.fill_rect(Rect{r.right - 1, r.top, r.right, r.bottom}, br);
    if (!down && r.width() > 2 && r.height() > 2) {
        c.fill_rect(Rect{r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, shade);
        c.fill_rect(Rect{r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, shade);
    }
    if (window_style(w) & BUTTON_DEFAULT) {
        draw_frame(c, r, rgb(0, 0, 0));  // the default button's dark frame
    }
    int accel = -1;
    std::string text = plain_caption(window_text(w), accel);
    if (!text.empty()) {
        if (st) c.select_font(st->font);
        c.set_background_mode(BackgroundMode::Transparent);
        c.set_text_color(is_enabled(w) ? rgb(0, 0, 0) : shade);
        Size ext = c.text_extent(text);
        int x = r.left + (r.width() - ext.cx) / 2 + (down ? 1 : 0);
        int y = r.top + (r.height() - ext.cy) / 2 + (down ? 1 : 0);
        c.text_out(x, y, text);
        if (accel >= 0) {
            int ux = x + c.text_extent(text.data(), accel).cx;
            int uw = c.text_extent(text.data() + accel, 1).cx;
            int uy = y + c.metrics().ascent + 1;
            c.fill_rect(Rect{ux, uy, ux + uw, uy + 1}, c.text_color());
        }
    }
    end_paint(w, pc);
}

bool over(Window* w, std::intptr_t lparam) { return client_rect(w).contains(Point{point_x(lparam), point_y(lparam)}); }

void set_pressed(Window* w, ButtonState* st, bool pressed) {
    // Mouse moves call this again and again while the button is held; only a real change is worth
    // a repaint.
    if (st->pressed == pressed) return;
    st->pressed = pressed;
    invalidate(w);
}

std::intptr_t button_proc(Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
    ButtonState* st = state_of(w);
    switch (msg) {
        case MSG_PAINT:
            paint_button(w);
            return 0;
        case MSG_ERASEBKGND:
            return 1;
        case MSG_ENABLE:
            invalidate(w);
            return 0;
        case MSG_LBUTTONDOWN:
        case MSG_LBUTTONDBLCLK:
            if (!st || !is_enabled(w)) return 0;
            st->tracking = true;
            set_capture(w);
            set_pressed(w, st, true);
            return 0;
        case MSG_MOUSEMOVE:
            if (st && st->tracking) set_pressed(w, st, over(w, lparam));
            return 0;
        case MSG_LBUTTONUP: {
            if (!st || !st->tracking) return 0;
            bool click = over(w, lparam);
            st->tracking = false;
            set_pressed(w, st, false);
            if (capture_window() == w) release_capture();
            if (click) press_button(w);
            return 0;
        }
        case MSG_DESTROY:
            delete st;
            set_window_data(w, 0);
            return 0;
        default:
            return default_window_proc(w, msg, wparam, lparam);
    }
}

struct EditState {
    Font font{FontSpec{-13, 0, 0, 400, false, false, false, 0, "Arial"}};
    std::size_t limit = 0;  // characters, 0 no limit
};

EditState* edit_state_of(Window* w) { return reinterpret_cast<EditState*>(window_data(w)); }

void paint_edit(Window* w) {
    PaintContext pc;
    Canvas c = begin_paint(w, pc);
    Rect r = client_rect(w);
    c.fill_rect(r, rgb(255, 255, 255));
    draw_frame(c, r, rgb(0, 0, 0));
    if (EditState* st = edit_state_of(w)) c.select_font(st->font);
    c.set_background_mode(BackgroundMode::Transparent);
    c.set_text_color(rgb(0, 0, 0));
    const std::string text = window_text(w);
    const Size ext = c.text_extent(text);
    c.text_out(r.left + 4, r.top + (r.height() - ext.cy) / 2, text);
    end_paint(w, pc);
}

std::intptr_t edit_proc(Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
    EditState* st = edit_state_of(w);
    switch (msg) {
        case MSG_PAINT:
            paint_edit(w);
            return 0;
        case MSG_ERASEBKGND:
            return 1;
        case MSG_LBUTTONDOWN:
            set_focus(w);
            return 0;
        case MSG_CHAR: {
            std::string text = window_text(w);
            // 8 is Backspace. The other codes below 32, such as Tab and Enter, and 127 are dropped
            // without a repaint.
            if (wparam == 8) {
                if (!text.empty()) text.pop_back();
            } else if (wparam >= 32 && wparam < 256 && wparam != 127) {
                // Only typing is limited: with a limit of 8 the ninth character is dropped, but a
                // longer starting text stays and can be shortened with Backspace.
                if (st && st->limit != 0 && text.size() >= st->limit) return 0;
                text += static_cast<char>(wparam);
            } else {
                return 0;
            }
            set_window_text(w, text);
            invalidate(w);
            return 0;
        }
        case MSG_DESTROY:
            delete st;
            set_window_data(w, 0);
            return 0;
        default:
            return default_window_proc(w, msg, wparam, lparam);
    }
}

struct ListState {
    Font font{FontSpec{-13, 0, 0, 400, false, false, false, 0, "Arial"}};
    std::vector<std::string> items;
    int item_height = 16;
    int selected = -1;
};

ListState* list_state_of(const Window* w) {
    return is_window(w) && window_class_name(w) == kListClass ? reinterpret_cast<ListState*>(window_data(w)) : nullptr;
}

void paint_list(Window* w) {
    PaintContext pc;
    Canvas c = begin_paint(w, pc);
    ListState* st = list_state_of(w);
    const Rect r = client_rect(w);
    c.fill_rect(r, rgb(255, 255, 255));
    if (st) {
        c.select_font(st->font);
        c.set_background_mode(BackgroundMode::Transparent);
        for (int i = 0; i < static_cast<int>(st->items.size()); ++i) {
            const Rect item{r.left + 1, r.top + 1 + i * st->item_height, r.right - 1, r.top + 1 + (i + 1) * st->item_height};
            if (item.top >= r.bottom - 1) break;
            DrawItem d;
            d.control = w;
            d.control_id = window_id(w);
            d.item = i;
            d.text = st->items[static_cast<std::size_t>(i)];
            d.rect = item;
            d.selected = i == st->selected;
            d.canvas = &c;
            const bool drawn = parent_window(w) &&
                               send_message(parent_window(w), MSG_DRAWITEM, window_id(w), reinterpret_cast<std::intptr_t>(&d)) != 0;
            if (!is_window(w)) return;
            if (!drawn) {
                if (d.selected) c.fill_rect(item, rgb(0, 0, 128));
                c.set_text_color(d.selected ? rgb(255, 255, 255) : rgb(0, 0, 0));
                c.text_out(item.left + 2, item.top, d.text);
            }
        }
    }
    draw_frame(c, r, rgb(0, 0, 0));
    end_paint(w, pc);
}

std::intptr_t list_proc(Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
    ListState* st = list_state_of(w);
    switch (msg) {
        case MSG_PAINT:
            paint_list(w);
            return 0;
        case MSG_ERASEBKGND:
            return 1;
        case MSG_LBUTTONDOWN: {
            if (!st || !is_enabled(w)) return 0;
            const int item = (point_y(lparam) - 1) / std::max(1, st->item_height);
            if (item < 0 || item >= static_cast<int>(st->items.size())) return 0;
            st->selected = item;
            invalidate(w);
            if (parent_window(w))
                send_message(parent_window(w), MSG_COMMAND, make_wparam(window_id(w), LIST_SELECTION_CHANGED),
                             reinterpret_cast<std::intptr_t>(w));
            return 0;
        }
        case MSG_DESTROY:
            delete st;
            set_window_data(w, 0);
            return 0;
        default:
            return default_window_proc(w, msg, wparam, lparam);
    }
}

}  // namespace

Window* create_list_box(Window* parent, unsigned id, int x, int y, int width, int height, int item_height) {
    if (!is_window(parent)) return nullptr;
    if (!class_exists(kListClass)) {
        WindowClass cls;
        cls.name = kListClass;
        cls.proc = list_proc;
        if (register_class(cls) != 1) return nullptr;
    }
    Window* w = create_window(kListClass, "", STYLE_CHILD | STYLE_BORDER, x, y, width, height, parent, id);
    if (!w) return nullptr;
    auto* st = new ListState;
    st->item_height = std::max(1, item_height);
    set_window_data(w, reinterpret_cast<std::intptr_t>(st));
    if (w->widget) w->widget->setFocusPolicy(Qt::NoFocus);
    show_window(w, SHOW_NORMAL);
    return w;
}

int list_add_item(Window* list, const std::string& text) {
    ListState* st = list_state_of(list);
    if (!st) return -1;
    st->items.push_back(text);
    invalidate(list);
    return static_cast<int>(st->items.size()) - 1;
}

void list_clear(Window* list) {
    if (ListState* st = list_state_of(list)) {
        st->items.clear();
        st->selected = -1;
        invalidate(list);
    }
}

int list_item_count(const Window* list) {
    const ListState* st = list_state_of(list);
    return st ? static_cast<int>(st->items.size()) : 0;
}

std::string list_item_text(const Window* list, int item) {
    const ListState* st = list_state_of(list);
    if (!st || item < 0 || item >= static_cast<int>(st->items.size())) return {};
    return st->items[static_cast<std::size_t>(item)];
}

int list_item_height(const Window* list) {
    const ListState* st = list_state_of(list);
    return st ? st->item_height : 0;
}

int list_selection(const Window* list) {
    const ListState* st = list_state_of(list);
    return st ? st->selected : -1;
}

void list_set_selection(Window* list, int item) {
    ListState* st = list_state_of(list);
    if (!st) return;
    st->selected = item >= 0 && item < static_cast<int>(st->items.size()) ? item : -1;
    invalidate(list);
}

Window* create_edit_box(Window* parent, const std::string& text, int x, int y, int width, int height,
                        std::size_t limit) {
    if (!is_window(parent)) return nullptr;
    if (!class_exists(kEditClass)) {
        WindowClass cls;
        cls.name = kEditClass;
        cls.proc = edit_proc;
        if (register_class(cls) != 1) return nullptr;
    }
    Window* w = create_window(kEditClass, text, STYLE_CHILD | STYLE_BORDER, x, y, width, height, parent, 0);
    if (!w) return nullptr;
    auto* st = new EditState;
    st->limit = limit;
    set_window_data(w, reinterpret_cast<std::intptr_t>(st));
    show_window(w, SHOW_NORMAL);
    return w;
}

Window* create_button(Window* parent, unsigned id, const std::string& caption, int x, int y, int width, int height,
                      std::uint32_t style) {
    if (!is_window(parent)) return nullptr;
    if (!class_exists(kButtonClass)) {
        WindowClass cls;
        cls.name = kButtonClass;
        cls.proc = button_proc;
        if (register_class(cls) != 1) return nullptr;
    }
    // STYLE_VISIBLE is held back until the state is attached below, so the button isn't shown
    // before its data is ready.
    Window* w = create_window(kButtonClass, caption, (style & ~STYLE_VISIBLE) | STYLE_CHILD, x, y, width, height,
                              parent, id);
    if (!w) return nullptr;
    set_window_data(w, reinterpret_cast<std::intptr_t>(new ButtonState));
    // Keys stay with the window the user is working in; a click on the button must not take them.
    if (w->widget) w->widget->setFocusPolicy(Qt::NoFocus);
    if (style & STYLE_VISIBLE) show_window(w, SHOW_NORMAL);
    return w;
}

namespace {
bool live_button(const Window* w) {
    return is_window(w) && window_class_name(w) == kButtonClass && is_visible(w) && is_enabled(w);
}
}  // namespace

Window* default_button(const Window* parent) {
    if (!is_window(parent)) return nullptr;
    for (Window* c : parent->children)
        if (live_button(c) && (window_style(c) & BUTTON_DEFAULT)) return c;
    return nullptr;
}

Window* button_for_accelerator(const Window* parent, char letter) {
    if (!is_window(parent) || letter == 0) return nullptr;
    for (Window* c : parent->children)
        if (live_button(c) && caption_accelerator(window_text(c)) == letter) return c;
    return nullptr;
}

void press_button(Window* button) {
    if (!is_window(button) || !parent_window(button)) return;
    send_message(parent_window(button), MSG_COMMAND, make_wparam(window_id(button), BN_CLICKED),
                 reinterpret_cast<std::intptr_t>(button));
}

void set_control_text(Window* control, const std::string& caption) {
    if (!is_window(control)) return;
    set_window_text(control, caption);
    invalidate(control);
}

void set_control_font(Window* control, const Font& font) {
    if (!is_window(control)) return;
    if (window_class_name(control) == kEditClass) {
        if (EditState* st = edit_state_of(control)) st->font = font;
        invalidate(control);
        return;
    }
    if (ListState* st = list_state_of(control)) {
        st->font = font;
        invalidate(control);
        return;
    }
    if (window_class_name(control) != kButtonClass) return;
    if (ButtonState* st = state_of(control)) {
        st->font = font;
        invalidate(control);
    }
}

WindowProc replace_window_proc(Window* w, WindowProc proc) {
    // An empty result means nothing was changed. On a control made here, the new procedure must
    // pass MSG_DESTROY on to the old one, or the state is never freed.
    if (!is_window(w) || !proc) return WindowProc();
    WindowProc previous = std::move(w->proc);
    w->proc = std::move(proc);
    return previous;
}

char caption_accelerator(const std::string& caption) {
    int index = -1;
    std::string plain = plain_caption(caption, index);
    if (index < 0) return 0;
    // The cast to unsigned char keeps bytes above 0x7F from reaching toupper as negative values,
    // which it doesn't allow.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(plain[static_cast<std::size_t>(index)])));
}

}  // namespace platform
