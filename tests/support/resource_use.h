// What a process holds, for tests that check that nothing leaks over a long
// run: open descriptors, heap in use, private memory.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace testing_support {

// The number of file descriptors this process has open.
int open_descriptors();

// Bytes of heap this process has allocated and not yet freed. Under
// AddressSanitizer this is the sanitizer's own count, since glibc's figures
// do not see its allocator.
std::size_t heap_in_use();

// Whether this build runs under AddressSanitizer. Its allocator holds freed
// memory back for a while (the quarantine), which reads as growth.
bool under_address_sanitizer();

// Private_Dirty of a process, in KiB, from /proc/PID/smaps_rollup; -1 when it
// cannot be read.
long private_dirty_kib(pid_t pid);

}  // namespace testing_support
