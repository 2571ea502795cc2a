#include "kernel/clock.h"

#include <ctime>

#include "win16.h"

namespace win16 {

namespace {

RealClock g_real_clock;
Clock* g_clock = &g_real_clock;

}  // namespace

std::uint32_t RealClock::ticks()
{
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000;
    return static_cast<std::uint32_t>(ms);
}

std::int64_t RealClock::calendar_seconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

Clock& clock() { return *g_clock; }

void install_clock(Clock* replacement) { g_clock = replacement ? replacement : &g_real_clock; }

}  // namespace win16

DWORD WINAPI GetTickCount(void) { return win16::clock().ticks(); }

DWORD WINAPI GetCalendarTime(void) { return static_cast<DWORD>(win16::clock().calendar_seconds()); }
