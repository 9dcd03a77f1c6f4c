/*
 * Runs one modal dialog that takes the form of a splash, an about box or a menu. run_start_dialog
 * fills g_start_dialog before the dialog exists, because on_create reads the form from it to
 * choose timer, size, title and buttons. Buttons, timer, clicks and keys then end in close_dialog,
 * which records the result. Cleanup runs from the destroy message or, if that did not happen, from
 * run_start_dialog, with the dialog pointer showing whether it is still due.
 */
#include "shell/start_dialog.h"

#include <algorithm>
#include <cstdio>

#include "base/language.h"
#include "base/text_encoding.h"
#include "engine/book_state.h"
#include "engine/document_state.h"
#include "engine/file_pack.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/system.h"
#include "shell/app_main.h"
#include "table/deal_window.h"

using namespace platform;

StartDialogState g_start_dialog;

void reset_start_dialog_state() { g_start_dialog = StartDialogState{}; }

namespace {

const char* const PROGRAM_TITLE = "Dealcraft";
constexpr int DEFAULT_WIDTH = 419, DEFAULT_HEIGHT = 190, MAX_PICTURE_HEIGHT = 295, MIN_WIDTH = 420;
// The logo starts 245 above the bottom and is 200 high, so it ends 45 above it, 5 clear of the OK
// button, whose top is at 40.
constexpr int LOGO_WIDTH = 393, LOGO_HEIGHT = 200, LOGO_FROM_BOTTOM = 245;
constexpr std::uint32_t SPLASH_MS = 5000, STARTUP_ABOUT_MS = 10000;
constexpr int SPLASH_PICTURE = SLOT_BOOK_PICTURES + 2;

void close_dialog(Window* dialog, int code) {
    // run_start_dialog does not use the result of run_dialog, so the code is kept here for whoever
    // needs it afterwards.
    g_start_dialog.closed_with = code;
    end_dialog(dialog, code);
}

struct MenuButton {
    unsigned id;
    const char* text;
};

// The menu forms' buttons, the last one "Exit". The book menu's titles are not part of this program.
std::vector<MenuButton> menu_buttons(int mode) {
    if (mode == 3) return {{START_DIALOG_MATCH_CHOICE, "Open Bridge Match"}, {107, "Open Bridge Movie"}, {START_DIALOG_EXIT, "Exit"}};
    if (mode == 4) return {{107, "Bridge Hand"}, {START_DIALOG_MATCH_CHOICE, "Bridge Match"}, {109, "Bridge Book"}, {START_DIALOG_EXIT, "Exit"}};
    return {{START_DIALOG_EXIT, "Exit"}};
}

// The picture the about box or splash shows at its top.
const Bitmap* top_picture() {
    // The book's splash picture comes first and the cover in slot 1 is the fallback; with neither,
    // only the logo can be drawn.
    const Bitmap& splash = g_bitmap_slots.book_pictures[2];
    if (splash.valid()) return &splash;
    if (g_bitmap_slots.splash.valid()) return &g_bitmap_slots.splash;
    return nullptr;
}

void load_cover_into_slot_one() {
    // Asks for no colour table of its own: a background record's pending request applies.
    load_bitmap_slot(nullptr, SLOT_SPLASH, "HANDS\\" + g_book.code + "\\" + g_book.cover_file, g_book.cover_file,
                     g_bitmap_slots.palette_request);
}

void size_and_place(Window* dialog) {
    const StartDialogState& st = g_start_dialog;
    int width = DEFAULT_WIDTH, height = DEFAULT_HEIGHT;
    if (st.splash) {
        width = st.width;
        height = st.height;
    } else {
        if (g_bitmap_slots.splash.valid()) {
            width = g_bitmap_slots.splash.width();
            // A cover 250 high gives 270, while one 400 high is held at 295 so that the dialog
            // does not grow with it.
            height = std::min(g_bitmap_slots.splash.height() + 20, MAX_PICTURE_HEIGHT);
        }
        width += 2 * system_metric(METRIC_DIALOG_FRAME_WIDTH) + 10;
        // Room for the controls below the picture: with no cover the about box is 190 + 260 = 450
        // high, and a menu form 190 + 130 = 320.
        height += st.mode >= 2 && st.mode <= 4 ? 130 : 260;
    }
    // Applies to the splash too, so a picture narrower than 420 gets a margin at each side, where
    // start_dialog_paint centres it.
    width = std::max(width, MIN_WIDTH);
    const Size screen = screen_size();
    move_window(dialog, (screen.cx - width) / 2, (screen.cy - height) / 2, width, height, false);
}

void add_buttons(Window* dialog) {
    const Rect client = client_rect(dialog);
    const int w = client.width(), h = client.height();
    const int mode = g_start_dialog.mode;
    if (mode == 1) {
        create_button(dialog, START_DIALOG_OK, "&OK", w / 4, h - 40, w / 2, 35, STYLE_VISIBLE | BUTTON_DEFAULT);
        return;
    }
    const std::vector<MenuButton> buttons = menu_buttons(mode);
    const int count = static_cast<int>(buttons.size());
    // The buttons share the middle eight tenths of the height: at 300 with four buttons each is 60
    // high, and they run from 30 to 270. The count is never zero, since each menu form has at
    // least "Exit".
    const int button_h = h * 8 / 10 / count;
    for (int i = 0; i < count; ++i)
        create_button(dialog, buttons[static_cast<std::size_t>(i)].id, buttons[static_cast<std::size_t>(i)].text,
                      w / 10, h / 10 + i * button_h, w * 8 / 10, button_h, STYLE_VISIBLE);
}

void on_create(Window* dialog) {
    StartDialogState& st = g_start_dialog;
    st.dialog = dialog;
    const bool book = g_document.mode == DOC_BOOK;
    // The cover must be loaded before size_and_place, which takes the dialog's size from it.
    if (book && !st.splash && st.mode != 3) load_cover_into_slot_one();
    st.timer_started = false;
    // An about box opened outside start-up gets no timer and stays until the user closes it. With
    // a splash, its own shorter time applies even at start-up.
    if (!st.splash && st.startup) {
        set_timer(dialog, START_DIALOG_TIMER, STARTUP_ABOUT_MS);
        st.timer_started = true;
    } else if (st.splash) {
        set_timer(dialog, START_DIALOG_TIMER, SPLASH_MS);
        st.timer_started = true;
    }
    size_and_place(dialog);
    if (st.mode == 1 && !st.splash) {
        char title[128];
        std::snprintf(title, sizeof title, start_dialog_title_format(g_language), PROGRAM_TITLE);
        // The title is put together first and then converted as a whole to the code page of the
        // display language.
        set_window_text(dialog, to_code_page(title, code_page_of_language(g_language)));
    } else if (st.mode == 3) {
        set_window_text(dialog, "Main menu");
    } else if (st.mode == 4) {
        set_window_text(dialog, "Open");
    }
    // Comes after size_and_place because the buttons are laid out from the final client area. The
    // splash needs none: a click, a key or its timer closes it.
    if (!st.splash) add_buttons(dialog);
}

}  // namespace

// Each format must hold exactly one %s, because on_create passes exactly one argument for it.
// Languages other than German get the English form.
const char* start_dialog_title_format(int language) {
    return language == LANG_GERMAN ? "Über die %s" : "About %s";
}

void start_dialog_on_command(Window* dialog, unsigned id) {
    StartDialogState& st = g_start_dialog;
    if (id == START_DIALOG_OK || id == START_DIALOG_CANCEL || id == START_DIALOG_EXIT) {
        close_dialog(dialog, static_cast<int>(id));
        return;
    }
    if (id >= 104 && id <= 113) {
        // The choice replaces the form number in mode, so it can still be read there after the
        // dialog has closed. Ids outside both ranges are ignored.
        st.mode = static_cast<int>(id);
        close_dialog(dialog, static_cast<int>(id));
    }
}

// Fills the whole client area with cyan inside a black outline; start_dialog_paint then adds only
// the pictures.
void start_dialog_erase(Window* dialog) {
    Canvas c = window_canvas(dialog);
    const Rect r = client_rect(dialog);
    c.select_pen(Pen::solid(1, rgb(0, 0, 0)));
    c.select_brush(Brush::solid(rgb(0, 255, 255)));
    c.rectangle(r.left, r.top, r.right, r.bottom);
}

void start_dialog_paint(Window* dialog) {
    PaintContext pc;
    Canvas c = begin_paint(dialog, pc);
    const StartDialogState& st = g_start_dialog;
    // The menu forms draw nothing here, but begin_paint and end_paint still run as a pair for
    // them.
    if (st.mode == 1) {
        const Rect client = client_rect(dialog);
        if (const Bitmap* p = top_picture())
            c.blit((client.width() - p->width()) / 2, 1, p->width(), p->height(), *p, 0, 0);
        if (!st.splash && g_logo.valid())
            c.blit((client.width() - LOGO_WIDTH) / 2, client.height() - LOGO_FROM_BOTTOM, LOGO_WIDTH, LOGO_HEIGHT, g_logo,
                   0, 0);
    }
    end_paint(dialog, pc);
}

void start_dialog_on_timer(Window* dialog) { close_dialog(dialog, START_DIALOG_OK); }

// Releases the cover in slot 1 but leaves the book's splash picture alone, as that was not loaded
// by this dialog. Clearing the dialog pointer last marks the cleanup as done.
void start_dialog_on_destroy(Window* dialog) {
    StartDialogState& st = g_start_dialog;
    if (st.timer_started) kill_timer(dialog, START_DIALOG_TIMER);
    st.timer_started = false;
    g_bitmap_slots.splash = Bitmap();
    st.dialog = nullptr;
}

std::intptr_t start_dialog_proc(Window* dialog, unsigned msg, std::uintptr_t wparam, std::intptr_t) {
    switch (msg) {
        case MSG_INITDIALOG: on_create(dialog); return 1;
        case MSG_COMMAND: start_dialog_on_command(dialog, low_word(wparam)); return 1;
        case MSG_TIMER:
            if (wparam == START_DIALOG_TIMER) start_dialog_on_timer(dialog);
            return 1;
        case MSG_LBUTTONDOWN:
        case MSG_KEYDOWN:
            // The splash goes at a click or any key; the about box leaves its keys to the dialog.
            if (!g_start_dialog.splash) return 0;
            close_dialog(dialog, START_DIALOG_OK);
            return 1;
        case MSG_ERASEBKGND: start_dialog_erase(dialog); return 1;
        case MSG_PAINT: start_dialog_paint(dialog); return 1;
        case MSG_DESTROY: start_dialog_on_destroy(dialog); return 0;
        default: return 0;
    }
}

namespace start_dialog {

void run_start_dialog(int mode, bool startup) {
    StartDialogState& st = g_start_dialog;
    st.mode = mode == 0 ? 1 : mode;
    // Mode 0 is another way to ask for the about box or splash; the rest of the code tests for 1.
    st.startup = startup;
    st.splash = false;
    st.closed_with = 0;
    st.width = st.height = 0;
    // The main menu keeps its form even when the open book has a splash picture.
    if (g_document.mode == DOC_BOOK && st.mode != 3) {
        const Bitmap& sp = g_bitmap_slots.book_pictures[2];
        if (sp.valid()) {
            st.splash = true;
            st.width = sp.width();
            st.height = sp.height();
        }
    }
    DialogTemplate tpl;
    tpl.name = st.splash ? "Splash" : "About";
    // Only a provisional size: size_and_place sets the real one while the dialog is being created.
    tpl.width = 100;
    tpl.height = 50;
    tpl.caption = !st.splash;
    // Only the splash is owned by the deal window, and only if that window exists; the other forms
    // have no owner.
    Window* owner = st.splash && is_window(g_deal_window) ? g_deal_window : nullptr;
    run_dialog(owner, tpl, start_dialog_proc);
    // The dialog is gone: its picture of slot 1 with it, whatever way it closed.
    if (st.dialog) start_dialog_on_destroy(st.dialog);
}

}  // namespace start_dialog

// Passing false means that an about box asked for by a book does not close by itself, while a
// splash still goes after five seconds.
void show_start_dialog_in_shell(int mode) { start_dialog::run_start_dialog(mode, false); }

void install_start_dialog_hooks() {
    g_start_dialog_hooks.show_start_dialog = show_start_dialog_in_shell;
}
