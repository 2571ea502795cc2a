// Helpers for benchmarks: a private home on /dev/shm (when there is one, so
// figures show our work and not the disk's fsync latency), and the tapestro
// executable run as a whole process.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// A private HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR for the whole run,
// with C:\PICS holding two bitmaps and A the wallpaper.
class BenchHome {
public:
    BenchHome();
    ~BenchHome();
    const std::filesystem::path& root() const { return m_root; }  // drive C:
    std::filesystem::path profile() const { return m_root / ".config" / "tapestro" / "WIN.INI"; }
    std::filesystem::path runtime_dir() const { return m_root / "run" / "tapestro"; }

private:
    std::filesystem::path m_root;
};

// A 1 x 1 24-bit bitmap of the given blue.
std::string tiny_bitmap(char blue);

// Starts a program with its output discarded; returns its pid.
pid_t spawn(const std::vector<std::string>& argv);
// Waits for the process to end; its exit code, -1 for a signal.
int wait_for(pid_t pid);
enum class FrontEnd { headless, x11 };

// Starts the first copy, minimised, on the front end (x11: the display that
// DISPLAY names), and returns once other programs can reach its window.
pid_t start_resident(const BenchHome& home, FrontEnd front_end = FrontEnd::headless,
                     const std::vector<std::string>& extra_options = {});

}  // namespace bench
