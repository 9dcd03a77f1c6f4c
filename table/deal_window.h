#pragma once
#include <cstdint>

#include "platform/messages.h"
#include "platform/window.h"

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
};
extern DealWindowState g_deal_window_state;
void reset_deal_window_state();

// Creates the deal window, or resets it when it exists.
void create_deal_window();
std::intptr_t deal_window_proc(platform::Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);
// Shows the window the first time: maximised in the large layout, else at its normal size.
void show_deal_window_first_time();

int finish_trick_pause();
void refresh_deal_window(int update);
void cancel_card_animation();

// Starts the movie's timed pause; seconds beyond what a timer holds are clamped, never negative.
void start_movie_pause_timer(long long seconds);
std::uint32_t movie_pause_period_ms(long long seconds);
