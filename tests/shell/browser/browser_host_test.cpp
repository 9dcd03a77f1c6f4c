// The web page host on the real engine, headless.
#include <gtest/gtest.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif
#endif

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/browser/web_view.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/system.h"
#include "platform/window.h"
#include "shell/browser/browser_host.h"
#include "base/logging.h"
#include "support/program_fixture.h"

namespace {

// The program never destroys its application object, so the web engine is never shut down in
// order: its threads are still running while the process tears down its statics, and now and then
// that corrupts the heap after every test has passed. Once the results are known this process ends
// at once, with the leak check run first in the sanitizer build.
class EndBeforeTheEngineTearsDown : public ::testing::Environment {
public:
    // Runs once, after the last test, so the failure count it reads is final. It never returns to
    // the test runner: the exit status is given here, and code after the run in the main function
    // is not reached.
    void TearDown() override {
        const int failed = ::testing::UnitTest::GetInstance()->failed_test_count();
        std::printf("[  %s  ] web page host tests, ending the process here\n", failed ? "FAILED" : "PASSED");
#if defined(__SANITIZE_ADDRESS__)
        // Must be called by hand, because the leak check normally runs at process exit and _Exit
        // skips exit handlers. When it finds leaks it normally ends the process itself with its
        // own failing status, so the lines below run only when nothing was found.
        __lsan_do_leak_check();
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        __lsan_do_leak_check();
#endif
#endif
        // _Exit does not flush the standard streams. Without this, test output sent to a pipe or
        // file could lose its last buffered part, the result line above included.
        std::fflush(nullptr);
        std::_Exit(failed ? 1 : 0);
    }
};
// The initialiser registers the environment before the main function starts, which is early enough
// for the test run to see it. The test library owns the object and deletes it, so it must not be
// deleted here; the pointer exists only to make the call happen.
const ::testing::Environment* const g_end_early = ::testing::AddGlobalTestEnvironment(new EndBeforeTheEngineTearsDown);

// Handed to the page load waits and the script runs. A page that isn't ready in this time fails
// its test instead of hanging it.
constexpr int WAIT_MS = 20000;
const std::string FIXTURE_FOLDER = std::string(DEALCRAFT_FIXTURES) + "/browser";

// Each test starts from reset program state with the browser window class registered, and reaches
// the host through windows from open_window, which TearDown destroys if the test has not.
class BrowserHost : public ::testing::Test {
protected:
    void SetUp() override {
        platform::set_clock(nullptr);  // the engine and the demo's loop run on real time
        reset_all_state();
        reset_browser_host_state();
        platform::set_web_failure_hook({});
        platform::set_web_allowed_folder(FIXTURE_FOLDER);
        // Message boxes are recorded and answered with OK, so no test waits for a user. The hook
        // holds this fixture's address, so TearDown has to remove it before the fixture goes away.
        platform::set_message_box_hook([this](const platform::MessageBoxRequest& r) {
            boxes.push_back(r);
            return platform::RESULT_OK;
        });
        platform::WindowClass cls;
        cls.name = "Browser Window";
        cls.proc = browser_host_proc;
        platform::register_class(cls);
    }
    void TearDown() override {
        // The windows go first, while the host's state still stands. The list keeps pointers to
        // windows that a test or the demonstration has already destroyed, so each one is checked
        // before use.
        for (platform::Window* w : windows)
            if (platform::is_window(w)) platform::destroy_window(w);
        platform::set_web_failure_hook({});
        platform::set_web_allowed_folder("");
        platform::set_message_box_hook({});
        reset_all_state();
        reset_browser_host_state();
    }
    // Creating the window also embeds its page, and when that fails the result is null and nothing
    // is recorded. Callers must check for null before using view_of.
    platform::Window* open_window() {
        platform::Window* w = platform::create_window("Browser Window", "test", platform::STYLE_CAPTION, 0, 0, 400, 300, nullptr, 0);
        if (w) windows.push_back(w);
        return w;
    }
    static platform::WebView* view_of(platform::Window* w) {
        // The window's data slot holds the host's table, and the view is reached through it. An
        // empty slot gives a null view.
        auto* host = reinterpret_cast<WebBrowserHostTables*>(platform::window_data(w));
        return host ? host->view : nullptr;
    }
    static std::string script(platform::Window* w, const std::string& js) {
        // A failed run is recorded but does not stop the test, so the caller goes on with whatever
        // text came back. Results arrive as text, which is why callers compare with strings such
        // as "true" or "0".
        std::string out;
        EXPECT_TRUE(platform::web_view_run_script(view_of(w), js, &out, WAIT_MS)) << js;
        return out;
    }
    // Lets the engine run a while without waiting for anything in particular.
    static void run_events_for(int ms) {
        platform::Message m;
        const std::uint64_t end = platform::clock().now_ms() + static_cast<std::uint64_t>(ms);
        while (platform::clock().now_ms() < end) {
            // Two sources are served in each round: the system's events, then the program's own
            // message queue until it is empty. Page work that ends in a queued message is thus
            // dispatched within the same round.
            platform::process_system_events();
            while (platform::peek_message(m, 1)) platform::dispatch_message(m);
            platform::clock().sleep_ms(10);
        }
    }
    std::vector<platform::Window*> windows;
    std::vector<platform::MessageBoxRequest> boxes;
};

TEST_F(BrowserHost, AnHtmlTextIsShownAndReadBack) {
    platform::Window* w = open_window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(g_browser_host.open_windows, 1);
    // The literal is split before the A because a hex escape takes every hex digit that follows,
    // and A is one: joined, it would read as the single escape A0A, too large for a char. The
    // three bytes are the spade sign in UTF-8.
    ASSERT_EQ(browser_show_html(w, "<html><head><title>Quiz</title></head><body><p>Lead the \xE2\x99\xA0" "A.</p></body></html>"), 0);
    ASSERT_TRUE(platform::web_view_wait_loaded(view_of(w), WAIT_MS));
    EXPECT_EQ(platform::web_view_title(view_of(w)), "Quiz");
    EXPECT_EQ(script(w, "document.body.innerText"), "Lead the \xE2\x99\xA0" "A.");
    EXPECT_EQ(script(w, "location.href"), "about:blank") << "the text has no address of its own";
}

TEST_F(BrowserHost, AFilePageInsideTheFolderIsShown) {
    platform::Window* w = open_window();
    ASSERT_NE(w, nullptr);
    // The folder has to be an absolute path: its leading slash gives the address the third slash
    // of a local file with no host name.
    const std::string address = "file://" + FIXTURE_FOLDER + "/page.html";
    ASSERT_EQ(browser_navigate(w, address.c_str()), 0);
    ASSERT_TRUE(platform::web_view_wait_loaded(view_of(w), WAIT_MS));
    EXPECT_EQ(platform::web_view_title(view_of(w)), "Fixture page");
    EXPECT_EQ(script(w, "document.body.innerText"), "A page of the fixture folder.");
    EXPECT_EQ(platform::web_view_refused_count(view_of(w)), 0);
}

TEST_F(BrowserHost, ThePolicyKeepsPagesLocal) {
    const std::string inside = "file://" + FIXTURE_FOLDER + "/page.html";
    // Starts with the allowed folder's text yet leaves it: up from browser to the fixtures folder,
    // down into browser, up again, then engine.txt beside the browser folder. A plain prefix
    // comparison would let it through, so this case holds the policy to the resolved path.
    const std::string climbing = "file://" + FIXTURE_FOLDER + "/../browser/../engine.txt";
    const struct {
        std::string address;
        bool allowed;
    } cases[] = {
        {"about:blank", true}, {inside, true},           {"file:///etc/passwd", false}, {climbing, false},
        {"http://example.com/", false}, {"https://example.com/", false}, {"ftp://example.com/x", false},
        {"javascript:alert(1)", false}, {"data:text/html,<p>x</p>", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::web_address_allowed(c.address), c.allowed) << c.address;
}

TEST_F(BrowserHost, AWebAddressIsRefused) {
    platform::Window* w = open_window();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(browser_show_html(w, "<title>Start</title>"), 0);
    ASSERT_TRUE(platform::web_view_wait_loaded(view_of(w), WAIT_MS));
    // The call still returns 0 for a refused address. The refusal shows only in the view's count
    // and in the title that stays the same.
    EXPECT_EQ(browser_navigate(w, "http://example.com/"), 0);
    // A refused navigation gives no new page to wait for, so the events are run for a fixed time
    // before the count is read.
    run_events_for(500);
    EXPECT_EQ(platform::web_view_refused_count(view_of(w)), 1);
    EXPECT_EQ(platform::web_view_title(view_of(w)), "Start") << "the page stays where it was";
    // A link the page itself follows is refused the same way.
    ASSERT_EQ(browser_show_html(w, "<title>Links</title><a id=a href='http://example.com/'>x</a>"), 0);
    ASSERT_TRUE(platform::web_view_wait_loaded(view_of(w), WAIT_MS));
    script(w, "document.getElementById('a').click(); 1");
    run_events_for(500);
    // The count belongs to the view and carries on over the new text shown in between: one refusal
    // from browser_navigate and one from the click make 2.
    EXPECT_EQ(platform::web_view_refused_count(view_of(w)), 2);
    EXPECT_EQ(platform::web_view_title(view_of(w)), "Links");
}

// A page cannot open connections of its own beside its requests: no peer connection in the page or
// in a frame it makes, no media devices, and the engine runs with WebRTC's UDP and every outside
// connection off.
TEST_F(BrowserHost, APageHasNoWebRtcNorAnyOtherWayOut) {
    platform::Window* w = open_window();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(browser_show_html(w, "<title>RTC</title><body><iframe id=f src='about:blank'></iframe></body>"), 0);
    ASSERT_TRUE(platform::web_view_wait_loaded(view_of(w), WAIT_MS));
    // The typeof operator gives "undefined" for a name that does not exist, where reading the name
    // would throw. The last script deletes the page's property first, to show that no built-in
    // interface comes to light beneath it.
    for (const char* js : {"typeof RTCPeerConnection", "typeof webkitRTCPeerConnection", "typeof RTCDataChannel",
                           "typeof WebTransport", "typeof navigator.mediaDevices",
                           "typeof document.getElementById('f').contentWindow.RTCPeerConnection",
                           "delete window.RTCPeerConnection; typeof RTCPeerConnection"})
        EXPECT_EQ(script(w, js), "undefined") << js;
    // A frame made after the page's start may still hold the interface: the engine then gathers no
    // address for it to send anything to, whatever the page asks.
    script(w,
           "var g = document.createElement('iframe'); document.body.appendChild(g);"
           "var P = frames[frames.length - 1].RTCPeerConnection; window.ice = {done: !P, found: [], made: !!P};"
           "if (P) { var pc = new P({iceServers: [{urls: 'stun:127.0.0.1:3478'}]}); pc.createDataChannel('x');"
           "  pc.onicecandidate = function (e) { if (e.candidate) ice.found.push(e.candidate.candidate); else ice.done = true; };"
           "  pc.createOffer().then(function (o) { return pc.setLocalDescription(o); }); }"
           " 1");
    // Asks up to 100 times with 50 ms of events between, so about five seconds at least before
    // giving up. The flag is true at once if the frame has no interface; otherwise it turns true
    // on the event without a candidate, which marks the end of gathering. The data channel gives
    // the offer something to gather for.
    for (int i = 0; i < 100 && script(w, "String(ice.done)") != "true"; ++i) run_events_for(50);
    EXPECT_EQ(script(w, "String(ice.done)"), "true");
    EXPECT_EQ(script(w, "String(ice.found.length)"), "0") << script(w, "ice.found.join(' | ')");
    // Printed and not checked, since both outcomes are allowed: what counts is that no candidate
    // was found.
    std::printf("peer connection in a late frame: %s\n", script(w, "String(ice.made)").c_str());
    const std::string flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").toStdString();
    // Each flag is looked up as exact text, value included, so a changed value in the program has
    // to be changed here too.
    for (const char* flag : {"--force-webrtc-ip-handling-policy=disable_non_proxied_udp", "--proxy-server=127.0.0.1:9",
                             "--disable-background-networking"})
        EXPECT_NE(flags.find(flag), std::string::npos) << flag;
}

TEST_F(BrowserHost, EmbeddingAndUnembeddingAgainAndAgain) {
    for (int i = 0; i < 10; ++i) {
        platform::Window* w = open_window();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(browser_query_browser_interface(w), 1);
        EXPECT_EQ(browser_query_in_place_interface(w), 1);
        ASSERT_EQ(browser_show_html(w, "<title>x</title>"), 0);
        ASSERT_TRUE(platform::web_view_wait_loaded(view_of(w), WAIT_MS));
        platform::destroy_window(w);
        EXPECT_EQ(g_browser_host.open_windows, 0);
        // The last window going ends the browser's loop.
        platform::Message quit;
        // The message is only looked at and stays in the queue. The reset below has to clear it,
        // or the next round would find this old quit message and pass without a new one.
        EXPECT_TRUE(platform::peek_message(quit, platform::PEEK_KEEP) && quit.id == platform::MSG_QUIT);
        platform::reset_event_loop();
        platform::WindowClass cls;
        cls.name = "Browser Window";
        cls.proc = browser_host_proc;
        // Registered afresh after the reset, as in SetUp, because the next round's open_window
        // finds the class by name.
        platform::register_class(cls);
    }
}

TEST_F(BrowserHost, TheDemonstrationOpensTwoWindowsAndReturnsWhenBothClose) {
    // A window of the test's own closes the browser windows from inside the demonstration's loop,
    // the way the close box does, once both have their pages.
    std::vector<std::string> titles;
    std::string text_title;
    platform::WindowClass closer;
    closer.name = "Closer";
    // The procedure refers to this test's local variables, but only in the timer branch. When
    // TearDown destroys this window the locals are gone, and the messages sent then must go to the
    // default procedure.
    closer.proc = [&](platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) -> std::intptr_t {
        if (msg != platform::MSG_TIMER) return platform::default_window_proc(w, msg, wp, lp);
        // Stopped before anything else: the page waits below can outlast the 50 ms interval, and a
        // second tick would add the titles again and queue the closes twice.
        platform::kill_timer(w, 1);
        for (platform::Window* d : g_browser_host.demo_windows) {
            if (!d) continue;
            titles.push_back(platform::window_text(d));
            platform::web_view_wait_loaded(view_of(d), WAIT_MS);
        }
        if (g_browser_host.demo_windows[0]) text_title = platform::web_view_title(view_of(g_browser_host.demo_windows[0]));
        // The closes are queued, not carried out here, so the windows go only after this procedure
        // has returned to the demonstration's loop. That loop then ends by itself, which the test
        // needs in order to go on.
        for (platform::Window* d : g_browser_host.demo_windows) {
            platform::Message m;
            m.window = d;
            m.id = platform::MSG_SYSCOMMAND;
            m.wparam = platform::SYSCMD_CLOSE;
            if (d) platform::queue_input(m);
        }
        return 0;
    };
    platform::register_class(closer);
    platform::Window* c = platform::create_window("Closer", "", 0, 0, 0, 10, 10, nullptr, 0);
    windows.push_back(c);
    // Set before the demonstration starts, but the tick is handled only once the loop inside
    // browser_demo_main dispatches messages.
    platform::set_timer(c, 1, 50);
    std::FILE* log = std::tmpfile();
    ASSERT_NE(log, nullptr);
    g_log.log_file = log;

    EXPECT_EQ(browser_demo_main(nullptr, platform::SHOW_NORMAL), 0);
    // Taken away from the logger before the file is closed, so that nothing later writes to a
    // closed stream. The rewind is also required between writing and reading the same stream.
    g_log.log_file = nullptr;
    std::rewind(log);
    std::string logged;
    for (int ch; (ch = std::fgetc(log)) != EOF;) logged += static_cast<char>(ch);
    // Compares two truths, so the test holds for either user: as root the line must be there, as
    // anyone else it must be absent.
    std::fclose(log);
    // The sandbox is off only for root, and then the log says so.
    EXPECT_EQ(logged.find("web page sandbox off: running as root") != std::string::npos, geteuid() == 0) << logged;
    EXPECT_EQ(titles, (std::vector<std::string>{"HTML text", "about:blank"}));
    EXPECT_EQ(text_title, "HTML text");
    EXPECT_EQ(g_browser_host.open_windows, 0);
    EXPECT_EQ(g_browser_host.demo_windows[0], nullptr);
    EXPECT_EQ(g_browser_host.demo_windows[1], nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(BrowserHost, FailuresGiveTheirCodes) {
    const struct {
        platform::WebStep step;
        int embed;
    } cases[] = {
        {platform::WEB_STEP_ALLOCATE, BROWSER_NO_MEMORY},
        {platform::WEB_STEP_CREATE, BROWSER_CANNOT_CREATE},
        {platform::WEB_STEP_ACTIVATE, BROWSER_CANNOT_ACTIVATE},
    };
    // Opened before any failure is set, so it has a working page. The loop then embeds into this
    // same window with one step failing at a time.
    platform::Window* plain = open_window();
    ASSERT_NE(plain, nullptr);
    for (const auto& c : cases) {
        platform::set_web_failure_hook([&](platform::WebStep s) { return s == c.step; });
        EXPECT_EQ(browser_embed(plain), c.embed) << c.step;
        EXPECT_EQ(open_window(), nullptr) << "a window whose page cannot be embedded is not created";
    }
    platform::set_web_failure_hook([](platform::WebStep s) { return s == platform::WEB_STEP_NAVIGATE_ALLOCATE; });
    EXPECT_EQ(browser_navigate(plain, "about:blank"), BROWSER_NO_ADDRESS_MEMORY);
    platform::set_web_failure_hook({});
    // Still 1: the failed embeds and the windows that were never created have left the count
    // alone.
    EXPECT_EQ(g_browser_host.open_windows, 1);

    // Removes the page but keeps the window, so the calls below get a valid window with nothing
    // embedded. Each reports that in its own way: a code, -1, 0 or false.
    browser_unembed(plain);
    EXPECT_EQ(browser_navigate(plain, "about:blank"), BROWSER_NO_INTERFACE) << "no page any more";
    EXPECT_EQ(browser_show_html(plain, "<p>x</p>"), -1);
    EXPECT_EQ(browser_query_browser_interface(plain), 0);
    platform::Message key;
    key.window = plain;
    key.id = platform::MSG_KEYDOWN;
    key.wparam = 'A';
    EXPECT_FALSE(forward_browser_accelerator(plain, key));

    platform::set_web_failure_hook([](platform::WebStep s) { return s == platform::WEB_STEP_START; });
    EXPECT_EQ(browser_demo_main(nullptr, platform::SHOW_NORMAL), -1);
    // Stops the test here if no box was recorded, because the next lines read the first entry.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Can't open OLE!");
    EXPECT_EQ(boxes[0].caption, "ERROR");
    EXPECT_EQ(g_browser_host.demo_windows[0], nullptr) << "no window is opened";
}

TEST_F(BrowserHost, KeysGoToThePageFirst) {
    platform::Window* w = open_window();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(browser_show_html(w, "<title>Keys</title><input id=f>"), 0);
    ASSERT_TRUE(platform::web_view_wait_loaded(view_of(w), WAIT_MS));
    // Typed keys go to the element that has the focus; without this the field would stay empty.
    script(w, "document.getElementById('f').focus(); 1");
    platform::Message key;
    key.window = w;
    // The key code is the capital letter for the key itself, while the character is what gets
    // typed, so the field is expected to hold a small a.
    key.wparam = 'A';
    key.char_code = 'a';
    key.id = platform::MSG_KEYDOWN;
    EXPECT_TRUE(forward_browser_accelerator(w, key));
    key.id = platform::MSG_KEYUP;
    forward_browser_accelerator(w, key);
    // The page handles the keys on its own time, so the events run for a while before the field is
    // read.
    run_events_for(300);
    EXPECT_EQ(script(w, "document.getElementById('f').value"), "a");
}

}  // namespace
