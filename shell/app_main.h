#pragma once
#include "platform/graphics.h"
#include "platform/window.h"

// The logo picture "MORVA" of the about box, loaded at start-up.
extern platform::Bitmap g_logo;
// The code the event loop ended with.
extern int g_exit_code;

// The program: start-up, the event loop, the end. Returns the exit code.
int app_main();

// The same in steps, for tests that drive the program in-process. app_start returns 1 when the
// event loop is to run, 0 when start-up has ended the program (app_exit_code tells how).
int app_start();
int app_run_event_loop();
// Runs every message that is waiting, with the loop's rules, without waiting for more. Returns
// false once the quit message has been taken.
bool app_pump_messages();
// Closes logging and frees the buffers once the loop is over.
int app_finish();
int app_exit_code();

int register_window_classes();
// 1 done; 0 when the text buffers could not be allocated: the user has been told and the program
// shut down, as after a failed screen check.
int init_instance();
// Where the two text buffers come from (plain allocation, null on failure); tests give one that fails.
using TextBufferAllocator = char* (*)(std::size_t bytes);
extern TextBufferAllocator g_allocate_text_buffer;
void set_text_buffer_allocator(TextBufferAllocator allocate);
// The logo goes, the exit code is 0 and the buffers come from plain allocation again.
void reset_app_main_state();
void app_shutdown(platform::Window* w);

// The event loop's rules for one message before it is translated and dispatched: an Alt+letter
// equal to the answer button's letter becomes the plain key; F1 is dropped. Returns false to drop.
bool apply_loop_rules(platform::Message& m);
