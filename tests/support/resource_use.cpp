/*
 * Reads resource figures from /proc and from the allocator, so that a test can sample them before
 * and after a run and compare. One macro, set when the build uses AddressSanitizer, picks the
 * source of the heap figure and the answer of under_address_sanitizer().
 */
#include "resource_use.h"

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define TAPESTRO_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAPESTRO_HEAP_FROM_SANITIZER 1
#endif
#endif

#ifdef TAPESTRO_HEAP_FROM_SANITIZER
// The sanitizer runtime's public allocator statistics.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace testing_support {

int open_descriptors()
{
    int count = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc/self/fd", error), end; !error && it != end;
         it.increment(error))
        ++count;
    // The listing had a descriptor of its own open on the directory.
    return count - 1;
}

std::size_t heap_in_use()
{
#ifdef TAPESTRO_HEAP_FROM_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // uordblks covers blocks inside the arenas and hblkhd those mapped on their own; large
    // allocations would be missed without the second.
    return info.uordblks + info.hblkhd;
#endif
}

bool under_address_sanitizer()
{
#ifdef TAPESTRO_HEAP_FROM_SANITIZER
    return true;
#else
    return false;
#endif
}

long private_dirty_kib(pid_t pid)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string field;
    long kib = 0;
    while (rollup >> field) {
        if (field == "Private_Dirty:" && rollup >> kib)
            return kib;
        // Skips the rest of a line whose first word is not the wanted one, so the next read starts
        // on a new line's name.
        rollup.ignore(1 << 16, '\n');
    }
    return -1;
}

}  // namespace testing_support
