#include "model/templates/NamedColumns.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <string>

using google::protobuf::FieldDescriptor;

namespace {

// The renamed key of `field`, or its name with the first letter in upper
// case; false when no column fills the field.
bool columnKey(const FieldDescriptor& field, std::initializer_list<RenamedColumn> renamed,
               std::string& key)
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

}  // namespace

void fillNamedColumns(TemplateRow& row, google::protobuf::Message& record,
                      std::initializer_list<RenamedColumn> renamed)
{
    const auto* descriptor = record.GetDescriptor();
    std::string key;
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        if (field->is_repeated() || field->cpp_type() == FieldDescriptor::CPPTYPE_BOOL ||
            !columnKey(*field, renamed, key)) {
            continue;
        }
        row.fill(record, field->name().c_str(), key.c_str(), TemplateRow::READS_ZERO);
    }
}
