#pragma once

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace vela::test {

// The lines of a client's log that tell of a fault: every guard that refused
// its input or state, and every other line that tells of an error (a GL one
// too), a failure, a file, key, picture, armature or sprite frame not found,
// input skipped, dropped or left out, or a screen not built. A guard names where it stands as the guard macros
// write __func__, "Vela: <function>: ..." (a lambda's "operator()", a
// destructor's "~Class"), or as hand-written guards do, "Vela:
// Class::function: ...". The program's figures, "stats: " and "login: zone
// ", which the tests, the README and the start benchmark read, name no
// function and are no guards.
inline std::vector<std::string> faultLines(const std::string& logged)
{
    static const std::regex guard(
        R"(^Vela: (?!stats: |login: zone )(?:[A-Z]\w*::)*(?:[a-z_]\w*|operator\(\)|~[A-Z]\w*): )");
    static const std::regex fault(
        R"(not built|is registered|no such|\bparse\b|\bfail|cannot|can not|could not|)"
        R"(unknown|missing|error|invalid|wrong|refus|made no|is no |not found|not exist|)"
        R"(not shown|no view shows|no armature|no sprite frame|skipped|dropped|left out|not supported|lacks)",
        std::regex::icase);
    std::vector<std::string> faults;
    std::istringstream lines(logged);
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, guard) || std::regex_search(line, fault)) {
            faults.push_back(line);
        }
    }
    return faults;
}

}  // namespace vela::test
