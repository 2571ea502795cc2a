// The clock behind GetTickCount, the timers and the calendar time. The real
// one is CLOCK_BOOTTIME, which goes on counting while the machine sleeps;
// tests install a fake one that they set, advance and wrap.
#pragma once

#include <cstdint>

namespace win16 {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since boot, truncated to 32 bits.
    virtual std::uint32_t ticks() = 0;
    // Seconds since 1970 (UTC).
    virtual std::int64_t calendar_seconds() = 0;
};

class RealClock final : public Clock {
public:
    std::uint32_t ticks() override;
    std::int64_t calendar_seconds() override;
};

// A clock that moves only when told. Calendar time moves with the ticks.
class FakeClock final : public Clock {
public:
    explicit FakeClock(std::uint32_t start_ticks = 0, std::int64_t start_seconds = 1'000'000'000)
        : m_ticks(start_ticks), m_start_seconds(start_seconds) { }

    std::uint32_t ticks() override { return m_ticks; }
    std::int64_t calendar_seconds() override { return m_start_seconds + m_elapsed_ms / 1000; }

    void set_ticks(std::uint32_t ticks) { m_ticks = ticks; }
    // Wraps like the real tick count after 49.7 days.
    void advance(std::uint32_t ms)
    {
        m_ticks += ms;
        m_elapsed_ms += ms;
    }

private:
    std::uint32_t m_ticks;
    std::int64_t m_start_seconds;
    std::int64_t m_elapsed_ms = 0;
};

// The installed clock; the real one unless a test installed another.
Clock& clock();
// Installs a clock (not owned); null puts the real one back.
void install_clock(Clock*);

}  // namespace win16
