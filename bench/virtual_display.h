// Xvfb on a display number of its own (-displayfd), with -noreset so the
// root pixmap outlives its setters; DISPLAY names it while the object lives.
#pragma once

#include <sys/types.h>

#include <string>

namespace bench {

class VirtualDisplay {
public:
    VirtualDisplay(int width = 1920, int height = 1080);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return m_name; }

private:
    pid_t m_pid = -1;
    std::string m_name;
};

}  // namespace bench
