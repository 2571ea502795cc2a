#include "kernel/user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "kernel/host_paths.h"

namespace win16 {

namespace {

std::string non_empty_env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool is_directory(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The value of a line KEY="VALUE" of user-dirs.dirs: a shell string in
// double quotes, where a backslash takes the next character as it is.
std::optional<std::string> quoted_value(std::string_view line, std::string_view key)
{
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (!line.starts_with(key))
        return std::nullopt;
    line.remove_prefix(key.size());
    if (!line.starts_with("=\""))
        return std::nullopt;
    line.remove_prefix(2);
    std::string value;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            return value;
        if (line[i] == '\\' && i + 1 < line.size())
            ++i;
        value += line[i];
    }
    return std::nullopt;  // no closing quote
}

// XDG_PICTURES_DIR from user-dirs.dirs, as a host path; the last line wins.
std::optional<std::string> xdg_pictures_dir()
{
    std::ifstream file(xdg_config_home() + "/user-dirs.dirs");
    std::optional<std::string> found;
    for (std::string line; std::getline(file, line);) {
        const std::optional<std::string> value = quoted_value(line, "XDG_PICTURES_DIR");
        if (!value)
            continue;
        if (value->starts_with("$HOME/") || *value == "$HOME")
            found = home_dir() + value->substr(5);
        else if (value->starts_with('/'))
            found = *value;
        else
            found.reset();
    }
    return found;
}

}  // namespace

std::string home_dir()
{
    std::string home = non_empty_env("HOME");
    if (!home.empty())
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

std::string xdg_config_home()
{
    std::string base = non_empty_env("XDG_CONFIG_HOME");
    // The XDG rules ignore a relative value.
    if (base.empty() || base.front() != '/')
        base = home_dir() + "/.config";
    return base;
}

std::string config_dir() { return xdg_config_home() + "/tapestro"; }

std::string profile_path() { return config_dir() + "/WIN.INI"; }

std::string drives_path() { return config_dir() + "/DRIVES.INI"; }

std::optional<std::string> pictures_dir()
{
    const std::string home = home_dir();
    // Set to the home itself, the folder is switched off.
    if (const std::optional<std::string> xdg = xdg_pictures_dir();
        xdg && dos::normal_host_path(*xdg) != dos::normal_host_path(home) && is_directory(*xdg))
        return xdg;
    std::string fallback = home + "/Pictures";
    if (is_directory(fallback))
        return fallback;
    return std::nullopt;
}

}  // namespace win16
