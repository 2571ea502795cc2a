#include "kernel/user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace win16 {

namespace {

std::string non_empty_env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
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

std::string config_dir()
{
    std::string base = non_empty_env("XDG_CONFIG_HOME");
    // The XDG rules ignore a relative value.
    if (base.empty() || base.front() != '/')
        base = home_dir() + "/.config";
    return base + "/tapestro";
}

std::string profile_path() { return config_dir() + "/WIN.INI"; }

std::string drives_path() { return config_dir() + "/DRIVES.INI"; }

}  // namespace win16
