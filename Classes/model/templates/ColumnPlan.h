#pragma once

#include <google/protobuf/descriptor.h>

#include <cstdint>
#include <string>
#include <vector>

// A singular field of a record and the column that fills it.
struct FieldColumn {
    const google::protobuf::FieldDescriptor* field;
    std::string key;
    bool required;  // an absent column makes the row bad; else the field reads 0 or ""
};

// What reading a cell for a field and writing it into a record take from
// the field's descriptor, looked up once.
struct FieldFacts {
    explicit FieldFacts(const google::protobuf::FieldDescriptor& field);

    int number;
    google::protobuf::FieldDescriptor::Type type;
    google::protobuf::FieldDescriptor::CppType cppType;
    const google::protobuf::EnumDescriptor* enumType;  // null but for enum fields
    bool emptyDefault;                                 // a text field that reads "" while unset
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
    // The facts of each column's field, in the order of columns().
    const std::vector<FieldFacts>& facts() const { return fieldFacts; }
    uint64_t id() const { return planId; }

private:
    const std::vector<FieldColumn> fieldColumns;
    const std::vector<FieldFacts> fieldFacts;
    const uint64_t planId;
};
