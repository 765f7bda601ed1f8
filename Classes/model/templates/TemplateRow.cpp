#include "model/templates/TemplateRow.h"

#include "platform/VLCommon.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cctype>
#include <utility>

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using vela::VLLog;

TemplateRow::TemplateRow(std::string context, const rapidjson::Value& value)
    : context_(std::move(context)), value_(value), good_(value.IsObject())
{
    if (!good_) {
        VLLog("%s skipped: not an object", context_.c_str());
    }
}

TemplateRow::TemplateRow(const char* table, rapidjson::SizeType index, const rapidjson::Value& value,
                         TableColumns& columns)
    : table_(table), index_(index), value_(value), good_(value.IsObject())
{
    if (!good_) {
        VLLog("%s skipped: not an object", context().c_str());
        return;
    }
    columns_ = &columns;
    columns.startRow(value);
}

const std::string& TemplateRow::context() const
{
    if (table_ != nullptr) {
        context_ = std::string(table_) + " row " + std::to_string(index_);
        table_ = nullptr;
    }
    return context_;
}

const rapidjson::Value* TemplateRow::column(const char* key) const
{
    if (!value_.IsObject()) {
        return nullptr;
    }
    const rapidjson::Value* value = nullptr;
    if (columns_ != nullptr) {
        value = columns_->find(key);
    } else {
        auto it = value_.FindMember(key);
        value = it == value_.MemberEnd() ? nullptr : &it->value;
    }
    return value == nullptr || value->IsNull() ? nullptr : value;
}

void TemplateRow::fill(Message& record, const char* field, const char* key, Absence absence)
{
    const FieldDescriptor* descriptor = record.GetDescriptor()->FindFieldByName(field);
    // A field name missing from the schema is a fault of the reader's own table.
    VL_RETURN_IF(descriptor == nullptr || descriptor->is_repeated(), , "%s has no singular field %s",
                 record.GetTypeName().c_str(), field);
    fill(record, *record.GetReflection(), *descriptor, key, absence);
}

void TemplateRow::fillColumns(Message& record, const ColumnPlan& plan)
{
    // Looked up once: each lookup of a record's reflection costs a call_once.
    const Reflection& reflection = *record.GetReflection();
    const std::vector<FieldColumn>& columns = plan.columns();
    // The rows of a walked table have the plan's columns found for them.
    const std::vector<rapidjson::SizeType>* places = columns_ != nullptr ? &columns_->places(plan) : nullptr;
    for (size_t i = 0; i < columns.size() && good_; ++i) {
        const FieldColumn& entry = columns[i];
        const rapidjson::Value* value = nullptr;
        if (places == nullptr) {
            value = column(entry.key.c_str());
        } else if ((*places)[i] != TableColumns::kMissing) {
            value = &value_.MemberBegin()[(*places)[i]].value;
        }
        fill(record, reflection, *entry.field, entry.key.c_str(), entry.required ? REQUIRED : READS_ZERO, value);
    }
}

void TemplateRow::fill(Message& record, const Reflection& reflection, const FieldDescriptor& field,
                       const char* key, Absence absence)
{
    if (good_) {
        fill(record, reflection, field, key, absence, column(key));
    }
}

void TemplateRow::fill(Message& record, const Reflection& reflection, const FieldDescriptor& field,
                       const char* key, Absence absence, const rapidjson::Value* value)
{
    if (value != nullptr && value->IsNull()) {
        value = nullptr;
    }
    if (value == nullptr && absence == REQUIRED) {
        fail(key, "is missing");
        return;
    }
    if (!set(record, reflection, field, value)) {
        fail(key, field.cpp_type() == FieldDescriptor::CPPTYPE_ENUM ? "is no declared number"
                                                                     : "has the wrong type");
    }
}

void TemplateRow::fillByFieldNames(Message& record)
{
    const auto* descriptor = record.GetDescriptor();
    const Reflection& reflection = *record.GetReflection();
    std::string key;
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        if (field->is_repeated()) {
            continue;
        }
        capitaliseInto(*field, key);
        fill(record, reflection, *field, key.c_str(), field->is_required() ? REQUIRED : READS_ZERO);
    }
}

int32_t TemplateRow::integer(const char* key)
{
    const rapidjson::Value* value = column(key);
    if (value == nullptr || !good_) {
        return 0;
    }
    if (!value->IsInt()) {
        fail(key, "has the wrong type");
        return 0;
    }
    return value->GetInt();
}

std::string TemplateRow::text(const char* key)
{
    const rapidjson::Value* value = column(key);
    if (value == nullptr || !good_) {
        return "";
    }
    if (!value->IsString()) {
        fail(key, "has the wrong type");
        return "";
    }
    return std::string(value->GetString(), value->GetStringLength());
}

const rapidjson::Value* TemplateRow::list(const char* key)
{
    const rapidjson::Value* list = column(key);
    if (list == nullptr || !good_) {
        return nullptr;
    }
    if (!list->IsArray()) {
        fail(key, "is no array");
        return nullptr;
    }
    return list;
}

void TemplateRow::forEachElement(const char* key,
                                 const std::function<void(const rapidjson::Value&, unsigned)>& each)
{
    if (const rapidjson::Value* elements = list(key)) {
        for (rapidjson::SizeType i = 0; i < elements->Size(); ++i) {
            each((*elements)[i], i);
        }
    }
}

void TemplateRow::forEachPair(const char* key, const std::function<void(int32_t, int32_t)>& each)
{
    const rapidjson::Value* elements = list(key);
    for (rapidjson::SizeType i = 0; elements != nullptr && i < elements->Size(); ++i) {
        const rapidjson::Value& element = (*elements)[i];
        if (!element.IsArray()) {
            continue;
        }
        if (element.Size() < 2 || !element[0].IsInt() || !element[1].IsInt()) {
            dropElement(key, i, "does not start with two integers");
            continue;
        }
        each(element[0].GetInt(), element[1].GetInt());
    }
}

void TemplateRow::fail(const char* key, const char* fault)
{
    if (good_) {
        VLLog("%s skipped: \"%s\" %s", context().c_str(), key, fault);
    }
    good_ = false;
}

void TemplateRow::dropElement(const char* key, unsigned index, const char* fault) const
{
    VLLog("%s: element %u of \"%s\" left out: %s", context().c_str(), index, key, fault);
}

bool TemplateRow::set(Message& record, const Reflection& reflection, const FieldDescriptor& field,
                      const rapidjson::Value* value)
{
    switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
        if (value != nullptr && !value->IsInt()) {
            return false;
        }
        reflection.SetInt32(&record, &field, value ? value->GetInt() : 0);
        return true;
    case FieldDescriptor::CPPTYPE_FLOAT:
        if (value != nullptr && !value->IsNumber()) {
            return false;
        }
        reflection.SetFloat(&record, &field, value ? static_cast<float>(value->GetDouble()) : 0.0f);
        return true;
    case FieldDescriptor::CPPTYPE_STRING:
        if (value != nullptr && !value->IsString()) {
            return false;
        }
        reflection.SetString(&record, &field,
                             value ? std::string(value->GetString(), value->GetStringLength()) : std::string());
        return true;
    case FieldDescriptor::CPPTYPE_ENUM: {
        if (value != nullptr && !value->IsInt()) {
            return false;
        }
        const auto* number = field.enum_type()->FindValueByNumber(value ? value->GetInt() : 0);
        if (number == nullptr) {
            return false;
        }
        reflection.SetEnum(&record, &field, number);
        return true;
    }
    default:
        return false;
    }
}

std::string capitalisedKey(const FieldDescriptor& field)
{
    std::string key;
    capitaliseInto(field, key);
    return key;
}

void capitaliseInto(const FieldDescriptor& field, std::string& key)
{
    key = field.name();
    key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
}

bool forEachTemplateRow(const rapidjson::Value& document, const char* table,
                        const std::function<void(TemplateRow&)>& each)
{
    VL_RETURN_FALSE_IF(!document.IsObject(), "%s is no JSON object", table);
    auto items = document.FindMember("Items");
    VL_RETURN_FALSE_IF(items == document.MemberEnd() || !items->value.IsArray(),
                       "%s has no \"Items\" array", table);
    TableColumns columns;
    for (rapidjson::SizeType i = 0; i < items->value.Size(); ++i) {
        TemplateRow row(table, i, items->value[i], columns);
        if (row.good()) {
            each(row);
        }
    }
    return true;
}
