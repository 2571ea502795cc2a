// A D-Bus session bus of one test's own: the daemon that dbus-run-session
// starts, with the session's configuration (services activated from
// XDG_DATA_DIRS, as xfconfd and dconf are). DBUS_SESSION_BUS_ADDRESS names
// it while the object lives, so the processes the test starts use it; the
// daemon is ended by its process id afterwards, and the services it started
// end with the bus.
#pragma once

#include <optional>
#include <string>

#include "process.h"

namespace testing_support {

class SessionBus {
public:
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    const std::string& address() const { return m_address; }

private:
    BackgroundProcess m_daemon;
    std::string m_address;
    std::optional<std::string> m_old_address;
};

}  // namespace testing_support
