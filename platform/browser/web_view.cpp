#include "platform/browser/web_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <filesystem>
#include <new>
#include <unistd.h>

#include "platform/app.h"
#include "platform/window_internal.h"

namespace QtWebEngineCore {
void initialize();  // the engine's own start-up, exported by Qt WebEngine Core
}

namespace platform {

namespace {

std::function<bool(WebStep)> g_fail;
bool fails(WebStep step) { return g_fail && g_fail(step); }

std::string g_allowed_folder;

bool inside_folder(const QUrl& url) {
    namespace fs = std::filesystem;
    if (!url.isLocalFile()) return false;
    std::error_code ec;
    // Both paths are made canonical before they are compared, so ".." steps and symbolic links are
    // judged by where they lead.
    const fs::path root = fs::weakly_canonical(g_allowed_folder.empty() ? fs::current_path(ec) : fs::path(g_allowed_folder), ec);
    if (ec || root.empty()) return false;
    const fs::path target = fs::weakly_canonical(fs::path(url.toLocalFile().toStdString()), ec);
    if (ec) return false;
    // Comparing whole path components keeps a folder "lessons2" from passing as part of "lessons",
    // which a plain text prefix would allow. The folder itself counts as inside.
    auto r = root.begin(), t = target.begin();
    for (; r != root.end(); ++r, ++t)
        if (t == target.end() || *r != *t) return false;
    return true;
}

// The one rule for pages and everything they load. Our own HTML texts arrive as "data:" loads,
// which only the view itself starts (see HostPage).
bool allowed(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == "about") return true;
    if (scheme == "file") return inside_folder(url);
    return false;
}

// Every request of every page passes here: what the policy does not allow never leaves.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        // A "data:" address carries its own content, so letting it through fetches nothing;
        // whether a page may navigate to one is decided in acceptNavigationRequest.
        if (!allowed(url) && url.scheme().toLower() != "data") info.block(true);
    }
};

// Switches of the engine for pages that never reach the network: WebRTC gathers no address and
// sends no UDP; whatever would still connect goes to a proxy on this machine that is not there (so
// no host name is resolved either); the engine's own background traffic (updates, prefetching,
// pings, reports) is off.
constexpr const char* ENGINE_FLAGS[] = {
    "--force-webrtc-ip-handling-policy=disable_non_proxied_udp",
    "--webrtc-ip-handling-policy=disable_non_proxied_udp",
    "--proxy-server=127.0.0.1:9",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-domain-reliability",
    "--dns-prefetch-disable",
    "--no-pings",
};

void set_engine_flags() {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const char* f : ENGINE_FLAGS) {
        if (flags.contains(f)) continue;
        if (!flags.isEmpty()) flags += ' ';
        flags += f;
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

// Run in every page and frame before its own scripts: the interfaces that open connections of their
// own beside the page's requests (peer connections, transports, media devices) are not there.
const char* const NO_CONNECTIONS_SCRIPT = R"JS(
(function () {
  var names = ['RTCPeerConnection', 'webkitRTCPeerConnection', 'RTCDataChannel', 'RTCSessionDescription',
               'RTCIceCandidate', 'RTCRtpSender', 'RTCRtpReceiver', 'RTCRtpTransceiver', 'WebTransport',
               'RTCIceTransport', 'RTCDtlsTransport', 'RTCSctpTransport'];
  for (var i = 0; i < names.length; ++i) {
    try { Object.defineProperty(window, names[i], {value: undefined, writable: false, configurable: false}); }
    catch (e) {}
  }
  try {
    Object.defineProperty(Navigator.prototype, 'mediaDevices', {get: function () { return undefined; }, configurable: false});
    Object.defineProperty(Navigator.prototype, 'getUserMedia', {value: undefined, writable: false, configurable: false});
    Object.defineProperty(Navigator.prototype, 'webkitGetUserMedia', {value: undefined, writable: false, configurable: false});
  } catch (e) {}
})();
)JS";

void keep_profile_local(QWebEngineProfile* profile) {
    QWebEngineSettings* s = profile->settings();
    s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    QWebEngineScript script;
    script.setName(QStringLiteral("no-connections"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(QString::fromUtf8(NO_CONNECTIONS_SCRIPT));
    profile->scripts()->insert(script);
}

}  // namespace

// The host side of the page: navigation, new windows and the context menu are answered here and
// nothing is done for them beyond the local-only policy.
class HostPage : public QWebEnginePage {
public:
    explicit HostPage(QObject* parent) : QWebEnginePage(parent) {
        connect(this, &QWebEnginePage::loadFinished, [this](bool) { ++finished; });
        // Camera, microphone, screen, location and the rest: every permission a page asks for is denied.
        connect(this, &QWebEnginePage::featurePermissionRequested, [this](const QUrl& origin, Feature feature) {
            setFeaturePermission(origin, feature, PermissionDeniedByUser);
        });
    }
    bool own_html_pending = false;
    int finished = 0;   // loads that have ended
    int expected = 0;   // the count once the last load asked for has ended
    int refused = 0;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        // The permission is good for one navigation. web_view_set_html sets it, and clearing it
        // here means a later "data:" link in the page is refused.
        if (url.scheme().toLower() == "data" && own_html_pending) {
            own_html_pending = false;
            return true;
        }
        if (allowed(url)) return true;
        ++refused;
        return false;
    }
    // No new windows: a page asking for one gets none.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
};

// The view has no context menu of its own.
class HostView : public QWebEngineView {
public:
    using QWebEngineView::QWebEngineView;

protected:
    void contextMenuEvent(QContextMenuEvent* e) override { e->accept(); }
};

struct WebView {
    // Becomes null by itself when Qt deletes the view along with its parent widget.
    QPointer<HostView> view;
    HostPage* page = nullptr;  // owned by the view
};

void set_web_failure_hook(std::function<bool(WebStep)> hook) { g_fail = std::move(hook); }

void set_web_allowed_folder(const std::string& folder) { g_allowed_folder = folder; }

bool web_address_allowed(const std::string& address) { return allowed(QUrl(QString::fromStdString(address))); }

WebEngineStart web_engine_start() {
    static WebEngineStart state;
    if (fails(WEB_STEP_START) || !platform_ready()) return WebEngineStart{};
    if (state.started) return state;
    // Chromium's sandbox cannot run for root; anyone else keeps it, whatever the environment says.
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        state.sandbox_off = true;
    } else {
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    }
    // The engine reads its switches when it comes up.
    set_engine_flags();
    // Loaded after the application started, the engine is brought up here: its GL share context
    // and the rest of what it would do before the application exists.
    QtWebEngineCore::initialize();
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    if (!profile) return WebEngineStart{};
    profile->setUrlRequestInterceptor(new LocalOnlyInterceptor(profile));
    keep_profile_local(profile);
    state.started = true;
    return state;
}

WebView* create_web_view(Window* w, const std::string& host_name, int* result) {
    auto set = [&](int r) {
        if (result) *result = r;
    };
    // The comma expression stores the code and then yields the null view.
    if (fails(WEB_STEP_ALLOCATE)) return set(WEB_NO_MEMORY), nullptr;
    auto* v = new (std::nothrow) WebView;
    if (!v) return set(WEB_NO_MEMORY), nullptr;
    // Nothing has been attached to the window yet, so freeing the record is enough here; after the
    // view exists, destroy_web_view has to do it.
    if (!is_window(w) || !w->widget || !web_engine_start().started || fails(WEB_STEP_CREATE)) {
        delete v;
        return set(WEB_CANNOT_CREATE), nullptr;
    }
    v->view = new HostView(w->widget);
    v->page = new HostPage(v->view);
    v->view->setPage(v->page);
    v->view->setObjectName(QString::fromStdString(host_name));
    if (fails(WEB_STEP_ACTIVATE)) {
        destroy_web_view(v);
        return set(WEB_CANNOT_ACTIVATE), nullptr;
    }
    size_web_view(v, w);
    v->view->show();
    set(WEB_OK);
    return v;
}

void destroy_web_view(WebView* v) {
    if (!v) return;
    // If Qt has already deleted the view this is a null pointer, and deleting that does nothing.
    delete v->view.data();  // the page goes with it
    delete v;
}

void size_web_view(WebView* v, Window* w) {
    if (!v || !v->view || !is_window(w)) return;
    const Rect r = client_rect(w);
    // The view is a child of the whole widget, so it starts below the inset that client_top_inset
    // reports, while its size comes from the client area.
    v->view->setGeometry(0, client_top_inset(w), r.right - r.left, r.bottom - r.top);
}

bool web_view_load(WebView* v, const std::string& address) {
    if (!v || !v->page || fails(WEB_STEP_NAVIGATE_ALLOCATE)) return false;
    // Set before the load starts, so its end cannot be missed: with 2 loads finished, waiting
    // lasts until the count is 3.
    v->page->expected = v->page->finished + 1;
    v->page->load(QUrl(QString::fromStdString(address)));
    return true;
}

bool web_view_set_html(WebView* v, const std::string& html) {
    if (!v || !v->page) return false;
    // Must be set before setHtml, whose navigation arrives as a "data:" address and would
    // otherwise be refused.
    v->page->own_html_pending = true;
    v->page->expected = v->page->finished + 1;
    v->page->setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())), QUrl("about:blank"));
    return true;
}

namespace {

int qt_key(unsigned code) {
    // Qt uses the same values as ASCII for capital letters and digits; other keys go through the
    // table, and 0 means the key is not forwarded.
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return static_cast<int>(code);
    switch (code) {
        case KEY_BACK: return Qt::Key_Backspace;
        case KEY_TAB: return Qt::Key_Tab;
        case KEY_RETURN: return Qt::Key_Return;
        case KEY_ESCAPE: return Qt::Key_Escape;
        case KEY_SPACE: return Qt::Key_Space;
        case KEY_PRIOR: return Qt::Key_PageUp;
        case KEY_NEXT: return Qt::Key_PageDown;
        case KEY_END: return Qt::Key_End;
        case KEY_HOME: return Qt::Key_Home;
        case KEY_LEFT: return Qt::Key_Left;
        case KEY_UP: return Qt::Key_Up;
        case KEY_RIGHT: return Qt::Key_Right;
        case KEY_DOWN: return Qt::Key_Down;
        case KEY_DELETE: return Qt::Key_Delete;
        default: return 0;
    }
}

}  // namespace

bool web_view_forward_key(WebView* v, const Message& m) {
    if (!v || !v->view) return false;
    const bool down = m.id == MSG_KEYDOWN || m.id == MSG_SYSKEYDOWN;
    if (!down && m.id != MSG_KEYUP && m.id != MSG_SYSKEYUP) return false;
    const int key = qt_key(static_cast<unsigned>(m.wparam));
    if (key == 0) return false;
    // WebEngine takes its input in an inner widget, the focus proxy, so the event goes there when
    // one exists.
    QWidget* target = v->view->focusProxy() ? v->view->focusProxy() : v->view.data();
    // Only printable ASCII travels as text; control characters such as Return are carried by the
    // key code alone.
    const QString text = m.char_code >= 32 && m.char_code < 127 ? QString(QChar(static_cast<char16_t>(m.char_code))) : QString();
    QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, key, m.alt ? Qt::AltModifier : Qt::NoModifier, text);
    // Delivery is synchronous, so the event can live on the stack and its accepted flag can be
    // read straight afterwards.
    QCoreApplication::sendEvent(target, &e);
    return e.isAccepted();
}

bool web_view_has_page(const WebView* v) { return v && v->view && v->page; }
// Visibility is measured against the parent, so a shown view counts as active even while its
// window is hidden.
bool web_view_is_active(const WebView* v) { return web_view_has_page(v) && v->view->isVisibleTo(v->view->parentWidget()); }

std::string web_view_address(const WebView* v) { return web_view_has_page(v) ? v->page->url().toString().toStdString() : std::string(); }

std::string web_view_title(const WebView* v) { return web_view_has_page(v) ? v->page->title().toStdString() : std::string(); }

int web_view_refused_count(const WebView* v) { return web_view_has_page(v) ? v->page->refused : 0; }

bool web_view_wait_loaded(WebView* v, int timeout_ms) {
    if (!web_view_has_page(v)) return false;
    QElapsedTimer clock;
    clock.start();
    // The events run here may delete the view, so it is tested again on each round. If no load was
    // ever asked for, expected is 0 and the wait ends at once.
    while (web_view_has_page(v) && v->page->finished < v->page->expected && clock.elapsed() < timeout_ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return web_view_has_page(v) && v->page->finished >= v->page->expected;
}

bool web_view_run_script(WebView* v, const std::string& script, std::string* result, int timeout_ms) {
    if (!web_view_has_page(v)) return false;
    // Shared with the callback, because the script may answer after the time is up and this
    // function has returned.
    auto answer = std::make_shared<std::pair<bool, QString>>(false, QString());
    v->page->runJavaScript(QString::fromStdString(script), [answer](const QVariant& value) {
        answer->first = true;
        answer->second = value.toString();
    });
    QElapsedTimer clock;
    clock.start();
    while (!answer->first && clock.elapsed() < timeout_ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // On a timeout the caller's text stays unchanged.
    if (answer->first && result) *result = answer->second.toStdString();
    return answer->first;
}

}  // namespace platform
