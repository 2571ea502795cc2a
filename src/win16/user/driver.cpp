#include "driver.h"

#include <cerrno>

namespace win16 {

namespace {

Driver g_null_driver;
Driver* g_driver = &g_null_driver;

}  // namespace

void Driver::wait(int timeout_ms, std::span<pollfd> core_fds)
{
    while (poll(core_fds.data(), core_fds.size(), timeout_ms) < 0 && errno == EINTR) {
    }
}

Driver& driver() { return *g_driver; }

void install_driver(Driver* front_end) { g_driver = front_end ? front_end : &g_null_driver; }

}  // namespace win16
