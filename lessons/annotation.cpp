/*
 * Passes requests for page text on to the movie engine and runs the window procedure of the strip
 * on the deal window. Requests to show text meet in show_page_text, which reduces the page number
 * for a single deal and hands it to movie_run_page. install_page_text_hooks has to run before
 * callers that know only g_page_text_hooks can reach the refresh here. The strip shares
 * g_movie_flags and g_answer_button with the movie and the answer button: its timer ends a pause,
 * and its destruction gives the button its former procedure back.
 */
#include "lessons/annotation.h"

#include "base/command_state.h"
#include "base/main_window.h"
#include "base/table_geometry.h"
#include "engine/document_state.h"
#include "engine/movie_state.h"
#include "lessons/links.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"
#include "platform/controls.h"
#include "platform/event_loop.h"

using namespace platform;

AnnotationState g_annotation;
LinearBoxState g_linear_box;
Window*& g_annotation_window = g_aux.annotation;

void reset_annotation_state() {
    g_annotation = AnnotationState{};
    g_linear_box = LinearBoxState{};
}

namespace {

// The variation a single deal is played through; no step ever moves it from its start.
constexpr int VARIATION_MOVE = 0;

}  // namespace

void open_annotation_window() {
    if (!is_window(g_annotation_window) && g_commands.user_entry_mode) {
        // The class answers every creation with a refusal, so the window never appears.
        g_annotation_window = create_window("Annotation", "Annotation", STYLE_POPUP | STYLE_CAPTION, 0, 0, 400, 300,
                                            nullptr, 0);
    }
    show_page_text(-VARIATION_MOVE);
}

void destroy_annotation_window() {
    if (is_window(g_annotation_window)) destroy_window(g_annotation_window);
    // Cleared here because reset_annotation_state leaves this handle alone; it is a reference, so
    // g_aux.annotation becomes null too.
    g_annotation_window = nullptr;
}

void show_page_text(int page) {
    // Both branches yield 0, since an int has no negative zero: in a single deal, pages 7 and -3
    // both reach movie_run_page as 0. Other documents keep their number and its sign.
    if (g_document.mode == DOC_LIN) page = page < 0 ? -VARIATION_MOVE : VARIATION_MOVE;
    if (is_window(g_annotation_window) || g_commands.user_entry_mode) return;
    movie_run_page(page);
}

void store_page_text(int) {
    // Only an open editor holds text to write back.
}


void refresh_page_text_in_lessons() {
    store_page_text(VARIATION_MOVE);
    show_page_text(VARIATION_MOVE);
}


void clear_page_offsets() {
    clear_movie_pages();
    g_annotation.text_modified = false;
}

void document_opened_hook() {}

std::intptr_t linear_box_proc(Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
    switch (msg) {
        case MSG_CREATE: {
            g_linear_box.box = w;
            // Across the deal window from the lower area down to the toolbar.
            if (is_window(g_deal_window)) {
                // The strip takes its final size before the pane is made, because the pane copies
                // the client size found at that moment. The height stops at 0 when the two areas
                // overlap: top 500 and bottom 480 give 0, not -20.
                const Rect client = client_rect(g_deal_window);
                const int top = g_layout.lower_area_top;
                const int bottom = client.bottom - g_layout.toolbar_height;
                move_window(w, 0, top, client.width(), bottom > top ? bottom - top : 0, false);
            }
            const Rect mine = client_rect(w);
            g_linear_box.pane = create_window("Quest Innr", "", STYLE_CHILD | STYLE_VISIBLE | STYLE_BORDER, 0, 0,
                                              mine.width(), mine.height(), w, 0);
            if (g_linear_box.pane) set_window_data(g_linear_box.pane, 100);
            return 0;
        }
        case MSG_TIMER:
            if (wparam == TIMER_LINEAR_CONTINUE) {
                // One tick ends one pause, so the timer goes first. The pause flags are cleared
                // before movie_continue, not after it, so that a pause set by the continued movie
                // survives.
                kill_timer(w, TIMER_LINEAR_CONTINUE);
                g_movie_flags.pause_pending = false;
                g_movie_flags.pause_ms = 0;
                movie_continue();
            }
            return 0;
        case MSG_PAINT: {
            PaintContext pc;
            Canvas c = begin_paint(w, pc);
            if (g_movie_flags.full_height_text != 1) {
                c.select_pen(Pen::solid(1, Color{0, 0, 0}));
                c.move_to(0, 0);
                c.line_to(client_rect(w).right, 0);
            }
            end_paint(w, pc);
            return 0;
        }
        // Reports the background as dealt with, so the default procedure does not handle the
        // erase.
        case MSG_ERASEBKGND:
            return 1;
        case MSG_DESTROY: {
            Window* button = g_answer_button.button;
            if (is_window(button) && g_answer_button.previous_proc) {
                replace_window_proc(button, std::move(g_answer_button.previous_proc));
                // Set to null explicitly, since a moved-from value need not be empty and
                // answer_button_subclass_proc tests it before calling.
                g_answer_button.previous_proc = nullptr;
            }
            // A button inside the strip goes with it; one on the deal window stays known, so that it
            // can still be removed.
            if (!is_window(button) || parent_window(button) == w) g_answer_button.button = nullptr;
            g_linear_box = LinearBoxState{};
            delete_background_picture();
            g_movie_flags.full_height_text = 0;
            g_movie_flags.pause_pending = false;
            g_movie_flags.pause_ms = 0;
            kill_timer(w, TIMER_LINEAR_CONTINUE);
            return 0;
        }
        default:
            return default_window_proc(w, msg, wparam, lparam);
    }
}

void install_page_text_hooks() {
    g_page_text_hooks.refresh_page_text = refresh_page_text_in_lessons;
}
