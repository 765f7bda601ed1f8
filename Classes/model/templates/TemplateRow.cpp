#include "model/templates/TemplateRow.h"

#include "platform/VLCommon.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message.h>
#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using vela::VLLog;

namespace {

// A cell checked against its field: the value the field is to hold.
struct Cell {
    const FieldDescriptor* field = nullptr;
    int32_t integer = 0;
    float real = 0.0f;
    const char* text = "";
    rapidjson::SizeType length = 0;
};

// Reads `value` (null: the column is absent, which reads 0 or "") as
// `field` takes it: int32 and enum columns must hold an int32 (an enum
// number must be declared), float columns any number, string columns a
// string. False when the column holds something else.
bool readCell(const FieldDescriptor& field, const rapidjson::Value* value, Cell& cell)
{
    cell.field = &field;
    switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
    case FieldDescriptor::CPPTYPE_ENUM:
        if (value != nullptr && !value->IsInt()) {
            return false;
        }
        cell.integer = value ? value->GetInt() : 0;
        return field.cpp_type() != FieldDescriptor::CPPTYPE_ENUM ||
               field.enum_type()->FindValueByNumber(cell.integer) != nullptr;
    case FieldDescriptor::CPPTYPE_FLOAT:
        if (value != nullptr && !value->IsNumber()) {
            return false;
        }
        cell.real = value ? static_cast<float>(value->GetDouble()) : 0.0f;
        return true;
    case FieldDescriptor::CPPTYPE_STRING:
        if (value != nullptr && !value->IsString()) {
            return false;
        }
        if (value != nullptr) {
            cell.text = value->GetString();
            cell.length = value->GetStringLength();
        }
        return true;
    default:
        return false;
    }
}

// Reads column `key` of `row` for `field` into `cells`, or marks the row
// bad. `value` is the column's, null when the row lacks it.
void takeCell(TemplateRow& row, const FieldDescriptor& field, const char* key, TemplateRow::Absence absence,
              const rapidjson::Value* value, std::vector<Cell>& cells)
{
    Cell cell;
    if (value == nullptr && absence == TemplateRow::REQUIRED) {
        row.fail(key, "is missing");
    } else if (!readCell(field, value, cell)) {
        row.fail(key,
                 field.cpp_type() == FieldDescriptor::CPPTYPE_ENUM ? "is no declared number" : "has the wrong type");
    } else {
        cells.push_back(cell);
    }
}

// Writes the cell at `at` in the wire form of its field, and returns the
// end of what it wrote: at most 15 bytes and the text.
uint8_t* writeCell(uint8_t* at, const Cell& cell)
{
    using google::protobuf::internal::WireFormatLite;
    const int number = cell.field->number();
    switch (cell.field->type()) {
    case FieldDescriptor::TYPE_INT32:
        return WireFormatLite::WriteInt32ToArray(number, cell.integer, at);
    case FieldDescriptor::TYPE_SINT32:
        return WireFormatLite::WriteSInt32ToArray(number, cell.integer, at);
    case FieldDescriptor::TYPE_SFIXED32:
        return WireFormatLite::WriteSFixed32ToArray(number, cell.integer, at);
    case FieldDescriptor::TYPE_ENUM:
        return WireFormatLite::WriteEnumToArray(number, cell.integer, at);
    case FieldDescriptor::TYPE_FLOAT:
        return WireFormatLite::WriteFloatToArray(number, cell.real, at);
    default:
        at = WireFormatLite::WriteTagToArray(number, WireFormatLite::WIRETYPE_LENGTH_DELIMITED, at);
        at = google::protobuf::io::CodedOutputStream::WriteVarint32ToArray(cell.length, at);
        return std::copy(cell.text, cell.text + cell.length, at);
    }
}

// Sets the cells' fields of `record`, in order. They go in the record's
// wire form through its own parser, which sets them as reflection would
// field by field at a fraction of the cost.
void setCells(Message& record, const std::vector<Cell>& cells)
{
    if (cells.empty()) {
        return;
    }
    // Kept from call to call for its room.
    thread_local std::vector<uint8_t> wire;
    size_t room = 0;
    for (const Cell& cell : cells) {
        room += 15 + cell.length;
    }
    if (wire.size() < room) {
        wire.resize(room);
    }
    uint8_t* end = wire.data();
    for (const Cell& cell : cells) {
        end = writeCell(end, cell);
    }
    google::protobuf::io::CodedInputStream input(wire.data(), static_cast<int>(end - wire.data()));
    record.MergePartialFromCodedStream(&input);
}

// The cells of one call, kept from call to call for their room; no call
// that uses them calls out before it has set them.
std::vector<Cell>& emptyCells()
{
    thread_local std::vector<Cell> cells;
    cells.clear();
    return cells;
}

}  // namespace

TemplateRow::TemplateRow(std::string context, const rapidjson::Value& value)
    : contextText(std::move(context)), object(value), intact(value.IsObject())
{
    if (!intact) {
        VLLog("%s skipped: not an object", contextText.c_str());
    }
}

TemplateRow::TemplateRow(const char* table, rapidjson::SizeType index, const rapidjson::Value& value,
                         TableColumns& columns)
    : tableName(table), rowIndex(index), object(value), intact(value.IsObject())
{
    if (!intact) {
        VLLog("%s skipped: not an object", context().c_str());
        return;
    }
    tableColumns = &columns;
    columns.startRow(value);
}

const std::string& TemplateRow::context() const
{
    if (tableName != nullptr) {
        contextText = std::string(tableName) + " row " + std::to_string(rowIndex);
        tableName = nullptr;
    }
    return contextText;
}

const rapidjson::Value* TemplateRow::column(const char* key) const
{
    if (!object.IsObject()) {
        return nullptr;
    }
    const rapidjson::Value* value = nullptr;
    if (tableColumns != nullptr) {
        value = tableColumns->find(key);
    } else {
        auto it = object.FindMember(key);
        value = it == object.MemberEnd() ? nullptr : &it->value;
    }
    return value == nullptr || value->IsNull() ? nullptr : value;
}

void TemplateRow::fill(Message& record, const char* field, const char* key, Absence absence)
{
    const FieldDescriptor* descriptor = record.GetDescriptor()->FindFieldByName(field);
    // A field name missing from the schema is a fault of the reader's own table.
    VL_RETURN_IF(descriptor == nullptr || descriptor->is_repeated(), , "%s has no singular field %s",
                 record.GetTypeName().c_str(), field);
    if (intact) {
        std::vector<Cell>& cells = emptyCells();
        takeCell(*this, *descriptor, key, absence, column(key), cells);
        setCells(record, cells);
    }
}

void TemplateRow::fillColumns(Message& record, const ColumnPlan& plan)
{
    std::vector<Cell>& cells = emptyCells();
    const std::vector<FieldColumn>& columns = plan.columns();
    // The rows of a walked table have the plan's columns found for them.
    const std::vector<rapidjson::SizeType>* places = tableColumns != nullptr ? &tableColumns->places(plan) : nullptr;
    for (size_t i = 0; i < columns.size() && intact; ++i) {
        const FieldColumn& entry = columns[i];
        const rapidjson::Value* value = nullptr;
        if (places == nullptr) {
            value = column(entry.key.c_str());
        } else if ((*places)[i] != TableColumns::kMissing && !object.MemberBegin()[(*places)[i]].value.IsNull()) {
            value = &object.MemberBegin()[(*places)[i]].value;
        }
        takeCell(*this, *entry.field, entry.key.c_str(), entry.required ? REQUIRED : READS_ZERO, value, cells);
    }
    // What came before a fault is set too, as cell by cell it would be.
    setCells(record, cells);
}

void TemplateRow::fillByFieldNames(Message& record)
{
    std::vector<Cell>& cells = emptyCells();
    const auto* descriptor = record.GetDescriptor();
    std::string key;
    for (int i = 0; i < descriptor->field_count() && intact; ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        if (field->is_repeated()) {
            continue;
        }
        capitaliseInto(*field, key);
        takeCell(*this, *field, key.c_str(), field->is_required() ? REQUIRED : READS_ZERO, column(key.c_str()), cells);
    }
    setCells(record, cells);
}

int32_t TemplateRow::integer(const char* key)
{
    const rapidjson::Value* value = column(key);
    if (value == nullptr || !intact) {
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
    if (value == nullptr || !intact) {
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
    if (list == nullptr || !intact) {
        return nullptr;
    }
    if (!list->IsArray()) {
        fail(key, "is no array");
        return nullptr;
    }
    return list;
}

void TemplateRow::forEachElement(const char* key, const std::function<void(const rapidjson::Value&, unsigned)>& each)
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
    if (intact) {
        VLLog("%s skipped: \"%s\" %s", context().c_str(), key, fault);
    }
    intact = false;
}

void TemplateRow::dropElement(const char* key, unsigned index, const char* fault) const
{
    VLLog("%s: element %u of \"%s\" left out: %s", context().c_str(), index, key, fault);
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
    VL_RETURN_FALSE_IF(items == document.MemberEnd() || !items->value.IsArray(), "%s has no \"Items\" array", table);
    TableColumns columns;
    for (rapidjson::SizeType i = 0; i < items->value.Size(); ++i) {
        TemplateRow row(table, i, items->value[i], columns);
        if (row.good()) {
            each(row);
        }
    }
    return true;
}
