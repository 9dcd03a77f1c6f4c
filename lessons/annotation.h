#pragma once
#include <cstdint>

#include "engine/play_hooks.h"
#include "platform/graphics.h"
#include "platform/window.h"

// The annotation editor, in which an author would edit the movie text of the current page, and the
// Linear box strip. Neither window is ever made; what works are the entry points every step of a
// single deal goes through, which reset the movie's page state.

struct AnnotationState {
    bool text_modified = false;  // edited page text was written back; cleared with the page offsets
};

inline constexpr unsigned TIMER_LINEAR_CONTINUE = 1;

struct LinearBoxState {
    platform::Window* box = nullptr;   // the strip along the bottom of the deal window
    platform::Window* pane = nullptr;  // its "Quest Innr" pane
    platform::Font font;
};

extern AnnotationState g_annotation;
extern LinearBoxState g_linear_box;
// The annotation window (one handle with the shell's side windows); stays empty.
extern platform::Window*& g_annotation_window;
void reset_annotation_state();

// Opens the editor for the current position (it would be made only in the user-entry mode of the
// commands, which nothing starts), then
// shows the page text of the variation move, which is 0.
void open_annotation_window();
void destroy_annotation_window();
// Shows the page's text in the editor; without one, runs the movie page (0: the page state is reset
// and no page runs). In a LIN record the page is the variation move (0) with the argument's sign.
void show_page_text(int page);
// Writes the editor's text of the page back into the movie; nothing without an editor.
void store_page_text(int page);
// Empties the page-offset table of the movie and clears the text-modified flag.
void clear_page_offsets();
void document_opened_hook();

std::intptr_t linear_box_proc(platform::Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);

// Gives the folders below their answers to the requests of engine/play_hooks.h.
void install_page_text_hooks();
// The answers it installs.
void refresh_page_text_in_lessons();
