#include "kernel/runtime_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace win16 {

namespace {

// The directory at path when it is one of ours, made private; nothing, with
// the reason in *error, otherwise.
std::optional<std::string> checked(const std::string& path, std::string* error)
{
    // Check the directory we will use, not what a name pointed at a moment ago.
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *error = path + " is not a directory of ours: " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> result;
    if (fstat(fd, &info) != 0)
        *error = "cannot examine " + path + ": " + std::strerror(errno);
    else if (info.st_uid != getuid())
        *error = path + " belongs to another user";
    else if ((info.st_mode & 077) != 0 && fchmod(fd, 0700) != 0)
        *error = "cannot make " + path + " private: " + std::strerror(errno);
    else
        result = path;
    close(fd);
    return result;
}

}  // namespace

std::string runtime_dir_path()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return std::string(runtime) + "/tapestro";
    return "/tmp/tapestro-" + std::to_string(getuid());
}

std::optional<std::string> runtime_dir(std::string* error)
{
    const std::string path = runtime_dir_path();
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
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
