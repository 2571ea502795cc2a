// A virtual X display for one test: Xvfb on a display number of its own
// choosing, with -noreset so the root window's pixmap and properties outlive
// the clients that set them. DISPLAY names it while the object lives, so the
// test's X calls and the processes it starts use it; the server is ended by
// its process id afterwards.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "process.h"

namespace testing_support {

class XvfbServer {
public:
    explicit XvfbServer(int width = 1024, int height = 768);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N"
    const std::string& display() const { return m_display; }
    // Saves what the screen shows now as a PNG (ImageMagick's import); false
    // when that fails.
    bool screenshot(const std::filesystem::path& png) const;

private:
    BackgroundProcess m_server;
    std::string m_display;
    std::optional<std::string> m_old_display;
};

}  // namespace testing_support
