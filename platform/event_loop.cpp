#include "platform/event_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <deque>

#include "platform/app.h"
#include "platform/clock.h"
#include "platform/window_internal.h"

namespace platform {

namespace {

// due is an absolute time on the platform clock, in milliseconds. The window is a raw pointer, so
// forget_window_messages has to drop the entry before the window goes away.
struct Timer {
    Window* window;
    unsigned id;
    std::uint32_t period;
    std::uint64_t due;
};

struct QueueState {
    std::deque<Message> posted;
    std::deque<Message> input;
    bool quit_pending = false;
    int quit_code = 0;
    bool quit_taken = false;
    std::vector<Timer> timers;
    std::uint64_t user_step = 0;       // the start is step 0
    std::uint64_t handover_step = 0;   // the step of the last handover to the desktop
    bool handed_over = false;          // whether that step had one
    int modal_depth = 0;               // boxes and dialogs whose loop runs now
};

// A key or a button pressed starts a step of the user for the desktop's one handover: the character
// of a key and the release of a click belong to the step of their press.
bool starts_step(unsigned id) {
    return id == MSG_KEYDOWN || id == MSG_SYSKEYDOWN || id == MSG_LBUTTONDOWN || id == MSG_LBUTTONDBLCLK ||
           id == MSG_RBUTTONDOWN || id == MSG_RBUTTONDBLCLK;
}

// Built on first use, so the queue can be reached whatever the order of static initialisation.
QueueState& q() {
    static QueueState s;
    return s;
}

bool is_input(unsigned id) {
    return (id >= MSG_KEYDOWN && id <= MSG_SYSCHAR) || (id >= MSG_MOUSEMOVE && id <= MSG_RBUTTONDBLCLK) ||
           id == MSG_SYSCOMMAND;
}

void (*g_step_hook)(bool) = nullptr;

bool take_paint(Message& m, bool remove) {
    for (Window* w : live_windows()) {
        if (w->has_invalid && w->visible && !w->destroying) {
            m = Message{};
            m.window = w;
            m.id = MSG_PAINT;
            (void)remove;  // a paint message stays until the window is validated
            return true;
        }
    }
    return false;
}

bool take_timer(Message& m, bool remove) {
    std::uint64_t now = clock().now_ms();
    for (Timer& t : q().timers) {
        if (t.due <= now) {
            m = Message{};
            m.window = t.window;
            m.id = MSG_TIMER;
            m.wparam = t.id;
            // The next tick counts from now, so missed ticks merge into one: with period 100, due
            // 1000 and now 1350, one tick comes and the next is due at 1450. A period of 0 counts
            // as 1 ms.
            if (remove) t.due = now + std::max<std::uint32_t>(1, t.period);
            return true;
        }
    }
    return false;
}

bool take_next(Message& m, bool remove) {
    auto& s = q();
    if (!s.posted.empty()) {
        m = s.posted.front();
        if (remove) s.posted.pop_front();
        return true;
    }
    // Quit is a flag, not a queue entry: it waits until the posted messages are gone, and a second
    // post only replaces the code.
    if (s.quit_pending) {
        m = Message{};
        m.id = MSG_QUIT;
        m.wparam = static_cast<std::uintptr_t>(s.quit_code);
        if (remove) {
            s.quit_pending = false;
            s.quit_taken = true;
        }
        return true;
    }
    if (!s.input.empty()) {
        m = s.input.front();
        if (remove) s.input.pop_front();
        return true;
    }
    if (take_paint(m, remove)) return true;
    return take_timer(m, remove);
}

// Gives 0 for an overdue timer and UINT64_MAX when no timer is set, which wait_for_events takes as
// no time limit.
std::uint64_t ms_to_next_timer() {
    std::uint64_t now = clock().now_ms();
    std::uint64_t best = UINT64_MAX;
    for (const Timer& t : q().timers) best = std::min(best, t.due > now ? t.due - now : 0);
    return best;
}

}  // namespace

std::intptr_t send_message(Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
    if (!is_window(w)) return 0;
    if (w->proc) return w->proc(w, msg, wparam, lparam);
    return default_window_proc(w, msg, wparam, lparam);
}

bool post_message(Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
    if (w && !is_window(w)) return false;
    Message m;
    m.window = w;
    m.id = msg;
    m.wparam = wparam;
    m.lparam = lparam;
    q().posted.push_back(m);
    return true;
}

void post_quit_message(int code) {
    q().quit_pending = true;
    q().quit_code = code;
}

int quit_code() { return q().quit_code; }
bool quit_received() { return q().quit_taken; }

void queue_input(const Message& m) {
    if (m.window && !is_window(m.window)) return;
    q().input.push_back(m);
}

bool input_waiting() {
    process_system_events();
    for (const Message& m : q().input)
        if (m.id == MSG_KEYDOWN || m.id == MSG_LBUTTONDOWN || m.id == MSG_LBUTTONDBLCLK) return true;
    return false;
}

// Closed dialogs, boxes and windows go with deleteLater, which only an event loop of Qt's own carries
// out; the program runs its own, so it frees them itself. Only outside every box's loop: the code
// that closed them may still be running beneath a box.
static void free_closed_widgets() {
    if (q().modal_depth == 0 && platform_ready()) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool peek_message(Message& m, unsigned flags) {
    process_system_events();
    free_closed_widgets();
    return take_next(m, (flags & PEEK_REMOVE) != 0);
}

namespace {

// Waits once for anything from outside: a Qt event (input, a dialog's button) or the next timer.
// False when nothing can ever come.
bool wait_for_events() {
    std::uint64_t wait = ms_to_next_timer();
    if (!platform_ready()) {
        // Without Qt there is nothing else to wait for but the timers.
        if (wait == UINT64_MAX) return false;
        clock().sleep_ms(static_cast<std::uint32_t>(std::min<std::uint64_t>(wait, 1000)));
        return true;
    }
    // With a manual clock the wait does not block: Qt gets at most 5 ms, and the caller then looks
    // at the queue and the clock again.
    if (clock().is_manual()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return true;
    }
    // The timer has no slot. Its timeout is itself an event, which is enough to end the
    // WaitForMoreEvents call below when a platform timer falls due.
    static QTimer* wake = [] {
        auto* t = new QTimer();
        t->setSingleShot(true);
        return t;
    }();
    // The cap of 60000 ms keeps the value within int. Waking early does no harm, because the
    // callers loop and wait again.
    if (wait != UINT64_MAX) wake->start(static_cast<int>(std::min<std::uint64_t>(wait, 60000)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return true;
}

}  // namespace

bool get_message(Message& m) {
    for (;;) {
        process_system_events();
        free_closed_widgets();
        if (take_next(m, true)) return m.id != MSG_QUIT;
        if (!wait_for_events()) return false;
    }
}

// Call this after the key-down has left the queue, since the character goes to the front of the
// input. Posted messages still come before it.
void translate_message(const Message& m) {
    if ((m.id != MSG_KEYDOWN && m.id != MSG_SYSKEYDOWN) || m.char_code == 0) return;
    Message c;
    c.window = m.window;
    c.id = m.id == MSG_KEYDOWN ? MSG_CHAR : MSG_SYSCHAR;
    c.wparam = m.char_code;
    c.alt = m.alt;
    // The character comes next, before any other waiting input.
    q().input.push_front(c);
}

std::intptr_t dispatch_message(const Message& m) {
    if (!m.window) return 0;
    if (m.id == MSG_PAINT) {
        std::intptr_t r = send_message(m.window, MSG_PAINT, 0, 0);
        // A procedure that did not paint must not be asked again and again.
        if (is_window(m.window) && m.window->has_invalid) validate(m.window);
        return r;
    }
    if (is_input(m.id) && !is_enabled(m.window)) return 0;
    if (starts_step(m.id)) ++q().user_step;
    // The work of a step is bounded from its press, and from every tick of a timer.
    if (g_step_hook && (starts_step(m.id) || m.id == MSG_TIMER)) g_step_hook(m.id != MSG_TIMER);
    return send_message(m.window, m.id, m.wparam, m.lparam);
}

void set_step_hook(void (*hook)(bool user_input)) { g_step_hook = hook; }

std::uint64_t user_step() { return q().user_step; }

bool step_handover_left() {
    const auto& s = q();
    return !(s.handed_over && s.handover_step == s.user_step);
}

bool take_step_handover() {
    if (!step_handover_left()) return false;
    auto& s = q();
    s.handed_over = true;
    s.handover_step = s.user_step;
    return true;
}

void set_timer(Window* w, unsigned id, std::uint32_t period_ms) {
    if (!is_window(w)) return;
    std::uint64_t due = clock().now_ms() + std::max<std::uint32_t>(1, period_ms);
    for (Timer& t : q().timers) {
        if (t.window == w && t.id == id) {
            t.period = period_ms;
            t.due = due;
            return;
        }
    }
    q().timers.push_back(Timer{w, id, period_ms, due});
}

void kill_timer(Window* w, unsigned id) {
    auto& v = q().timers;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Timer& t) { return t.window == w && t.id == id; }), v.end());
}

bool timer_running(const Window* w, unsigned id) {
    for (const Timer& t : q().timers)
        if (t.window == w && t.id == id) return true;
    return false;
}

std::uint32_t timer_period(const Window* w, unsigned id) {
    for (const Timer& t : q().timers)
        if (t.window == w && t.id == id) return t.period;
    return 0;
}

void forget_window_messages(Window* w) {
    auto& s = q();
    auto drop = [&](std::deque<Message>& d) {
        d.erase(std::remove_if(d.begin(), d.end(), [&](const Message& m) { return m.window == w; }), d.end());
    };
    drop(s.posted);
    drop(s.input);
    s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(), [&](const Timer& t) { return t.window == w; }),
                   s.timers.end());
}

// A window belongs to itself and to each ancestor on its parent chain; a null window belongs to
// nobody.
static bool belongs_to(const Window* w, const Window* owner) {
    for (const Window* p = w; p; p = p->parent)
        if (p == owner) return true;
    return false;
}

void run_modal_loop(Window* owner, const std::function<bool()>& done) {
    struct Depth {
        Depth() { ++q().modal_depth; }
        ~Depth() { --q().modal_depth; }
    } depth;
    // A box takes the mouse: a grab held by the owner would keep it from the box.
    if (capture_window()) release_capture();
    // The end of a box is seen after every round of outside events, not only when a message of our
    // own queue comes: closing a Qt dialog queues none.
    while (!done()) {
        Message m;
        process_system_events();
        if (done()) return;
        if (!take_next(m, true)) {
            if (!wait_for_events()) return;
            continue;
        }
        if (m.id == MSG_QUIT) {
            post_quit_message(static_cast<int>(m.wparam));
            q().quit_taken = false;
            return;
        }
        if (owner && is_input(m.id) && belongs_to(m.window, owner)) continue;
        translate_message(m);
        dispatch_message(m);
    }
}

void reset_event_loop() {
    auto& s = q();
    s.posted.clear();
    s.input.clear();
    s.timers.clear();
    s.quit_pending = false;
    s.quit_taken = false;
    s.quit_code = 0;
    s.user_step = 0;
    s.handover_step = 0;
    s.handed_over = false;
}

}  // namespace platform
