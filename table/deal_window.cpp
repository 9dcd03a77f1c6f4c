/*
 * Runs the deal window: creation, messages, timers, repaint requests and teardown.
 * install_table_hooks enters the functions ending in _in_table into hook tables, through which
 * code elsewhere can reach the window without naming this file's functions. Messages arrive at
 * deal_window_proc, which treats size, timer and play messages here, passes commands and keys to
 * the functions in g_deal_window_input, and hands the mouse to its own handler. Handlers change
 * shared state and then ask for a repaint; the drawing follows with MSG_PAINT. g_deal_window tells
 * whether there is a window, and on_destroy sets it to null.
 */
#include "table/deal_window.h"

#include <algorithm>
#include <string>

#include "base/app_state.h"
#include "base/card_decks.h"
#include "base/fonts.h"
#include "base/language.h"
#include "base/user_profile.h"
#include "engine/auction.h"
#include "engine/book_state.h"
#include "engine/card_play.h"
#include "engine/document_state.h"
#include "engine/file_pack.h"
#include "engine/match_state.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/play_state.h"
#include "lessons/answer_button.h"
#include "lessons/contents_page.h"
#include "lessons/hotspot_tooltip.h"
#include "lessons/movie_engine.h"
#include "platform/event_loop.h"
#include "platform/system.h"
#include "problems/training.h"
#include "table/bidding_box.h"
#include "table/card_animation.h"
#include "table/contents_screen.h"
#include "table/deal_window_resources.h"
#include "table/layout.h"
#include "table/mouse_input.h"
#include "table/painter.h"
#include "table/toolbar.h"
#include "table/toolbar_states.h"
#include "table/tooltips.h"
#include "team_matches/close_document.h"

using namespace platform;

DealWindowResources g_deal_resources;
DealWindowInputHooks g_deal_window_input;

void reset_deal_window_state() { g_deal_resources = DealWindowResources{}; }

void start_trick_pause_timer_in_table() {
    if (is_window(g_deal_window)) set_timer(g_deal_window, TIMER_TRICK_PAUSE, 400);
}

void stop_trick_pause_timer_in_table() {
    if (is_window(g_deal_window)) kill_timer(g_deal_window, TIMER_TRICK_PAUSE);
}

// send_message returns only after deal_window_proc has run continue_computer_play, so the play has
// moved on when this gives true. False means there was no window and nothing was done.
bool continue_play_by_message_in_table() {
    if (!is_window(g_deal_window)) return false;
    send_message(g_deal_window, MSG_CONTINUE_PLAY);
    return true;
}

void refuse_input_in_table() { beep(); }

// The address stays the same throughout, but on_destroy puts an empty bitmap there, so a caller
// must not assume that a non-null pointer means a loaded picture.
const Bitmap* toolbar_strip_picture_in_table() { return &g_deal_resources.toolbar_strip; }

void install_table_hooks() {
    install_card_animation_hooks();
    install_bidding_box_hooks();
    install_toolbar_button_hooks();
    g_deal_window_page_hooks.toolbar_strip_picture = toolbar_strip_picture_in_table;
    install_toolbar_state_hooks();
    g_deal_window_hooks.create_deal_window = create_deal_window_in_table;
    g_deal_window_hooks.refresh_deal_window = refresh_deal_window_in_table;
    g_deal_window_hooks.start_trick_pause_timer = start_trick_pause_timer_in_table;
    g_deal_window_hooks.stop_trick_pause_timer = stop_trick_pause_timer_in_table;
    g_deal_window_hooks.continue_play_by_message = continue_play_by_message_in_table;
    g_deal_window_hooks.refuse_input = refuse_input_in_table;
}

namespace {

// The heights leave out the caption and the toolbar, which are added wherever the whole window is
// sized.
constexpr int NORMAL_WIDTH = 800, NORMAL_HEIGHT = 525, LARGE_WIDTH = 1024, LARGE_HEIGHT = 693;

int caption_height() { return system_metric(METRIC_CAPTION_HEIGHT); }

void load_first_time_resources() {
    static const char* const markers[] = {"DANGER",   "SAFE",   "DANGERDU", "SAFEDU", "DANGERJP", "SAFEJP",
                                          "DANGERSW", "SAFESW", "DANGERGE", "SAFEGE", "DANGERIT", "SAFEIT"};
    for (int i = 0; i < 12; ++i) g_deal_resources.markers[i] = load_named_picture(markers[i]);
    create_table_fonts();
    g_deal_resources.red_brush = Brush::solid(rgb(255, 64, 64));
    g_deal_resources.blue_brush = Brush::solid(rgb(48, 48, 207));
    g_deal_resources.green_brush = Brush::solid(rgb(64, 255, 64));
    g_deal_resources.sky_brush = Brush::solid(rgb(51, 153, 204));
    g_deal_resources.grey_brush = Brush::solid(rgb(224, 224, 224));
    g_deal_resources.black_pen = Pen::solid(2, rgb(0, 0, 0));
    g_deal_resources.grey_pen = Pen::solid(1, rgb(191, 191, 191));
    g_deal_resources.toolbar_strip = load_named_picture("TOOLBAR");
    g_deal_window_state.first_created = true;
}

void finish_creation_steps(Window* w) {
    Rect client = client_rect(w);
    layout_on_creation(client.width(), client.height());
    update_prev_next_deal_buttons_in_table();
}

void on_size(Window* w, unsigned kind) {
    // Size messages that come before the first showing must not touch large_layout, because
    // show_deal_window_first_time reads it to choose between maximized and normal. It is set first
    // here since the card size, the fonts and the layout below depend on the mode.
    if (g_deal_window_state.shown) g_layout.large_layout = kind == SIZE_MAXIMIZED ? 1 : 0;
    g_layout.big_cards = g_layout.large_layout ? (g_play_settings.big_cards_option == 1 ? 1 : 0) : 0;
    set_card_size();
    make_main_fonts();
    reset_contents_page();
    contents_page_resized();
    layout_on_resize(client_rect(w).height(), work_area().height(), caption_height());
    if (Window* tb = toolbar_window()) {
        Rect client = client_rect(w);
        int th = window_rect(tb).height();
        // The toolbar keeps its height and is moved to the bottom edge: with a client bottom of
        // 553 and a height of 28 its top is 525.
        move_window(tb, 0, client.bottom - th, g_layout.client_width, th, true);
    }
    // The off-screen picture belongs to the old size, so it is dropped before the repaint is
    // requested.
    delete_offscreen_picture();
    if (g_answer_button.button) place_answer_button();
    refresh_deal_window(0);
}

void on_get_min_max(Window* w, MinMaxInfo* info) {
    if (!info) return;
    if (!is_minimized(w)) g_app.placement.left = window_rect(w).left;
    if (screen_size().cx >= LARGE_WIDTH) {
        info->max_width = LARGE_WIDTH;
        int height = LARGE_HEIGHT;
        int chrome = caption_height() + g_layout.toolbar_height;
        int work = work_area().height();
        // On a low screen the table shrinks until the window fits the work area, but not below the
        // normal height. With a caption of 23, a toolbar of 28 and a work area of 728, 693 + 51 is
        // too high, so the height becomes 677 and the window 728.
        if (height + chrome > work) height = std::max(NORMAL_HEIGHT, work - chrome);
        info->max_height = height + chrome;
        info->max_left = 0;
        info->max_top = 0;
        return;
    }
    info->max_width = g_layout.client_width;
    info->max_height = system_metric(METRIC_MAXIMIZED_HEIGHT) - 2 * system_metric(METRIC_DIALOG_FRAME_HEIGHT) -
                       2 * system_metric(METRIC_BORDER_HEIGHT);
    // On a narrower screen the maximized window keeps its horizontal place, which is why the left
    // edge was stored at the top of this function.
    info->max_left = g_app.placement.left;
    info->max_top = 0;
}

void on_display_change(Window* w) {
    Rect r = window_rect(w);
    // A window lying past the left or top edge is pulled back: a left of -40 becomes 0. The size
    // is set again from the layout at the same time.
    int left = std::max(0, r.left), top = std::max(0, r.top);
    if (!is_minimized(w)) {
        g_app.placement.left = left;
        g_app.placement.top = top;
    }
    move_window(w, left, top, g_layout.client_width, caption_height() + g_layout.client_height + g_layout.toolbar_height,
                true);
}

void on_destroy(Window* w) {
    if (!is_minimized(w)) {
        // The position has to be read while the window still exists. A minimized window is passed
        // over, as its rectangle is not its normal place.
        Rect r = window_rect(w);
        g_app.placement.left = r.left;
        g_app.placement.top = r.top;
    }
    clear_hotspot_hover();
    restore_saved_view_mode();
    bidding_box_off();
    g_trick_pause.end_state = 0;
    g_trick_pause.counter = 0;
    g_match.result_text.clear();
    // From here on the is_window checks turn refreshes and timer starts into no-ops while the rest
    // is torn down. The timers further down are therefore stopped through w.
    g_deal_window = nullptr;
    for (auto& m : g_deal_resources.markers) m = Bitmap();
    g_deal_resources.red_brush = g_deal_resources.blue_brush = g_deal_resources.green_brush = Brush();
    g_deal_resources.sky_brush = g_deal_resources.grey_brush = Brush();
    delete_card_decks();
    delete_all_fonts();
    take_user_id_from_box();
    g_deal_resources.toolbar_strip = Bitmap();
    destroy_toolbar_pictures();
    delete_offscreen_picture();
    for (unsigned id : {22u, 4u, 2u, 36u, 77u, 5u, 1u, 3u}) kill_timer(w, id);
    // The deal window is the program's only live window: without it nothing could ever end the
    // program. A path that opens another document destroys and recreates it before the loop looks.
    post_message(nullptr, MSG_DEAL_WINDOW_GONE);
}

void on_timer(Window* w, unsigned id) {
    switch (id) {
        case TIMER_MOVIE_PAUSE:
            // A timer repeats until killed, so this one is stopped at its first tick. The flags
            // are cleared before movie_continue, which leaves anything it sets for a following
            // pause intact.
            kill_timer(w, TIMER_MOVIE_PAUSE);
            g_movie_flags.pause_pending = false;
            g_movie_flags.pause_ms = 0;
            finish_trick_pause();
            movie_continue();
            refresh_deal_window(0);
            break;
        case TIMER_TRICK_REVIEW:
            ++g_deal_window_state.trick_review_counter;
            refresh_deal_window(1);
            if (g_deal_window_state.trick_review_counter >= 4) kill_timer(w, TIMER_TRICK_REVIEW);
            break;
        case TIMER_TRICK_PAUSE: {
            if (g_play_settings.animate_messages == 1) g_trick_pause.blink = -g_trick_pause.blink;
            // The value before the increment decides. Starting from 0, nine ticks only repaint and
            // the tenth ends the pause, about 4 seconds at 400 ms a tick.
            int before = g_trick_pause.counter;
            ++g_trick_pause.counter;
            if (before != 9) {
                refresh_deal_window(1);
                break;
            }
            if (g_trick_pause.end_state == -2 || g_movie_flags.trick_display_held ||
                g_display_options.confirm_end_of_trick == 1) {
                // Held: the panel keeps blinking until a click or key.
                g_trick_pause.counter = 2;
            } else {
                finish_trick_pause();
                // Gathering the last trick of a decided problem starts the rating pause at once;
                // that new pause must not be cancelled here.
                if (!timer_running(w, TIMER_TRICK_PAUSE)) g_trick_pause.counter = 0;
            }
            refresh_deal_window(0);
            break;
        }
        default:
            break;
    }
}

// Prepares the hands and the play state, then sends the continue message. That call is
// synchronous, so the computer's first turn has been handled before this returns.
void on_start_play(Window* w) {
    show_problem_hands_at_start();
    reset_card_play();
    show_contract_when_auction_empty();
    if (!(g_book.open && g_document.mode == DOC_PROBLEM)) update_command_states_in_table();
    send_message(w, MSG_CONTINUE_PLAY);
}

std::intptr_t on_notify(std::intptr_t lparam) {
    auto* header = reinterpret_cast<NotifyHeader*>(lparam);
    if (!header || header->code != NOTIFY_TOOLTIP_TEXT) return 0;
    auto* request = reinterpret_cast<TooltipRequest*>(lparam);
    // The request receives a pointer into this string, so it must outlive the call; the next
    // request overwrites it. An empty text is passed on as null.
    static std::string text;
    text = tooltip_text(header->id, current_tooltip_context(), g_language);
    request->text = text.empty() ? nullptr : text.c_str();
    return 0;
}

}  // namespace

std::intptr_t deal_window_proc(Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
    switch (msg) {
        case MSG_SIZE:
            on_size(w, static_cast<unsigned>(wparam));
            return 0;
        case MSG_GETMINMAXINFO:
            on_get_min_max(w, reinterpret_cast<MinMaxInfo*>(lparam));
            return 0;
        case MSG_SYSCOMMAND:
            // The system uses the low four bits of the command for itself, so they are masked off
            // before comparing. The position is saved before the default handling minimizes the
            // window, after which its rectangle no longer gives the normal place.
            if ((wparam & 0xFFF0) == SYSCMD_MINIMIZE && !is_minimized(w)) {
                Rect r = window_rect(w);
                g_app.placement.left = r.left;
                g_app.placement.top = r.top;
            }
            return default_window_proc(w, msg, wparam, lparam);
        case MSG_DISPLAYCHANGE:
            on_display_change(w);
            return 0;
        case MSG_CLOSE:
            // Closing the document comes first, while the window is still there. destroy_window
            // then runs on_destroy, and the shutdown function gets null because no window is left
            // to pass.
            confirm_close_document();
            destroy_window(w);
            if (g_deal_window_input.app_shutdown) g_deal_window_input.app_shutdown(nullptr);
            return 0;
        case MSG_DESTROY:
            on_destroy(w);
            return 0;
        case MSG_ERASEBKGND:
            // Reports the background as erased, so the system does not clear it before each paint,
            // which would flicker.
            return 1;
        case MSG_PAINT:
            dealwin_on_paint(w);
            return 0;
        case MSG_TIMER:
            on_timer(w, static_cast<unsigned>(wparam));
            return 0;
        case MSG_COMMAND: {
            Window* control = reinterpret_cast<Window*>(lparam);
            // Paints the control at once, so it shows its new state even if the command takes
            // long.
            if (control) update_window(control);
            if (g_deal_window_input.dispatch_command) g_deal_window_input.dispatch_command(w, low_word(wparam), high_word(wparam));
            return 0;
        }
        case MSG_NOTIFY:
            return on_notify(lparam);
        case MSG_KEYDOWN:
            if (g_deal_window_input.dispatch_keydown) g_deal_window_input.dispatch_keydown(w, static_cast<unsigned>(wparam));
            return 0;
        case MSG_CHAR:
            if (g_deal_window_input.dispatch_char) g_deal_window_input.dispatch_char(w, static_cast<unsigned>(wparam));
            return 0;
        case MSG_MOUSEMOVE:
        case MSG_LBUTTONDOWN:
        case MSG_LBUTTONUP:
        case MSG_LBUTTONDBLCLK:
        case MSG_RBUTTONDOWN:
        case MSG_RBUTTONUP:
        case MSG_RBUTTONDBLCLK:
        case MSG_MOUSELEAVE:
            on_deal_window_mouse(w, msg, wparam, lparam);
            return 0;
        case MSG_START_PLAY:
            on_start_play(w);
            return 0;
        case MSG_CONTINUE_PLAY:
            continue_computer_play();
            return 0;
        default:
            return default_window_proc(w, msg, wparam, lparam);
    }
}

void create_deal_window_in_table() {
    if (!is_window(g_deal_window)) {
        if (!g_deal_window_state.first_created) load_first_time_resources();
        std::uint32_t style = STYLE_POPUP | STYLE_CAPTION | STYLE_SYSMENU | STYLE_MINIMIZE_BOX | STYLE_CLIP_CHILDREN;
        if (screen_size().cx >= LARGE_WIDTH) style |= STYLE_MAXIMIZE_BOX;
        // A provisional height: the window must be sized before its toolbar can exist. Once the
        // toolbar is made, its measured height replaces this value.
        g_layout.toolbar_height = 28;
        g_deal_window = create_window("New Deal Window", "", style, g_app.placement.left, g_app.placement.top,
                                      NORMAL_WIDTH, NORMAL_HEIGHT + caption_height() + g_layout.toolbar_height,
                                      nullptr, 0);
        if (!g_deal_window) return;
        load_card_decks();
        if (Window* tb = create_deal_toolbar(g_deal_window)) g_layout.toolbar_height = window_rect(tb).height();
    } else {
        // An existing window is reused: the bidding box, the pause and the result text are cleared
        // before the repaint, so nothing of the previous deal's state is drawn.
        bidding_box_off();
        g_trick_pause.end_state = 0;
        g_match.result_text.clear();
        g_trick_pause.counter = 0;
        refresh_deal_window(1);
    }
    finish_creation_steps(g_deal_window);
}

void show_deal_window_first_time() {
    if (!is_window(g_deal_window)) return;
    show_window(g_deal_window, g_layout.large_layout ? SHOW_MAXIMIZED : SHOW_NORMAL);
    // Set after show_window, so the size message sent during the showing still leaves large_layout
    // alone.
    g_deal_window_state.shown = true;
}

// Marks the table above the toolbar for repainting; with update 1 it is also painted before
// returning. During a silent replay, fast forward or suppressed repainting the area is only
// marked, and a later paint draws it.
void refresh_deal_window_in_table(int update) {
    if (!is_window(g_deal_window)) return;
    Rect client = client_rect(g_deal_window);
    Rect above_toolbar{0, 0, client.right, std::max(0, client.bottom - g_layout.toolbar_height)};
    // The training contents' user-ID box is left alone: repainting under it would make it flicker.
    if (is_window(g_training.user_id_box))
        invalidate_keeping_out(g_deal_window, &above_toolbar, user_id_box_rect());
    else
        invalidate(g_deal_window, &above_toolbar, false);
    if (update == 1 && !g_navigation.silent_replay && g_movie_flags.fast_forward_state != FAST_FORWARD_RUNNING &&
        !g_navigation.repaint_suppressed)
        update_window(g_deal_window);
}

void cancel_card_animation() {
    // Read before clearing, since afterwards there is no telling whether a card was in motion. The
    // hands leave that card out, so they must be repainted for it to reappear.
    bool was_set = card_in_motion_set();
    clear_card_in_motion();
    if (was_set && is_window(g_deal_window)) {
        refresh_deal_window(0);
        // Called directly because refresh_deal_window(0) only marks the area, and the immediate
        // painting of update 1 can be held back.
        update_window(g_deal_window);
    }
}
