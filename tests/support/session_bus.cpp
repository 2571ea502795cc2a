/*
 * Starts a dbus-daemon as a background process, reads the address it prints and puts that in the
 * environment. The previous address is kept for the destructor, with nullopt standing for unset.
 */
#include "session_bus.h"

#include <cstdlib>
#include <stdexcept>

namespace testing_support {

SessionBus::SessionBus() : m_daemon({"/usr/bin/dbus-daemon", "--session", "--nofork", "--nosyslog", "--print-address=1"})
{
    // The address comes on a line of its own once the daemon listens; its
    // warnings share the pipe.
    std::size_t start = std::string::npos;
    wait_until(
        [&] {
            const std::string& output = m_daemon.output();
            start = output.find("unix:");
            // Waits for the newline too, as a read may end in the middle of the address.
            return start != std::string::npos && output.find('\n', start) != std::string::npos;
        },
        20s);
    if (start == std::string::npos)
        throw std::runtime_error("dbus-daemon did not start: " + m_daemon.output());
    const std::string& output = m_daemon.output();
    m_address = output.substr(start, output.find('\n', start) - start);
    if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        m_old_address = old;
    setenv("DBUS_SESSION_BUS_ADDRESS", m_address.c_str(), 1);
}

// The environment is restored first; m_daemon, a member, is destroyed after this body and kills
// the daemon.
SessionBus::~SessionBus()
{
    if (m_old_address)
        setenv("DBUS_SESSION_BUS_ADDRESS", m_old_address->c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace testing_support
