#include "ProcessReset.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vela::test {

namespace {

std::vector<std::pair<ResetLayer, void (*)()>>& steps()
{
    static std::vector<std::pair<ResetLayer, void (*)()>> registered;
    return registered;
}

}  // namespace

ResetStep::ResetStep(ResetLayer layer, void (*reset)())
{
    steps().emplace_back(layer, reset);
}

void resetProcess()
{
    // Registration runs in static initialisation, whose order between files is unknown.
    std::stable_sort(steps().begin(), steps().end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& step : steps()) {
        step.second();
    }
}

}  // namespace vela::test
