#include "model/templates/NamedColumns.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <deque>
#include <string>
#include <vector>

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;

namespace {

// A renamed column as the plans keep it: a copy, since the caller's texts
// need not outlive the call.
struct KeptRename {
    std::string field;
    std::string key;
    bool filled;
};

// The columns that fill the fields of one record type, given one list of
// renamed columns.
struct Plan {
    Plan(const Descriptor& record, std::initializer_list<RenamedColumn> renames);

    const Descriptor* type;
    std::vector<KeptRename> renamed;
    ColumnPlan columns;
};

// The renamed key of `field`, or its name with the first letter in upper
// case; false when no column fills the field.
bool columnKey(const FieldDescriptor& field, std::initializer_list<RenamedColumn> renamed, std::string& key)
{
    for (const RenamedColumn& column : renamed) {
        if (field.name() == column.field) {
            if (column.key == nullptr) {
                return false;
            }
            key = column.key;
            return true;
        }
    }
    key = capitalisedKey(field);
    return true;
}

bool sameRenames(const std::vector<KeptRename>& kept, std::initializer_list<RenamedColumn> renamed)
{
    if (kept.size() != renamed.size()) {
        return false;
    }
    auto column = renamed.begin();
    for (const KeptRename& rename : kept) {
        if (rename.field != column->field || rename.filled != (column->key != nullptr) ||
            (rename.filled && rename.key != column->key)) {
            return false;
        }
        ++column;
    }
    return true;
}

std::vector<KeptRename> keep(std::initializer_list<RenamedColumn> renamed)
{
    std::vector<KeptRename> kept;
    for (const RenamedColumn& column : renamed) {
        kept.push_back({column.field, column.key ? column.key : "", column.key != nullptr});
    }
    return kept;
}

std::vector<FieldColumn> namedColumns(const Descriptor& type, std::initializer_list<RenamedColumn> renamed)
{
    std::vector<FieldColumn> columns;
    std::string key;
    for (int i = 0; i < type.field_count(); ++i) {
        const FieldDescriptor* field = type.field(i);
        if (!field->is_repeated() && field->cpp_type() != FieldDescriptor::CPPTYPE_BOOL &&
            columnKey(*field, renamed, key)) {
            columns.push_back({field, key, false});
        }
    }
    return columns;
}

Plan::Plan(const Descriptor& record, std::initializer_list<RenamedColumn> renames)
    : type(&record), renamed(keep(renames)), columns(namedColumns(record, renames))
{}

// Every row of a table asks for the same plan, so each is made once per
// thread; the record types are the generated ones, which live as long as
// the program.
const ColumnPlan& planOf(const Descriptor& type, std::initializer_list<RenamedColumn> renamed)
{
    thread_local std::deque<Plan> plans;
    for (const Plan& plan : plans) {
        if (plan.type == &type && sameRenames(plan.renamed, renamed)) {
            return plan.columns;
        }
    }
    return plans.emplace_back(type, renamed).columns;
}

}  // namespace

void fillNamedColumns(TemplateRow& row, google::protobuf::Message& record, std::initializer_list<RenamedColumn> renamed)
{
    row.fillColumns(record, planOf(*record.GetDescriptor(), renamed));
}
