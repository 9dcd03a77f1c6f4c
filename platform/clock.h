#pragma once
#include <cstdint>

namespace platform {

// Where time comes from: the real clock in the program, a manual one in tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint64_t now_ms() = 0;
    virtual void sleep_ms(std::uint32_t ms) = 0;
    virtual bool is_manual() const { return false; }
};

class RealClock final : public Clock {
public:
    std::uint64_t now_ms() override;
    void sleep_ms(std::uint32_t ms) override;
};

// Time moves only when told; sleeping moves it at once.
class ManualClock final : public Clock {
public:
    std::uint64_t now_ms() override { return now_; }
    void sleep_ms(std::uint32_t ms) override { now_ += ms; }
    bool is_manual() const override { return true; }
    void advance(std::uint32_t ms) { now_ += ms; }
    void set(std::uint64_t ms) { now_ = ms; }

private:
    std::uint64_t now_ = 1000;
};

// The clock in force; the real one until another is installed. The clock is not owned.
Clock& clock();
void set_clock(Clock* c);

std::uint32_t tick_count();
void sleep_ms(std::uint32_t ms);
// Seconds since the epoch, for seeding.
std::int64_t time_seconds();

}  // namespace platform
