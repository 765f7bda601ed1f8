#pragma once

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace vela::test {

// The lines of a client's log that tell of a fault: every guard that refused
// its input or state ("Vela: <function>: ..." as the guard macros write it, a
// lambda's "operator()" or a "Class::function" prefix among them: a missing
// table, a factory that made no item, a fit into no room), and every other
// line that tells of an error (a GL one too), a failure, a file, key,
// picture, armature or sprite frame not found, or a screen not built.
inline std::vector<std::string> faultLines(const std::string& logged)
{
    static const std::regex fault(R"(^Vela: [A-Za-z_~][\w:~()]*: |not built|is registered|no such|parse|fail|)"
                                  R"(cannot|can not|could not|unknown|missing|error|invalid|wrong|refus|made no|)"
                                  R"(is no |not found|not exist|not shown|no view shows|no armature|no sprite frame)",
                                  std::regex::icase);
    std::vector<std::string> faults;
    std::istringstream lines(logged);
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, fault)) {
            faults.push_back(line);
        }
    }
    return faults;
}

}  // namespace vela::test
