// Starting real processes from tests: they inherit the test's environment,
// so a TempHome's HOME and XDG directories are theirs too.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

using namespace std::chrono_literals;

// How long a test waits for something it expects to happen: generous enough
// for a sanitizer build on a loaded two-core machine. A wait ends as soon as
// the thing happens, so only a failing test waits this long.
constexpr std::chrono::milliseconds patience = 30s;

struct ProcessResult {
    int exit_code = -1;  // -1 when it did not end by itself (a signal, a time-out)
    std::string output;  // standard output and standard error together
};

// A process running beside the test, with standard input from /dev/null and
// its output collected. Killed when the object goes away.
class BackgroundProcess {
public:
    explicit BackgroundProcess(const std::vector<std::string>& argv);
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    pid_t pid() const { return m_pid; }
    void signal(int number) const;
    // The output so far.
    const std::string& output();
    // Waits until the output contains text; false after the timeout.
    bool wait_for_output(const std::string& text, std::chrono::milliseconds timeout = patience);
    // Waits for the end (killing the process after the timeout).
    ProcessResult wait(std::chrono::milliseconds timeout = patience);

private:
    void drain(int timeout_ms);

    pid_t m_pid = -1;
    int m_output_fd = -1;
    std::string m_output;
    bool m_ended = false;
    int m_exit_code = -1;
};

// Runs the program to its end.
ProcessResult run_process(const std::vector<std::string>& argv);

// Polls condition every few milliseconds; false when it is still false after the timeout.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout = patience);

}  // namespace testing_support
