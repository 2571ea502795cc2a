// Whether another copy of the program runs for this user: an advisory lock
// on a file in the runtime directory, held for the life of the process.
#pragma once

#include <string>

namespace win16 {

enum class InstanceCheck {
    first,           // no other copy runs: we hold the lock now
    another_runs,    // another process holds the lock
    cannot_tell,     // the lock cannot be had for another reason
};

// Takes the lock (once). The lock file must be a regular file of ours; a
// symbolic link, another user's file or anything else in its place is
// cannot_tell, with the reason in *error, and never counts as no other copy.
InstanceCheck check_instance(const std::string& runtime_directory, std::string* error);

// Takes the lock again when the file it is held on has been removed or
// replaced (its runtime directory deleted and made again, say), so that a
// copy started later still sees it held. Nothing when this process does not
// hold the lock, or another process took the new file first.
void keep_instance_lock(const std::string& runtime_directory);

}  // namespace win16
