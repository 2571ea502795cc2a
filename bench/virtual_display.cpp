#include "virtual_display.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "resident_process.h"

extern char** environ;

namespace bench {

VirtualDisplay::VirtualDisplay(int width, int height)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    const char* argv[] = {"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", size.c_str(), "-noreset",
                          "-nolisten", "tcp", nullptr};
    const int result = posix_spawn(&m_pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    std::string number;
    char c = 0;
    while (result == 0 && read(pipe_fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipe_fds[0]);
    if (result != 0 || number.empty())
        throw std::runtime_error("Xvfb did not start");
    m_name = ":" + number;
    setenv("DISPLAY", m_name.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay()
{
    kill(m_pid, SIGTERM);
    wait_for(m_pid);
    unsetenv("DISPLAY");
}

}  // namespace bench
