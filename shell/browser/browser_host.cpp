/*
 * Puts a web view inside a window and runs a small demonstration with two such windows. A host
 * record per window owns the view and hangs on the window's user data; the other functions find it
 * through host_of. The window procedure embeds on creation and releases on destruction, and counts
 * the windows in g_browser_host so that the last one to close ends the loop. The web engine must
 * be started and the class registered before a window is made, which browser_demo_main does in
 * that order.
 */
#include "shell/browser/browser_host.h"

#include <new>

#include "base/logging.h"
#include "platform/browser/web_view.h"
#include "platform/event_loop.h"
#include "platform/system.h"

BrowserHostState g_browser_host;
// Sets the count and the demonstration's handles back only; it closes no window and frees no page.
void reset_browser_host_state() { g_browser_host = BrowserHostState{}; }

namespace {

// Serves both for registering the class and as the check in host_of, so the two must stay the
// same.
constexpr const char* BROWSER_CLASS = "Browser Window";
constexpr const char* HOST_NAME = "Dealcraft Host";
// The demonstration's own texts; its address window stays on a blank page, which goes nowhere.
constexpr const char* DEMO_HTML =
    "<html><head><title>HTML text</title></head><body><h1>HTML text</h1>"
    "<p>This page is an HTML text held in memory.</p></body></html>";
constexpr const char* DEMO_ADDRESS = "about:blank";

// Only a browser window's user data is a host record.
WebBrowserHostTables* host_of(platform::Window* w) {
    // The class is checked before the cast because another class may keep something else in its
    // user data. The result is also null for a browser window whose page is not yet embedded or
    // already released.
    if (!platform::is_window(w) || platform::window_class_name(w) != BROWSER_CLASS) return nullptr;
    return reinterpret_cast<WebBrowserHostTables*>(platform::window_data(w));
}

}  // namespace

// The new view is made completely before the old one is touched, so a failure leaves an earlier
// page in place. On success the record belongs to the window until browser_unembed.
int browser_embed(platform::Window* w) {
    if (!platform::is_window(w)) return BROWSER_CANNOT_CREATE;
    auto* host = new (std::nothrow) WebBrowserHostTables;
    if (!host) return BROWSER_NO_MEMORY;
    int result = platform::WEB_OK;
    host->view = platform::create_web_view(w, HOST_NAME, &result);
    if (!host->view) {
        delete host;
        // A missing view with a result that still says OK must not be reported as success, so it
        // becomes BROWSER_CANNOT_CREATE; other codes pass through unchanged.
        return result == platform::WEB_OK ? BROWSER_CANNOT_CREATE : result;
    }
    browser_unembed(w);  // a page embedded before gives way
    platform::set_window_data(w, reinterpret_cast<std::intptr_t>(host));
    return 0;
}

void browser_unembed(platform::Window* w) {
    WebBrowserHostTables* host = host_of(w);
    if (!host) return;
    // The user data is cleared before the view goes, so a lookup made during the destruction finds
    // no host instead of a dying one. A second call finds nothing and returns.
    platform::set_window_data(w, 0);
    platform::destroy_web_view(host->view);
    delete host;
}

int browser_show_html(platform::Window* w, const char* text) {
    WebBrowserHostTables* host = host_of(w);
    if (!host || !text) return -1;
    return platform::web_view_set_html(host->view, text) ? 0 : -1;
}

int browser_navigate(platform::Window* w, const char* address) {
    WebBrowserHostTables* host = host_of(w);
    // The page is checked before the address: without a page a null address gives -5, with a page
    // it gives -6.
    if (!host || !platform::web_view_has_page(host->view)) return BROWSER_NO_INTERFACE;
    if (!address) return BROWSER_NO_ADDRESS_MEMORY;
    return platform::web_view_load(host->view, address) ? 0 : BROWSER_NO_ADDRESS_MEMORY;
}

bool forward_browser_accelerator(platform::Window* w, const platform::Message& m) {
    WebBrowserHostTables* host = host_of(w);
    // A window without a host gives false, so the loop then translates and dispatches the message
    // as usual.
    return host && platform::web_view_forward_key(host->view, m);
}

int browser_query_browser_interface(platform::Window* w) {
    WebBrowserHostTables* host = host_of(w);
    return host && platform::web_view_has_page(host->view) ? 1 : 0;
}

int browser_query_in_place_interface(platform::Window* w) {
    WebBrowserHostTables* host = host_of(w);
    return host && platform::web_view_is_active(host->view) ? 1 : 0;
}

std::intptr_t browser_host_proc(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    switch (msg) {
        case platform::MSG_CREATE:
            // Returning -1 refuses the window. The count goes up only after a successful embed.
            if (browser_embed(w) != 0) return -1;
            ++g_browser_host.open_windows;
            return 0;
        case platform::MSG_SIZE:
            if (WebBrowserHostTables* host = host_of(w)) platform::size_web_view(host->view, w);
            return 0;
        case platform::MSG_DESTROY:
            // A window without a host was not counted, so it must not lower the count. With two
            // windows open, closing them takes it from 2 to 1 to 0, and only the last step posts
            // the quit message.
            if (!host_of(w)) return 0;
            browser_unembed(w);
            for (platform::Window*& d : g_browser_host.demo_windows)
                if (d == w) d = nullptr;
            if (--g_browser_host.open_windows <= 0) {
                g_browser_host.open_windows = 0;
                platform::post_quit_message(0);
            }
            return 0;
        default:
            return platform::default_window_proc(w, msg, wp, lp);
    }
}

// Runs from engine start to the quit code; the instance argument is not used.
int browser_demo_main(void* instance, int show_state) {
    (void)instance;
    const platform::WebEngineStart engine = platform::web_engine_start();
    if (!engine.started) {
        platform::message_box(nullptr, "Can't open OLE!", "ERROR", platform::BOX_OK | platform::BOX_ICON_ERROR);
        return -1;
    }
    if (engine.sandbox_off) log_write(g_log, "browser_host", __LINE__, -3, "GEN", "%s", "web page sandbox off: running as root");
    // The class may be left from an earlier run in the same process, so it is registered only when
    // absent.
    if (!platform::class_exists(BROWSER_CLASS)) {
        platform::WindowClass cls;
        cls.name = BROWSER_CLASS;
        cls.proc = browser_host_proc;
        platform::register_class(cls);
    }
    const std::uint32_t style = platform::STYLE_CAPTION | platform::STYLE_SYSMENU | platform::STYLE_BORDER;
    // A request to start hidden is turned into a normal show, because the loop ends only when the
    // windows are closed and a hidden one gives the user nothing to close.
    const auto show = show_state == platform::SHOW_HIDE ? platform::SHOW_NORMAL : static_cast<platform::ShowCommand>(show_state);
    platform::Window* text = platform::create_window(BROWSER_CLASS, "HTML text", style, 40, 40, 500, 400, nullptr, 0);
    platform::Window* page = platform::create_window(BROWSER_CLASS, DEMO_ADDRESS, style, 560, 40, 500, 400, nullptr, 0);
    g_browser_host.demo_windows[0] = text;
    g_browser_host.demo_windows[1] = page;
    if (text) {
        platform::show_window(text, show);
        browser_show_html(text, DEMO_HTML);
    }
    if (page) {
        platform::show_window(page, show);
        browser_navigate(page, DEMO_ADDRESS);
    }
    // If neither window could be made, no destroy message will post the quit message, and the loop
    // would wait without end.
    if (g_browser_host.open_windows == 0) return 0;
    platform::Message m;
    while (platform::get_message(m)) {
        // The page gets the message first; what it takes must not be translated and dispatched a
        // second time.
        if (forward_browser_accelerator(m.window, m)) continue;
        platform::translate_message(m);
        platform::dispatch_message(m);
    }
    return platform::quit_code();
}
