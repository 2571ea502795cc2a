// The assertion of the fuzz targets: unlike assert() it stays on in every
// build type, and it aborts, which libFuzzer reports as a crash with the
// input that caused it (and the sanitizer with a stack trace).
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void check(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property violated: %s\n", property);
    std::abort();
}

}  // namespace fuzz
