#include "kernel/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace win16 {

namespace {

// Kept open (and locked) until the process ends; the lock goes with it.
int g_lock_fd = -1;

std::string lock_path(const std::string& runtime_directory) { return runtime_directory + "/instance.lock"; }

// The lock file's descriptor, locked by us; -1 when it cannot be had, with
// *held_elsewhere telling whether another process holds it, else the reason
// in *error.
int take_lock(const std::string& path, bool* held_elsewhere, std::string* error)
{
    *held_elsewhere = false;
    // Non-blocking, so that a FIFO in its place cannot hang the open.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = path + (errno == ELOOP ? " is a symbolic link" : std::string(": ") + std::strerror(errno));
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != getuid()) {
        *error = path + " is not a file of ours";
        close(fd);
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        *held_elsewhere = errno == EWOULDBLOCK;
        *error = path + ": " + std::strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

InstanceCheck check_instance(const std::string& runtime_directory, std::string* error)
{
    if (g_lock_fd >= 0)
        return InstanceCheck::first;
    bool held_elsewhere = false;
    g_lock_fd = take_lock(lock_path(runtime_directory), &held_elsewhere, error);
    if (g_lock_fd >= 0)
        return InstanceCheck::first;
    return held_elsewhere ? InstanceCheck::another_runs : InstanceCheck::cannot_tell;
}

void keep_instance_lock(const std::string& runtime_directory)
{
    if (g_lock_fd < 0)
        return;
    const std::string path = lock_path(runtime_directory);
    struct stat held {};
    struct stat named {};
    if (fstat(g_lock_fd, &held) == 0 && held.st_nlink > 0 && lstat(path.c_str(), &named) == 0
        && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        return;
    bool held_elsewhere = false;
    std::string error;
    const int fd = take_lock(path, &held_elsewhere, &error);
    if (fd < 0)
        return;
    close(g_lock_fd);
    g_lock_fd = fd;
}

}  // namespace win16
