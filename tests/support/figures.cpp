#include "figures.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace testing_support {

void report_figure(const std::string& name, long long value)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::printf("[  FIGURE  ] %s.%s: %s = %lld\n", test ? test->test_suite_name() : "?", test ? test->name() : "?",
                name.c_str(), value);
    std::fflush(stdout);
    ::testing::Test::RecordProperty(name, std::to_string(value));
}

}  // namespace testing_support
