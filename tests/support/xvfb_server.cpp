#include "xvfb_server.h"

#include <cstdlib>
#include <stdexcept>

namespace testing_support {

XvfbServer::XvfbServer(int width, int height)
    : m_server({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0",
                std::to_string(width) + "x" + std::to_string(height) + "x24", "-noreset", "-nolisten", "tcp"})
{
    // With -displayfd the server writes its display number once it listens.
    if (!m_server.wait_for_output("\n", 20s))
        throw std::runtime_error("Xvfb did not start: " + m_server.output());
    const std::string& output = m_server.output();
    const std::size_t digits = output.find_first_of("0123456789");
    m_display = ":" + std::to_string(std::stoi(output.substr(digits)));
    if (const char* old = std::getenv("DISPLAY"))
        m_old_display = old;
    setenv("DISPLAY", m_display.c_str(), 1);
}

XvfbServer::~XvfbServer()
{
    if (m_old_display)
        setenv("DISPLAY", m_old_display->c_str(), 1);
    else
        unsetenv("DISPLAY");
}

bool XvfbServer::screenshot(const std::filesystem::path& png) const
{
    return run_process({"/usr/bin/import", "-display", m_display, "-window", "root", png.string()}).exit_code == 0;
}

}  // namespace testing_support
