// A process of another user, for tests of what the program does with files
// and locks that are not its own. Needs root; uid and gid 65534 (nobody).
#pragma once

#include <sys/types.h>

#include <string>

namespace testing_support {

// Forks a process of another user that holds an exclusive lock on path until
// it is killed; its pid, or -1.
pid_t hold_lock_as_another_user(const std::string& path);

}  // namespace testing_support
