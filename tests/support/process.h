// Starting real processes from tests: they inherit the test's environment,
// so a TempHome's HOME and XDG directories are theirs too.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
    int exit_code = -1;  // -1 when it did not end by itself (a signal)
    std::string output;  // standard output and standard error together
};

// Runs the program to its end with standard input from /dev/null.
ProcessResult run_process(const std::vector<std::string>& argv);

}  // namespace testing_support
