// ini_writer SECTION PREFIX COUNT
//
// Writes the keys PREFIX0 .. PREFIX<COUNT-1>, each with its own name as the
// value, one WriteProfileString call each, to the profile its environment
// names. Exits 1 when a write fails, 2 on bad arguments.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "win16.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: ini_writer SECTION PREFIX COUNT\n");
        return 2;
    }
    char* end = nullptr;
    const long count = std::strtol(argv[3], &end, 10);
    if (*argv[3] == '\0' || *end != '\0' || count < 0) {
        std::fprintf(stderr, "ini_writer: bad count '%s'\n", argv[3]);
        return 2;
    }
    for (long i = 0; i < count; ++i) {
        const std::string key = argv[2] + std::to_string(i);
        if (!WriteProfileString(argv[1], key.c_str(), key.c_str())) {
            std::fprintf(stderr, "ini_writer: writing %s failed\n", key.c_str());
            return 1;
        }
    }
    return 0;
}
