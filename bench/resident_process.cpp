#include "resident_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace bench {

namespace fs = std::filesystem;

std::string tiny_bitmap(char blue)
{
    std::string bytes = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0};
    bytes.resize(54, '\0');
    bytes[34] = 4;  // image size
    bytes += std::string {blue, 0, 0, 0};
    return bytes;
}

BenchHome::BenchHome()
{
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "tapestro-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_root = pattern;
    fs::create_directories(m_root / ".config" / "tapestro");
    fs::create_directories(m_root / "run");
    fs::permissions(m_root / "run", fs::perms::owner_all);
    fs::create_directories(m_root / "pics");
    std::ofstream(m_root / "pics" / "A.BMP", std::ios::binary) << tiny_bitmap(1);
    std::ofstream(m_root / "pics" / "B.BMP", std::ios::binary) << tiny_bitmap(2);
    std::ofstream(profile(), std::ios::binary) << "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n";
    setenv("HOME", m_root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_root / ".config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (m_root / "run").c_str(), 1);
}

BenchHome::~BenchHome()
{
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

pid_t spawn(const std::vector<std::string>& argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int result = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0)
        throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

int wait_for(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t start_resident(const BenchHome& home, FrontEnd front_end, const std::vector<std::string>& extra_options)
{
    std::vector<std::string> argv = {TAPESTRO_BINARY, "--show=minimized"};
    if (front_end == FrontEnd::headless)
        argv.push_back("--headless");
    argv.insert(argv.end(), extra_options.begin(), extra_options.end());
    const pid_t pid = spawn(argv);
    const fs::path socket = home.runtime_dir() / (std::to_string(pid) + ".win");
    for (int i = 0; i < 2000 && !fs::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return pid;
}

}  // namespace bench
