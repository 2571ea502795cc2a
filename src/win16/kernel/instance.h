// Whether another copy of the program runs for this user: an advisory lock
// on a file in the runtime directory, held for the life of the process.
#pragma once

#include <string>

namespace win16 {

// True when another process holds the lock; otherwise takes it (once) and
// returns false.
bool another_instance_runs(const std::string& runtime_directory);

// Takes the lock again when the file it is held on has been removed or
// replaced (its runtime directory deleted and made again, say), so that a
// copy started later still sees it held. Nothing when this process does not
// hold the lock, or another process took the new file first.
void keep_instance_lock(const std::string& runtime_directory);

}  // namespace win16
