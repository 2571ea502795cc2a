/*
 * Turns SIGINT into bytes in a pipe that a poll loop can watch, since a signal handler may do very
 * little itself.
 */
#include "headless/interrupt.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace win16 {

namespace {

int g_write_end = -1;

extern "C" void on_interrupt(int)
{
    const char byte = 1;
    // Nothing to do when the pipe is full: a press is already pending.
    [[maybe_unused]] const ssize_t ignored = write(g_write_end, &byte, 1);
}

}  // namespace

int install_interrupt_pipe()
{
    int fds[2];
    // Non-blocking at both ends: the handler cannot hang on a full pipe, and take_interrupt()
    // stops once it is empty.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return -1;
    // Set before the handler is installed, which may run immediately.
    g_write_end = fds[1];
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    return fds[0];
}

bool take_interrupt(int fd)
{
    char buffer[64];
    bool pressed = false;
    while (read(fd, buffer, sizeof buffer) > 0)
        pressed = true;
    return pressed;
}

}  // namespace win16
