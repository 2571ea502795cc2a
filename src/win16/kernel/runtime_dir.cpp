#include "kernel/runtime_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "kernel/file_descriptor.h"
#include "kernel/user_dirs.h"

namespace win16 {

namespace {

// The longest name the directory holds: a socket named after a pid
// (at most 7 digits on Linux) and its suffix.
constexpr std::size_t longest_entry_name = 12;

// Removes every entry of the directory that is not ours. False, with the
// reason in *error, when one cannot be removed (a directory of another user
// with something in it): then we do not use the directory.
bool clear_strangers(int fd, const std::string& path, std::string* error)
{
    const int listing_fd = dup(fd);
    if (listing_fd < 0) {
        *error = "cannot list " + path + ": " + std::strerror(errno);
        return false;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(fdopendir(listing_fd), closedir);
    if (!listing) {
        close(listing_fd);
        *error = "cannot list " + path + ": " + std::strerror(errno);
        return false;
    }
    const uid_t user = getuid();
    while (const dirent* entry = readdir(listing.get())) {
        const std::string name = entry->d_name;
        struct stat info {};
        if (name == "." || name == ".." || fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0
            || info.st_uid == user)
            continue;
        if (unlinkat(fd, name.c_str(), S_ISDIR(info.st_mode) ? AT_REMOVEDIR : 0) != 0 && errno != ENOENT) {
            *error = path + " holds " + name + " of another user, which cannot be removed: " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

// The directory at path when it is one of ours, made private and cleared of
// anything that is not ours; nothing, with the reason in *error, otherwise.
std::optional<std::string> checked(const std::string& path, std::string* error)
{
    // Check the directory we will use, not what a name pointed at a moment ago.
    const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) {
        *error = path + " is not a directory of ours: " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (fstat(fd.get(), &info) != 0) {
        *error = "cannot examine " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (info.st_uid != getuid()) {
        *error = path + " belongs to another user";
        return std::nullopt;
    }
    if ((info.st_mode & 077) != 0 && fchmod(fd.get(), 0700) != 0) {
        *error = "cannot make " + path + " private: " + std::strerror(errno);
        return std::nullopt;
    }
    // What another user put in while it was open to them goes.
    if (!clear_strangers(fd.get(), path, error))
        return std::nullopt;
    return path;
}

// Creates the directory and its missing parents, each with mode 0700.
bool make_directories(const std::string& path)
{
    if (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST)
        return true;
    const std::size_t slash = path.rfind('/');
    if (errno != ENOENT || slash == 0 || slash == std::string::npos || !make_directories(path.substr(0, slash)))
        return false;
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

std::string runtime_dir_path()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return std::string(runtime) + "/tapestro";
    // Under the home, where no other user can make it first.
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const std::string cache_dir = cache && cache[0] == '/' ? std::string(cache) : home_dir() + "/.cache";
    return cache_dir + "/tapestro/run";
}

std::optional<std::string> runtime_dir(std::string* error)
{
    const std::string path = runtime_dir_path();
    if (path.size() + 1 + longest_entry_name >= sizeof(sockaddr_un {}.sun_path)) {
        *error = path + " is too long a path for the sockets in it";
        return std::nullopt;
    }
    if (!make_directories(path)) {
        *error = "cannot create " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return checked(path, error);
}

std::optional<std::string> existing_runtime_dir()
{
    std::string error;
    return checked(runtime_dir_path(), &error);
}

}  // namespace win16
