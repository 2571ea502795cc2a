#include "xvfb_server.h"

#include <cstdlib>
#include <stdexcept>

namespace testing_support {

namespace {

std::optional<int> display_number_in(const std::string& output)
{
    std::size_t start = 0;
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = output.substr(start, end - start);
        if (!line.empty() && line.size() < 6 && line.find_first_not_of("0123456789") == std::string::npos)
            return std::stoi(line);
    }
    return std::nullopt;
}

}  // namespace

XvfbServer::XvfbServer(int width, int height)
    : m_server({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0",
                std::to_string(width) + "x" + std::to_string(height) + "x24", "-noreset", "-nolisten", "tcp"})
{
    // With -displayfd the server writes its display number, alone on a line,
    // once it listens; its diagnostics share the pipe.
    std::optional<int> number;
    wait_until(
        [&] {
            number = display_number_in(m_server.output());
            return number.has_value();
        },
        20s);
    if (!number)
        throw std::runtime_error("Xvfb did not start: " + m_server.output());
    m_display = ":" + std::to_string(*number);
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
