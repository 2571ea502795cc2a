/*
 * Builds a directory tree for one test and points the process at it through environment variables
 * and the current directory. The constructor saves the old state in arrays that run parallel to
 * kVariables, and the destructor puts it back before deleting the tree. Environment and current
 * directory belong to the whole process, so two homes alive at once have to be destroyed in
 * reverse order.
 */
#include "temp_home.h"

#include "bmp_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

namespace {

// The first four are set to the home's; the rest are unset, so no test
// reaches the user's display, session bus or desktop environment.
constexpr const char* kVariables[TempHome::variable_count] = {
    "HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "DISPLAY", "XDG_CURRENT_DESKTOP",
    "DBUS_SESSION_BUS_ADDRESS", "SWAYSOCK"};
// The split depends on position: the first entries of kVariables pair with the constructor's
// values by index, and variable_count must match the table's length.
constexpr int kSetVariables = 4;

// Memory storage is a preference: without a writable /dev/shm the home goes to the temporary
// directory.
std::filesystem::path parent_of_home(TempHome::Storage storage)
{
    const std::filesystem::path memory = "/dev/shm";
    if (storage == TempHome::Storage::memory && std::filesystem::is_directory(memory)
        && access(memory.c_str(), W_OK) == 0)
        return memory;
    return std::filesystem::temp_directory_path();
}

}  // namespace

TempHome::TempHome(Storage storage)
{
    std::string pattern = (parent_of_home(storage) / "tapestro-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string must be writable and is copied to m_root
    // only afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_root = pattern;
    m_home = m_root / "home";
    std::filesystem::create_directories(m_home / ".config");
    std::filesystem::create_directories(m_root / "run");
    // Replaces the mode with owner-only access, which the XDG rules demand of a runtime directory.
    std::filesystem::permissions(m_root / "run", std::filesystem::perms::owner_all);

    // No display or session bus either: a test that wants one starts its own.
    const std::string values[kSetVariables] = {m_home.string(), (m_home / ".config").string(), (m_root / "run").string(),
                                               (m_home / ".cache").string()};
    for (int i = 0; i < variable_count; ++i) {
        // The flag tells an unset variable from an empty one, and the value is copied before
        // setenv can invalidate the pointer.
        if (const char* old = std::getenv(kVariables[i])) {
            m_had_env[i] = true;
            m_old_env[i] = old;
        }
        if (i < kSetVariables)
            setenv(kVariables[i], values[i].c_str(), 1);
        else
            unsetenv(kVariables[i]);
    }
    m_old_cwd = std::filesystem::current_path();
    std::filesystem::current_path(m_home);
}

TempHome::~TempHome()
{
    std::error_code ignored;
    // Moves out before the tree is deleted, so the process is not left in a removed directory.
    // Errors are collected rather than thrown, as a destructor must not throw.
    std::filesystem::current_path(m_old_cwd, ignored);
    for (int i = 0; i < variable_count; ++i) {
        if (m_had_env[i])
            setenv(kVariables[i], m_old_env[i].c_str(), 1);
        else
            unsetenv(kVariables[i]);
    }
    // Tests may leave read-only files and directories behind.
    for (auto it = std::filesystem::recursive_directory_iterator(m_root, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    // Runs after the permissions pass, since entries cannot be removed from a directory without
    // write access.
    std::filesystem::remove_all(m_root, ignored);
}

std::filesystem::path TempHome::write_file(std::string_view relative, std::string_view bytes) const
{
    // The path has to be relative: joining an absolute one would discard m_home and write outside
    // the home.
    std::filesystem::path path = m_home / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void TempHome::two_bitmaps(const std::string& more_profile) const
{
    write_file("pics/A.BMP", solid_bmp(2, 2, 0xFF0000));
    write_file("pics/B.BMP", solid_bmp(2, 2, 0x0000FF));
    // more_profile continues the [Desktop] section until it opens one of its own.
    write_file(".config/tapestro/WIN.INI", "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n" + more_profile);
}

std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A stream that failed to open yields no characters, hence the empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
