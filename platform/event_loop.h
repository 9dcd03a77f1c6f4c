#pragma once
#include <cstdint>
#include <functional>

#include "platform/messages.h"

namespace platform {

// Sent messages run the procedure at once and return its result.
std::intptr_t send_message(Window* w, unsigned msg, std::uintptr_t wparam = 0, std::intptr_t lparam = 0);
// Posted messages wait in the queue. Returns false when the window is not a live window; a null
// window is allowed (a thread message, seen by the loop itself).
bool post_message(Window* w, unsigned msg, std::uintptr_t wparam = 0, std::intptr_t lparam = 0);
void post_quit_message(int code);

// Takes the next message, waiting for one: posted messages first in order, then the quit message,
// then input, then one paint per window, then timer ticks. Returns false for the quit message.
bool get_message(Message& m);
// Takes or looks at the next message without waiting. Paints and timer ticks are produced as by
// get_message. A quit message is returned with id MSG_QUIT.
enum PeekFlags : unsigned { PEEK_KEEP = 0, PEEK_REMOVE = 1 };
bool peek_message(Message& m, unsigned flags);
// True when a key press or a left click waits in the input queue (the animation loops ask).
bool input_waiting();

// Key-downs produce a character message (MSG_CHAR, or MSG_SYSCHAR for Alt) queued right after them.
void translate_message(const Message& m);
std::intptr_t dispatch_message(const Message& m);

// The exit code of the last quit message, and whether one has been taken.
int quit_code();
bool quit_received();

// Called as a key or mouse button pressed, or a timer tick, is handed to its window: each begins a
// step of the program's work (user_input true for a key or a button). Null: nothing is called.
void set_step_hook(void (*hook)(bool user_input));

// Input from outside (Qt events, tests) enters here, in order.
void queue_input(const Message& m);

// Timers are per window and id; setting an existing one restarts it with the new period.
void set_timer(Window* w, unsigned id, std::uint32_t period_ms);
void kill_timer(Window* w, unsigned id);
bool timer_running(const Window* w, unsigned id);
std::uint32_t timer_period(const Window* w, unsigned id);

// Runs the queue until done() is true, holding off input aimed at the owner and its children, as a
// modal box does. A quit message ends it early and is posted again for the outer loop.
// The user's steps: the start is step 0, and every key or mouse button pressed on an enabled window
// of the program starts the next one. The desktop gets at most one document or web address a step:
// take_step_handover answers true once a step (and uses it), step_handover_left says whether the
// step still has its one.
std::uint64_t user_step();
bool step_handover_left();
bool take_step_handover();

void run_modal_loop(Window* owner, const std::function<bool()>& done);

// Drops everything queued and every timer (tests start from a clean queue).
void reset_event_loop();

}  // namespace platform
