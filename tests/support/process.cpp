/*
 * Spawns a child whose standard output and standard error share one pipe, and gathers what arrives
 * in m_output. All reading goes through drain(), which sets m_output_fd to -1 at end of file. The
 * two waiting methods alternate between checking their condition and a 10 ms drain, so a talkative
 * child does not block on a full pipe while it is waited for. m_ended records that the child has
 * been reaped.
 */
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testing_support {

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& argv)
{
    int pipe_fds[2];
    // O_CLOEXEC keeps both original pipe ends out of the child; the dup2 copies at 1 and 2 lack
    // the flag and survive the exec.
    if (pipe2(pipe_fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
    std::vector<char*> args;
    // The pointers borrow from argv's strings, which outlive the call. posix_spawn does not search
    // PATH, so argv[0] has to be a path.
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const int spawned = posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a write end, read() could not report end of file and the last loop of
    // wait() would not finish.
    close(pipe_fds[1]);
    // A constructor that throws gets no destructor call, so the read end is closed by hand.
    if (spawned != 0) {
        close(pipe_fds[0]);
        throw std::runtime_error("cannot start " + argv[0]);
    }
    m_output_fd = pipe_fds[0];
}

BackgroundProcess::~BackgroundProcess()
{
    // A reaped pid may already belong to another process, so it is killed only while m_ended is
    // false; waitpid then leaves no zombie.
    if (!m_ended) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_output_fd >= 0)
        close(m_output_fd);
}

void BackgroundProcess::signal(int number) const { kill(m_pid, number); }

void BackgroundProcess::drain(int timeout_ms)
{
    if (m_output_fd < 0)
        return;
    pollfd fd {m_output_fd, POLLIN, 0};
    while (poll(&fd, 1, timeout_ms) > 0) {
        char buffer[4096];
        const ssize_t n = read(m_output_fd, buffer, sizeof buffer);
        if (n <= 0) {
            close(m_output_fd);
            m_output_fd = -1;
            return;
        }
        m_output.append(buffer, static_cast<std::size_t>(n));
        // Only the first poll waits; after that, just what is already in the pipe is taken.
        timeout_ms = 0;
    }
}

const std::string& BackgroundProcess::output()
{
    drain(0);
    return m_output;
}

bool BackgroundProcess::wait_for_output(const std::string& text, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_output.find(text) == std::string::npos) {
        if (m_output_fd < 0 || std::chrono::steady_clock::now() >= deadline)
            return false;
        drain(10);
    }
    return true;
}

ProcessResult BackgroundProcess::wait(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!m_ended) {
        int status = 0;
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_ended = true;
            m_exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        // m_exit_code keeps its initial -1 here, which marks the time-out.
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_ended = true;
            break;
        }
        drain(10);
    }
    drain(0);
    // The pipe can outlast the child if its own children inherited it; reading goes on until the
    // last writer closes.
    while (m_output_fd >= 0)
        drain(100);
    return ProcessResult {m_exit_code, m_output};
}

ProcessResult run_process(const std::vector<std::string>& argv) { return BackgroundProcess(argv).wait(60s); }

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

}  // namespace testing_support
