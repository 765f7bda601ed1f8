#pragma once

#include <gtest/gtest.h>

#include <fnmatch.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace vela::test {

// Whether the running case writes its golden instead of comparing with it.
// VELA_UPDATE_GOLDEN=1 writes every golden a run reaches; any other value is
// a list of patterns (':' between them, '*' and '?' as in a shell) of which
// one must match the case's full name (Suite.Case) or the golden's path, so
// one screen's goldens can be refreshed without rewriting the rest.
inline bool updatesGolden(const std::string& golden)
{
    const char* value = std::getenv("VELA_UPDATE_GOLDEN");
    if (!value || !*value) {
        return false;
    }
    if (std::string(value) == "1") {
        return true;
    }
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
    std::istringstream patterns(value);
    std::string pattern;
    while (std::getline(patterns, pattern, ':')) {
        if (!pattern.empty() &&
            (fnmatch(pattern.c_str(), name.c_str(), 0) == 0 || fnmatch(pattern.c_str(), golden.c_str(), 0) == 0)) {
            return true;
        }
    }
    return false;
}

}  // namespace vela::test
