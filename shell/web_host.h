#pragma once
#include <cstdint>
#include <string>

#include "platform/messages.h"
#include "platform/window.h"

// The web page host lives in a library of its own (shell/browser, on Qt WebEngine), loaded the first
// time something asks for it: a run that never opens a browser window never maps the engine.

// The host's routines, as the library hands them over.
struct WebHostEntry {
    int version;
    int (*demo_main)(void* instance, int show_state);
    std::intptr_t (*host_proc)(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp);
    int (*embed)(platform::Window* w);
    void (*unembed)(platform::Window* w);
    int (*show_html)(platform::Window* w, const char* text);
    int (*navigate)(platform::Window* w, const char* address);
    bool (*forward_accelerator)(platform::Window* w, const platform::Message& m);
    void (*reset_state)();
};

enum : int { WEB_HOST_VERSION = 1 };
constexpr const char* WEB_HOST_LIBRARY = "libdealcraft_web.so";
constexpr const char* WEB_HOST_SYMBOL = "dealcraft_web_host_entry";

// Loads the host's library from the program's folder on the first call; null when it is missing or
// of another version (the reason is logged once).
const WebHostEntry* web_host();
// Where web_host() looks for the library; empty for the program's own folder.
void set_web_host_folder(const std::string& folder);
// The demonstration of the host (browser_demo_main) through the library: -1 without it.
int open_web_host_demo(void* instance, int show_state);
