#include "kernel/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace win16 {

namespace {

// Kept open (and locked) until the process ends; the lock goes with it.
int g_lock_fd = -1;

}  // namespace

bool another_instance_runs(const std::string& runtime_directory)
{
    if (g_lock_fd >= 0)
        return false;
    const std::string path = runtime_directory + "/instance.lock";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held_elsewhere = errno == EWOULDBLOCK;
        close(fd);
        return held_elsewhere;
    }
    g_lock_fd = fd;
    return false;
}

}  // namespace win16
