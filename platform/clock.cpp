/*
 * Routes time and sleeping through one replaceable clock, so a manual clock can drive both.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {

namespace {
RealClock g_real_clock;
Clock* g_clock = &g_real_clock;
}  // namespace

std::uint64_t RealClock::now_ms() {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed.
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void RealClock::sleep_ms(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

Clock& clock() { return *g_clock; }
// Null brings back the real clock; a clock passed in must outlive its use.
void set_clock(Clock* c) { g_clock = c ? c : &g_real_clock; }

// Wraps to 0 after 2^32 ms, about 49.7 days.
std::uint32_t tick_count() { return static_cast<std::uint32_t>(g_clock->now_ms()); }
void sleep_ms(std::uint32_t ms) { g_clock->sleep_ms(ms); }

std::int64_t time_seconds() {
    if (g_clock->is_manual()) return static_cast<std::int64_t>(g_clock->now_ms() / 1000);
    return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace platform
