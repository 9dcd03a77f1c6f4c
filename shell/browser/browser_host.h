#pragma once
#include <cstdint>

#include "platform/messages.h"
#include "platform/window.h"

namespace platform {
struct WebView;
}

// A window of its own that shows a web page: an HTML text held in memory or a local address.
// Nothing in the program opens one; browser_demo_main shows what it does.

// The host record of one browser window, kept in the window's user data.
struct WebBrowserHostTables {
    platform::WebView* view = nullptr;  // the embedded page
};

struct BrowserHostState {
    int open_windows = 0;                    // browser windows with an embedded page
    platform::Window* demo_windows[2] = {};  // the demonstration's text window and address window
};

extern BrowserHostState g_browser_host;
void reset_browser_host_state();

// Registers "Browser Window", opens the "HTML text" window and one that goes to a fixed address, and
// runs its own loop until the last browser window closes. -1 when the engine cannot start.
int browser_demo_main(void* instance, int show_state);
std::intptr_t browser_host_proc(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp);

enum : int { BROWSER_NO_MEMORY = -1, BROWSER_CANNOT_CREATE = -2, BROWSER_CANNOT_ACTIVATE = -3,
             BROWSER_NO_INTERFACE = -5, BROWSER_NO_ADDRESS_MEMORY = -6 };
// Embeds a page in the window's client area: 0, or -1, -2, -3.
int browser_embed(platform::Window* w);
void browser_unembed(platform::Window* w);
// "about:blank", then the text (UTF-8) as its document: 0 or -1.
int browser_show_html(platform::Window* w, const char* text);
// 0, -5 without an embedded page, -6 when the address cannot be taken over.
int browser_navigate(platform::Window* w, const char* address);
// Gives a key message to the embedded page first: true when it took it.
bool forward_browser_accelerator(platform::Window* w, const platform::Message& m);

// The embedded object's interfaces: the page that navigates, and the in-place view. 1 present, 0 not.
int browser_query_browser_interface(platform::Window* w);
int browser_query_in_place_interface(platform::Window* w);
