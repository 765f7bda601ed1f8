#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace google::protobuf {
class FieldDescriptor;
}  // namespace google::protobuf

// A singular field of a record and the column that fills it.
struct FieldColumn {
    const google::protobuf::FieldDescriptor* field;
    std::string key;
    bool required;  // an absent column makes the row bad; else the field reads 0 or ""
};

// The fields that a reader fills on every row of a table and their columns,
// found once (see TemplateRow::fillColumns). A plan does not change once
// made, and each has an id that no other plan has had, under which
// TableColumns keeps where its columns stand in the rows.
class ColumnPlan {
public:
    explicit ColumnPlan(std::vector<FieldColumn> columns);
    ColumnPlan(const ColumnPlan&) = delete;
    ColumnPlan& operator=(const ColumnPlan&) = delete;

    const std::vector<FieldColumn>& columns() const { return fieldColumns; }
    uint64_t id() const { return planId; }

private:
    const std::vector<FieldColumn> fieldColumns;
    const uint64_t planId;
};
