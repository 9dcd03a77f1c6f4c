/*
 * Starts, runs and ends the program. app_main calls app_start, which checks the screen, registers
 * the window classes and lets init_instance allocate buffers and load the user's state; the event
 * loop runs only if that returns 1, while app_finish runs either way. Ending has two stages:
 * app_shutdown saves, releases and posts the quit message, and app_finish frees the text buffers
 * once no more messages are handled. Both message loops pass each message other than quit through
 * apply_loop_rules before dispatching it, and leave the quit code in g_exit_code.
 */
#include "shell/app_main.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/app_state.h"
#include "base/fonts.h"
#include "base/language.h"
#include "base/logging.h"
#include "base/random.h"
#include "base/text_case.h"
#include "base/user_profile.h"
#include "base/work_budget.h"
#include "engine/book_state.h"
#include "engine/file_pack.h"
#include "engine/match_state.h"
#include "lessons/annotation.h"
#include "lessons/answer_button.h"
#include "lessons/books.h"
#include "lessons/movie_engine.h"
#include "lessons/question_input.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/system.h"
#include "problems/problem_files.h"
#include "problems/text_stops.h"
#include "problems/training.h"
#include "shell/aux_windows.h"
#include "shell/commands.h"
#include "shell/program_hooks.h"
#include "shell/saved_position.h"
#include "table/deal_window.h"
#include "team_matches/close_document.h"
#include "team_matches/score_window.h"

using namespace platform;

Bitmap g_logo;
int g_exit_code = 0;

namespace {

const char* platform_name(int id) {
    switch (id) {
        case 0: return "Win32s";
        case 1: return "Win9x";
        case 2: return "WinNT";
        default: return "???";
    }
}

// Handler for the classes registered below without one of their own, "Dealcraft" and "Rate
// Window".
std::intptr_t default_only_proc(Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    return default_window_proc(w, msg, wp, lp);
}

bool register_one(const char* name, std::uint32_t style, const char* icon, bool background = false,
                  Color color = Color{}, WindowProc proc = default_only_proc) {
    WindowClass cls;
    cls.name = name;
    cls.style = style;
    cls.proc = std::move(proc);
    cls.icon = icon ? icon : "";
    cls.has_background = background;
    cls.background = color;
    return register_class(cls) == 1;
}

}  // namespace

int register_window_classes() {
    // Must come first: "Rate Window" below takes its background from g_display_colors. The colour
    // file is loaded later, in init_instance, so the class gets the default colour.
    set_default_colors();
    bool ok = true;
    // &= does not short-circuit, so every class is still tried after one has failed, and a single
    // failure makes the result 0.
    ok &= register_one("Dealcraft", 0, "ICON_MAIN", true, rgb(0, 0, 0));
    ok &= register_lesson_classes() == 1;
    WindowClass deal;
    deal.name = "New Deal Window";
    deal.style = CLASS_DBLCLKS;
    deal.proc = deal_window_proc;
    deal.icon = "ICON_MAIN";
    ok &= register_class(deal) == 1;
    ok &= register_one("New Score Window", CLASS_DBLCLKS, nullptr, false, Color{}, score_window_proc);
    const std::uint32_t redraw = CLASS_HREDRAW | CLASS_VREDRAW;
    ok &= register_one("Sub Window", redraw, nullptr, false, Color{}, sub_window_proc);
    ok &= register_one("Auct Dialog", redraw, nullptr, false, Color{}, auction_box_wnd_proc);
    ok &= register_one("ZORP Window", redraw, nullptr, true, rgb(0, 0, 0), picture_window_proc);
    ok &= register_one("Count Window", redraw, nullptr, false, Color{}, count_wnd_proc);
    ok &= register_one("Movi Name", 0, nullptr, false, Color{}, text_pane_proc);
    ok &= register_one("Annotation", 0, nullptr, false, Color{}, annotation_window_proc);
    ok &= register_one("Rate Window", 0, nullptr, true, g_display_colors.color[SLOT_AUCTION]);
    ok &= register_one("Auct Call", 0, nullptr, false, Color{}, auction_call_wnd_proc);
    ok &= register_one("Quest Innr", 0, nullptr, true, rgb(255, 255, 255), question_pane_proc);
    g_app.classes_registered = ok;
    return ok ? 1 : 0;
}

namespace {

// The nothrow form returns null when memory runs out, which lets init_instance show a message
// instead of ending in an exception.
char* allocate_plainly(std::size_t bytes) { return new (std::nothrow) char[bytes]; }

}  // namespace

TextBufferAllocator g_allocate_text_buffer = allocate_plainly;

void reset_app_main_state() {
    g_logo = Bitmap();
    g_exit_code = 0;
    g_allocate_text_buffer = allocate_plainly;
}

// Replaces the source of the two text buffers from the next init_instance on; null brings back the
// plain one.
void set_text_buffer_allocator(TextBufferAllocator allocate) {
    g_allocate_text_buffer = allocate ? allocate : allocate_plainly;
}

// Returns 1 when the program is ready. On 0 it has already called app_shutdown, so the caller has
// only to finish.
int init_instance() {
    g_app.instance = &g_app;
    g_app.suit_symbols[1] = 0xAA;
    g_app.suit_symbols[2] = 0xA9;
    g_app.suit_symbols[3] = 0xA8;
    g_app.suit_symbols[4] = 0xA7;
    for (int room = 0; room < 2; ++room)
        for (int seat = SOUTH; seat <= EAST; ++seat) g_player_names.room_seat[room][seat] = seat_name(seat);
    g_app.document_text.reset(g_allocate_text_buffer(DOCUMENT_TEXT_SIZE));
    g_app.commentary_text.reset(g_allocate_text_buffer(COMMENTARY_TEXT_SIZE));
    if (!g_app.document_text || !g_app.commentary_text) {
        // Every document and page needs both buffers: without them the program cannot run. Nothing
        // has been read yet, so nothing is saved on the way out (the user id is still empty).
        message_box(nullptr,
                    "There is not enough memory to run this program: its document and page text buffers could not "
                    "be allocated. Close other programs and start it again.",
                    "Error", BOX_OK | BOX_ICON_ERROR);
        g_app.document_text.reset();
        g_app.commentary_text.reset();
        app_shutdown(nullptr);
        return 0;
    }
    // The buffers come uninitialised from the plain allocator; zeroing the first bytes is enough
    // to make each an empty string.
    std::memset(g_app.document_text.get(), 0, 4);
    std::memset(g_app.commentary_text.get(), 0, 4);
    int f = system_metric(METRIC_SIZING_FRAME_WIDTH), g = system_metric(METRIC_SIZING_FRAME_HEIGHT);
    g_app.placement.left = 0;
    g_app.placement.top = 0;
    g_app.placement.right = 2 * f + 432;
    // Gives the height the proportion of a 640 by 480 area plus its frame. With f = g = 4 the
    // right edge is 440 and the bottom 648 / 488 * 440, cut to 584. Without the cast to double the
    // quotient would be 1 and the result 440.
    g_app.placement.bottom = static_cast<int>(static_cast<double>(2 * f + 640) / (2 * g + 480) * (2 * f + 432));
    load_color_file();
    read_hand_series_list();
    // Set before load_user_profile. From here on the id is no longer empty, so app_shutdown will
    // save a profile.
    g_app.user_id = "QDM";
    load_user_profile();
    apply_language_strings();
    // Comes after the profile is loaded, so a size type set by it would not survive.
    g_app.placement.size_type = 0;
    make_main_fonts();
    reset_command_states();
    g_logo = load_named_picture("MORVA");
    // Comes last, once fonts, command states and logo are in place for the replay.
    restore_last_position();
    return 1;
}

void app_shutdown(Window* w) {
    // The flag is set before any other work, so a second call, even one made while the first is
    // still running, returns at once.
    if (g_app.shut_down) return;
    g_app.shut_down = true;
    destroy_annotation_window();
    free_problem_data();
    confirm_close_document();
    // w is null when start-up fails or the deal window has already gone; there are then no timers
    // to stop through it.
    if (w) {
        for (unsigned id : {22u, 4u, 3u, 2u, 1u, 36u, 77u}) kill_timer(w, id);
    }
    // Only a positive level changes sign, 2 becoming -2, and this happens before the profile is
    // saved.
    if (g_contents_level > 0) g_contents_level = -g_contents_level;
    if (g_book.open) leave_book_mode(true);
    if (g_match.match_mode == 1) save_last_position();
    if (!g_app.user_id.empty()) save_user_profile();
    movie_reset();
    // Only what start-up made is released: after a failed screen check most of it never existed.
    delete_all_fonts();
    delete_color_brushes();
    g_logo = Bitmap();
    // The two text buffers stay until the event loop is over: messages still queued may read them.
    post_quit_message(0);
}

// Returns false for a message that must be dropped; otherwise the message may have been rewritten
// in place and the caller goes on to translate and dispatch it.
bool apply_loop_rules(Message& m) {
    if (m.window == nullptr && m.id == MSG_DEAL_WINDOW_GONE) {
        // The notice is acted on only if there is still no deal window when it is taken off the
        // queue. If a new one has been opened meanwhile, the program goes on.
        if (!is_window(g_deal_window)) app_shutdown(nullptr);
        return false;
    }
    if (m.id == MSG_SYSKEYDOWN) {
        char letter = answer_button_accelerator();
        unsigned key = upper_ascii(static_cast<unsigned char>(m.wparam & 0xFF));
        // Turns Alt plus the answer button's letter into a plain key press. A letter of 0 means
        // there is no such button. The test against 256 is needed because key holds only the low
        // byte: 0x142 would otherwise pass for 0x42, 'B'.
        if (letter != 0 && m.wparam < 256 && key == static_cast<unsigned char>(letter)) {
            m.id = MSG_KEYDOWN;
            m.alt = false;
            // Supplies a lower-case character when the message brought none that fits in a byte,
            // so 'B' gives 'b'.
            if (m.char_code == 0 || m.char_code > 255) m.char_code = static_cast<std::uint32_t>(std::tolower(key));
        }
    }
    if (m.id == MSG_KEYDOWN && m.wparam == KEY_F1) return false;
    return true;
}

int app_start() {
    install_program_hooks();
    // The start, with the silent replay of a saved position, is one step of bounded work.
    begin_step(StepKind::Start);
    g_exit_code = 0;
    OsVersion v = os_version();
    g_app.nt4 = v.major == 4 && v.minor == 0;
    log_open("DebugConfig.txt", g_log);
    char version[128];
    std::snprintf(version, sizeof version, "%s %d.%d %s", platform_name(v.platform_id), v.major, v.minor,
                  v.service_pack.c_str());
    log_write(g_log, "app_main", __LINE__, -3, "GEN", "%s", version);
    g_display_options.big_deal = -1;
    Size screen = screen_size();
    // Exactly 800 by 600 passes. The check precedes class registration and init_instance, so a
    // refusal leaves little to undo.
    if (screen.cx < 800 || screen.cy < 600) {
        g_app.screen_check_failed = true;
        message_box(nullptr,
                    "You must set your screen resolution to at least 800x600 in order to use this program. Click the "
                    "Start button, then Settings, then Control Panel, then Display, then Settings, to change your "
                    "screen resolution.",
                    "Error", BOX_OK | BOX_ICON_WARNING);
        app_shutdown(nullptr);
        return 0;
    }
    seed_random(static_cast<unsigned>(time_seconds()));
    if (register_window_classes() != 1) return 0;
    return init_instance();
}

// Handles what is queued and returns without waiting for more. False means the program is to quit.
bool app_pump_messages() {
    Message m;
    while (peek_message(m, PEEK_REMOVE)) {
        if (m.id == MSG_QUIT) {
            g_exit_code = static_cast<int>(m.wparam);
            return false;
        }
        if (!apply_loop_rules(m)) continue;
        translate_message(m);
        dispatch_message(m);
    }
    // An empty queue does not prove the program goes on: the quit message may have been taken off
    // it earlier.
    return !quit_received();
}

int app_run_event_loop() {
    Message m;
    while (get_message(m)) {
        if (!apply_loop_rules(m)) continue;
        translate_message(m);
        dispatch_message(m);
    }
    // get_message returns false on the quit message, so m still holds it and its wparam is the
    // exit code.
    g_exit_code = static_cast<int>(m.wparam);
    return g_exit_code;
}

// Call only after the loop has ended, since handlers may read the text buffers until then.
int app_finish() {
    log_close(g_log);
    g_app.document_text.reset();
    g_app.commentary_text.reset();
    return g_exit_code;
}

int app_exit_code() { return g_exit_code; }

int app_main() {
    if (app_start() == 1) app_run_event_loop();
    return app_finish();
}
