#include "model/templates/ColumnPlan.h"

#include <atomic>
#include <utility>

namespace {

uint64_t nextPlanId()
{
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace

ColumnPlan::ColumnPlan(std::vector<FieldColumn> columns) : fieldColumns(std::move(columns)), planId(nextPlanId()) {}
