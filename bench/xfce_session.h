// An Xfce session as the benchmarks need it without a display: a session
// bus of the run's own (DBUS_SESSION_BUS_ADDRESS names it, and
// XDG_CURRENT_DESKTOP says XFCE while the object lives) with xfconfd holding
// one backdrop, as xfdesktop leaves it, and a watch on that backdrop's
// picture. The bus is ended by its process id afterwards, xfconfd with it.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "resident_process.h"

namespace bench {

class XfceSession {
public:
    explicit XfceSession(const BenchHome& home);
    ~XfceSession();
    XfceSession(const XfceSession&) = delete;
    XfceSession& operator=(const XfceSession&) = delete;

    // The xfconf property that holds the backdrop's picture.
    static std::string last_image();
    // Waits for xfconf to announce a new value of last_image(); false after
    // five seconds.
    bool wait_for_new_image();

private:
    struct Watch;

    pid_t m_bus = -1;
    std::unique_ptr<Watch> m_watch;
};

}  // namespace bench
