// The figures of a long-running test: how many ticks it survived, how many
// faults it injected, what it lost. Each one is printed as
//   [  FIGURE  ] Suite.Test: name = value
// and recorded as a property of the test in the XML report.
#pragma once

#include <string>

namespace testing_support {

void report_figure(const std::string& name, long long value);

}  // namespace testing_support
