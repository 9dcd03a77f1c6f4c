#pragma once
#include <cstdint>

#include "platform/messages.h"
#include "platform/window.h"

// The deal window is the program's one main window: every folder parents its dialogs to it, sets its
// timers on it and posts its messages to it. What the window does when asked (creating itself,
// repainting) is the table's, which installs the hooks below at start-up.

inline constexpr unsigned MSG_START_PLAY = platform::MSG_USER + 3;
inline constexpr unsigned MSG_CONTINUE_PLAY = platform::MSG_USER + 4;
// Posted to the loop itself when the deal window is destroyed: unless a new one stands by the time it
// is taken, the program ends.
inline constexpr unsigned MSG_DEAL_WINDOW_GONE = platform::MSG_USER + 5;

inline constexpr unsigned TIMER_TRICK_REVIEW = 1;
inline constexpr unsigned TIMER_MOVIE_PAUSE = 2;
inline constexpr unsigned TIMER_TRICK_PAUSE = 5;

extern platform::Window* g_deal_window;

struct DealWindowState {
    bool shown = false;          // set once the window has first been shown
    int trick_review_counter = 0;
    bool first_created = false;  // the once-only pictures, fonts and brushes exist
    int page = 0;                // DealWindowPage: 0 table or lesson page, 1 book contents, 2 training contents
    int repaginate = 0;          // the contents pages are measured again at the next contents paint
};
extern DealWindowState g_deal_window_state;
// Forgets the handle (the window itself is destroyed by whoever made it) and the state.
void reset_main_window_state();

struct DealWindowHooks {
    void (*create_deal_window)() = nullptr;
    void (*refresh_deal_window)(int update) = nullptr;
    void (*start_trick_pause_timer)() = nullptr;
    void (*stop_trick_pause_timer)() = nullptr;
    bool (*continue_play_by_message)() = nullptr;
    void (*refuse_input)() = nullptr;
};
extern DealWindowHooks g_deal_window_hooks;

// Creates the deal window, or resets it when it exists.
void create_deal_window();
// Invalidates the table area; with update 1 it is repainted at once (unless a replay runs silently).
void refresh_deal_window(int update);
// Whether the deal window stands (the play then animates, and the computer's turn waits for a message).
bool deal_window_exists();
// The pause after a completed trick: its timer started (400 ms) or stopped.
void start_trick_pause_timer();
void stop_trick_pause_timer();
// Hands the computer's next card to the window's message (MSG_CONTINUE_PLAY); false when there is
// no window to take it, and the caller plays on itself.
bool continue_play_by_message();
// The signal for a click or key that the play refuses.
void refuse_input();

// The side windows beside the deal window (the shell makes them; the lessons make the annotation).
struct AuxWindows {
    platform::Window* auction_box = nullptr;
    platform::Window* auction_cells[5] = {};
    platform::Window* count_window = nullptr;
    platform::Window* picture_panel = nullptr;
    platform::Window* annotation = nullptr;
    int digit_indicator = 0;
};

extern AuxWindows g_aux;
void reset_aux_windows();
