#include "model/templates/TemplateRow.h"

#include "platform/VLCommon.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cctype>
#include <utility>

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using vela::VLLog;

TemplateRow::TemplateRow(std::string context, const rapidjson::Value& value)
    : context_(std::move(context)), value_(value), good_(value.IsObject())
{
    if (!good_) {
        VLLog("%s skipped: not an object", context_.c_str());
    }
}

const rapidjson::Value* TemplateRow::column(const char* key) const
{
    if (!value_.IsObject()) {
        return nullptr;
    }
    auto it = value_.FindMember(key);
    if (it == value_.MemberEnd() || it->value.IsNull()) {
        return nullptr;
    }
    return &it->value;
}

void TemplateRow::fill(Message& record, const char* field, const char* key, Absence absence)
{
    const FieldDescriptor* descriptor = record.GetDescriptor()->FindFieldByName(field);
    // A field name missing from the schema is a fault of the reader's own table.
    VL_RETURN_IF(descriptor == nullptr || descriptor->is_repeated(), , "%s has no singular field %s",
                 record.GetTypeName().c_str(), field);
    if (!good_) {
        return;
    }
    const rapidjson::Value* value = column(key);
    if (value == nullptr && absence == REQUIRED) {
        fail(key, "is missing");
        return;
    }
    if (!set(record, *descriptor, value)) {
        fail(key, descriptor->cpp_type() == FieldDescriptor::CPPTYPE_ENUM
                      ? "is no declared number"
                      : "has the wrong type");
    }
}

void TemplateRow::fillByFieldNames(Message& record)
{
    const auto* descriptor = record.GetDescriptor();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        if (field->is_repeated()) {
            continue;
        }
        fill(record, field->name().c_str(), capitalisedKey(*field).c_str(),
             field->is_required() ? REQUIRED : READS_ZERO);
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

void TemplateRow::forEachElement(const char* key,
                                 const std::function<void(const rapidjson::Value&, unsigned)>& each)
{
    const rapidjson::Value* list = column(key);
    if (list == nullptr || !good_) {
        return;
    }
    if (!list->IsArray()) {
        fail(key, "is no array");
        return;
    }
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        each((*list)[i], i);
    }
}

void TemplateRow::forEachPair(const char* key, const std::function<void(int32_t, int32_t)>& each)
{
    forEachElement(key, [&](const rapidjson::Value& element, unsigned index) {
        if (!element.IsArray()) {
            return;
        }
        if (element.Size() < 2 || !element[0].IsInt() || !element[1].IsInt()) {
            dropElement(key, index, "does not start with two integers");
            return;
        }
        each(element[0].GetInt(), element[1].GetInt());
    });
}

void TemplateRow::fail(const char* key, const char* fault)
{
    if (good_) {
        VLLog("%s skipped: \"%s\" %s", context_.c_str(), key, fault);
    }
    good_ = false;
}

void TemplateRow::dropElement(const char* key, unsigned index, const char* fault) const
{
    VLLog("%s: element %u of \"%s\" left out: %s", context_.c_str(), index, key, fault);
}

bool TemplateRow::set(Message& record, const FieldDescriptor& field, const rapidjson::Value* value)
{
    const auto* reflection = record.GetReflection();
    switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
        if (value != nullptr && !value->IsInt()) {
            return false;
        }
        reflection->SetInt32(&record, &field, value ? value->GetInt() : 0);
        return true;
    case FieldDescriptor::CPPTYPE_FLOAT:
        if (value != nullptr && !value->IsNumber()) {
            return false;
        }
        reflection->SetFloat(&record, &field, value ? static_cast<float>(value->GetDouble()) : 0.0f);
        return true;
    case FieldDescriptor::CPPTYPE_STRING:
        if (value != nullptr && !value->IsString()) {
            return false;
        }
        reflection->SetString(&record, &field,
                              value ? std::string(value->GetString(), value->GetStringLength())
                                    : std::string());
        return true;
    case FieldDescriptor::CPPTYPE_ENUM: {
        if (value != nullptr && !value->IsInt()) {
            return false;
        }
        const auto* number = field.enum_type()->FindValueByNumber(value ? value->GetInt() : 0);
        if (number == nullptr) {
            return false;
        }
        reflection->SetEnum(&record, &field, number);
        return true;
    }
    default:
        return false;
    }
}

std::string capitalisedKey(const FieldDescriptor& field)
{
    std::string key = field.name();
    key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    return key;
}

bool forEachTemplateRow(const rapidjson::Value& document, const char* table,
                        const std::function<void(TemplateRow&)>& each)
{
    VL_RETURN_FALSE_IF(!document.IsObject(), "%s is no JSON object", table);
    auto items = document.FindMember("Items");
    VL_RETURN_FALSE_IF(items == document.MemberEnd() || !items->value.IsArray(),
                       "%s has no \"Items\" array", table);
    for (rapidjson::SizeType i = 0; i < items->value.Size(); ++i) {
        TemplateRow row(std::string(table) + " row " + std::to_string(i), items->value[i]);
        if (row.good()) {
            each(row);
        }
    }
    return true;
}
