/*
 * Looks up the descriptor facts of a plan's columns once and numbers the plan. Each column's field
 * must be non-null, since it is dereferenced here.
 */
#include "model/templates/ColumnPlan.h"

#include <atomic>
#include <utility>

namespace {

std::vector<FieldFacts> factsOf(const std::vector<FieldColumn>& columns)
{
    std::vector<FieldFacts> facts;
    facts.reserve(columns.size());
    for (const FieldColumn& column : columns) {
        facts.emplace_back(*column.field);
    }
    return facts;
}

uint64_t nextPlanId()
{
    // Counts up before returning, so the first plan gets 1 and 0 can stand for no plan; atomic, so
    // plans made on different threads still differ.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace

FieldFacts::FieldFacts(const google::protobuf::FieldDescriptor& field)
    : number(field.number()),
      type(field.type()),
      cppType(field.cpp_type()),
      enumType(cppType == google::protobuf::FieldDescriptor::CPPTYPE_ENUM ? field.enum_type() : nullptr),
      emptyDefault(cppType == google::protobuf::FieldDescriptor::CPPTYPE_STRING && field.default_value_string().empty())
{}

// factsOf reads the member, as the parameter has been moved from; this needs fieldColumns declared
// before fieldFacts.
ColumnPlan::ColumnPlan(std::vector<FieldColumn> columns)
    : fieldColumns(std::move(columns)), fieldFacts(factsOf(fieldColumns)), planId(nextPlanId())
{}
