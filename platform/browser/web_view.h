#pragma once
#include <functional>
#include <string>

#include "platform/messages.h"

// A web page view embedded in a window's client area, on Qt WebEngine. Pages are only ever local:
// "about:" pages, the program's own HTML texts and "file:" pages inside the working folder; every
// other address, for a page or anything a page asks for, is refused, so nothing reaches the network.
// Nor does anything else of the engine: no WebRTC (its interfaces are gone from every page and frame,
// and it may send no UDP), no media devices or other permissions, no prefetching, pings or updates.
namespace platform {

struct Window;
struct WebView;

// The steps that can fail, for the failure seam.
enum WebStep { WEB_STEP_START, WEB_STEP_ALLOCATE, WEB_STEP_CREATE, WEB_STEP_ACTIVATE, WEB_STEP_NAVIGATE_ALLOCATE };
// Tests make a step fail by answering true for it. An empty function restores the real behaviour.
void set_web_failure_hook(std::function<bool(WebStep)> hook);

struct WebEngineStart {
    bool started = false;
    bool sandbox_off = false;  // only ever for a process running as root
};
// Brings the engine up once (later calls report the same). The page sandbox stays on unless the
// process is root, where the engine cannot run with it.
WebEngineStart web_engine_start();
// Pages may show "file:" addresses inside this folder (the working folder when empty).
void set_web_allowed_folder(const std::string& folder);
// Whether the policy lets a page go to the address.
bool web_address_allowed(const std::string& address);

enum : int { WEB_OK = 0, WEB_NO_MEMORY = -1, WEB_CANNOT_CREATE = -2, WEB_CANNOT_ACTIVATE = -3 };
// Creates a view filling the window's client area; the result code says why there is none.
WebView* create_web_view(Window* w, const std::string& host_name, int* result);
void destroy_web_view(WebView* v);
void size_web_view(WebView* v, Window* w);
// Starts loading; false when the address could not be taken over.
bool web_view_load(WebView* v, const std::string& address);
// Shows an HTML text (UTF-8), with "about:blank" as its address.
bool web_view_set_html(WebView* v, const std::string& html);
// Passes a key message to the page; true when the page took it.
bool web_view_forward_key(WebView* v, const Message& m);

// What the view shows, for those who look (tests, the accelerator handling).
bool web_view_has_page(const WebView* v);
bool web_view_is_active(const WebView* v);
std::string web_view_address(const WebView* v);
std::string web_view_title(const WebView* v);
int web_view_refused_count(const WebView* v);
// Runs Qt's events until the last load has finished (true) or the time is up (false).
bool web_view_wait_loaded(WebView* v, int timeout_ms);
// Runs a script in the page and gives back its result as text; false when it gave none in time.
bool web_view_run_script(WebView* v, const std::string& script, std::string* result, int timeout_ms);

}  // namespace platform
