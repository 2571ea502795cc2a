#include "ipc/ipc_sockets.h"

#include <dirent.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>

#include "kernel/runtime_dir.h"

namespace win16::ipc {

namespace {

constexpr std::string_view socket_suffix = ".win";
constexpr std::string_view staging_suffix = ".new";

// The process a socket's file name belongs to; nothing for any other name.
std::optional<pid_t> socket_owner(std::string_view name)
{
    if (name.size() <= socket_suffix.size() || !name.ends_with(socket_suffix))
        return std::nullopt;
    const std::string_view digits = name.substr(0, name.size() - socket_suffix.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0)
        return std::nullopt;
    return pid;
}

std::string file_name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

std::string own_socket_path(const std::string& runtime_directory)
{
    return runtime_directory + "/" + std::to_string(getpid()) + std::string(socket_suffix);
}

std::string staging_socket_path(const std::string& runtime_directory)
{
    return runtime_directory + "/" + std::to_string(getpid()) + std::string(staging_suffix);
}

std::vector<std::string> other_sockets()
{
    const auto directory = existing_runtime_dir();
    if (!directory)
        return {};
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(directory->c_str()), closedir);
    if (!listing)
        return {};
    std::vector<std::string> paths;
    while (const dirent* entry = readdir(listing.get())) {
        const auto owner = socket_owner(entry->d_name);
        if (owner && *owner != getpid())
            paths.push_back(*directory + "/" + entry->d_name);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

void remove_if_stale(const std::string& path)
{
    // A live process may refuse too (a full backlog); only a dead one's socket is stale.
    const auto owner = socket_owner(file_name(path));
    if (!owner || kill(*owner, 0) == 0 || errno != ESRCH)
        return;
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == getuid())
        unlink(path.c_str());
}

std::optional<sockaddr_un> socket_address(const std::string& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

bool peer_is_same_user(int fd)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && size == sizeof credentials
        && credentials.uid == getuid();
}

}  // namespace win16::ipc
