#include "other_user.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace testing_support {

pid_t hold_lock_as_another_user(const std::string& path)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        char ok = 'n';
        if (setgid(65534) == 0 && setuid(65534) == 0) {
            const int fd = open(path.c_str(), O_RDWR | O_CREAT, 0600);
            if (fd >= 0 && flock(fd, LOCK_EX) == 0)
                ok = 'y';
        }
        (void)!write(ready[1], &ok, 1);
        pause();
        _exit(0);
    }
    char ok = 'n';
    (void)!read(ready[0], &ok, 1);
    close(ready[0]);
    close(ready[1]);
    if (ok == 'y')
        return child;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

}  // namespace testing_support
