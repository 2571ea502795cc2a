// Whether another copy of the program runs for this user: an advisory lock
// on a file in the runtime directory, held for the life of the process.
#pragma once

#include <string>

namespace win16 {

// True when another process holds the lock; otherwise takes it (once) and
// returns false.
bool another_instance_runs(const std::string& runtime_directory);

}  // namespace win16
