// A private HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR and XDG_CACHE_HOME for one
// test, removed afterwards, and no DISPLAY, session bus or desktop
// environment, so nothing a test does touches the real user's files, screen
// or desktop. The
// process's current directory moves into the home too and moves back after.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

class TempHome {
public:
    static constexpr int variable_count = 8;

    // Where the home lies: in the temporary directory, or in memory (/dev/shm,
    // where syncing a file costs nothing) for a test that writes files tens of
    // thousands of times and is not about their reaching the disk.
    enum class Storage { temporary_directory, memory };

    explicit TempHome(Storage storage = Storage::temporary_directory);
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& home() const { return m_home; }
    std::filesystem::path config_dir() const { return m_home / ".config" / "tapestro"; }
    std::filesystem::path profile() const { return config_dir() / "WIN.INI"; }

    // Creates a file (and its directories) under the home with these bytes.
    std::filesystem::path write_file(std::string_view relative, std::string_view bytes) const;
    // The desktop most tests start from: C:\PICS\A.BMP and C:\PICS\B.BMP,
    // A the wallpaper, and more_profile after that in WIN.INI.
    void two_bitmaps(const std::string& more_profile = "") const;

private:
    std::filesystem::path m_root;
    std::filesystem::path m_home;
    std::filesystem::path m_old_cwd;
    std::string m_old_env[variable_count];
    bool m_had_env[variable_count] = {};
};

// The whole content of a file, or "" when it cannot be read.
std::string read_file(const std::filesystem::path& path);

}  // namespace testing_support
