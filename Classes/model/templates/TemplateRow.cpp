#include "model/templates/TemplateRow.h"

#include "model/templates/TableText.h"
#include "platform/VLCommon.h"
#include "support/VLJsonText.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message.h>
#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using vela::VLLog;

namespace {

// The cells of one record, checked against their fields and written one by
// one in the record's wire form, then set through the record's own parser,
// which sets them as reflection would field by field at a fraction of the
// cost. The bytes are kept from call to call for their room; no call that
// uses them calls out before it has set them. An empty text goes into a
// fresh record on an arena (a large table's) as no cell: it reads "" unset,
// where set it would cost an arena string and its clean-up entry.
class WireCells {
public:
    explicit WireCells(const Message& record)
        : bytes(keptBytes()), fresh(record.ByteSizeLong() == 0), emptyTextsUnset(fresh && record.GetArena() != nullptr)
    {}

    // Takes column `key` of `row` for `field`, or marks the row bad: `value`
    // is the column's, null when the row lacks it, which reads 0 or "" but
    // for a REQUIRED column. False when the row is bad.
    bool take(TemplateRow& row, const FieldFacts& field, const char* key, TemplateRow::Absence absence,
              const rapidjson::Value* value)
    {
        if (value == nullptr && absence == TemplateRow::REQUIRED) {
            row.fail(key, "is missing");
        } else if (!write(field, value)) {
            row.fail(key,
                     field.cppType == FieldDescriptor::CPPTYPE_ENUM ? "is no declared number" : "has the wrong type");
        }
        return row.good();
    }

    // Sets the fields of the cells taken, in order.
    void setInto(Message& record) const
    {
        if (used == 0) {
            return;
        }
        // A record with nothing set yet, as each row's fresh one is, parses
        // straight from the bytes, which costs less than a merge through a stream.
        if (fresh) {
            record.ParsePartialFromArray(bytes.data(), static_cast<int>(used));
            return;
        }
        google::protobuf::io::CodedInputStream input(bytes.data(), static_cast<int>(used));
        record.MergePartialFromCodedStream(&input);
    }

private:
    static std::vector<uint8_t>& keptBytes()
    {
        thread_local std::vector<uint8_t> kept;
        return kept;
    }

    // Writes `value` (null: absent) as `field` takes it: int32 and enum
    // columns must hold an int32 (an enum number must be declared), float
    // columns any number, string columns a string. False, with nothing
    // written, when the column holds something else.
    bool write(const FieldFacts& field, const rapidjson::Value* value)
    {
        using google::protobuf::internal::WireFormatLite;
        switch (field.cppType) {
        case FieldDescriptor::CPPTYPE_INT32:
        case FieldDescriptor::CPPTYPE_ENUM: {
            if (value != nullptr && !value->IsInt()) {
                return false;
            }
            const int32_t integer = value ? value->GetInt() : 0;
            if (field.enumType != nullptr && field.enumType->FindValueByNumber(integer) == nullptr) {
                return false;
            }
            uint8_t* at = room(0);
            switch (field.type) {
            case FieldDescriptor::TYPE_SINT32:
                at = WireFormatLite::WriteSInt32ToArray(field.number, integer, at);
                break;
            case FieldDescriptor::TYPE_SFIXED32:
                at = WireFormatLite::WriteSFixed32ToArray(field.number, integer, at);
                break;
            default:  // int32 and enum numbers share their wire form
                at = WireFormatLite::WriteInt32ToArray(field.number, integer, at);
                break;
            }
            return wrote(at);
        }
        case FieldDescriptor::CPPTYPE_FLOAT:
            if (value != nullptr && !value->IsNumber()) {
                return false;
            }
            return wrote(WireFormatLite::WriteFloatToArray(
                field.number, value ? static_cast<float>(value->GetDouble()) : 0.0f, room(0)));
        case FieldDescriptor::CPPTYPE_STRING: {
            if (value != nullptr && !value->IsString()) {
                return false;
            }
            const char* text = value ? value->GetString() : "";
            const rapidjson::SizeType length = value ? value->GetStringLength() : 0;
            if (length == 0 && emptyTextsUnset && field.emptyDefault) {
                return true;
            }
            uint8_t* at =
                WireFormatLite::WriteTagToArray(field.number, WireFormatLite::WIRETYPE_LENGTH_DELIMITED, room(length));
            at = google::protobuf::io::CodedOutputStream::WriteVarint32ToArray(length, at);
            std::memcpy(at, text, length);
            return wrote(at + length);
        }
        default:
            return false;
        }
    }

    // Where the next cell goes, with room for its tag, its length or number
    // (at most 15 bytes in all) and `textLength` bytes more.
    uint8_t* room(size_t textLength)
    {
        const size_t needed = used + 15 + textLength;
        if (bytes.size() < needed) {
            bytes.resize(std::max(needed, 2 * bytes.size()));
        }
        return bytes.data() + used;
    }

    bool wrote(const uint8_t* end)
    {
        used = static_cast<size_t>(end - bytes.data());
        return true;
    }

    std::vector<uint8_t>& bytes;
    size_t used = 0;
    const bool fresh;  // nothing set in the record yet
    const bool emptyTextsUnset;
};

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
        WireCells cells(record);
        cells.take(*this, FieldFacts(*descriptor), key, absence, column(key));
        cells.setInto(record);
    }
}

void TemplateRow::fillColumns(Message& record, const ColumnPlan& plan)
{
    WireCells cells(record);
    const std::vector<FieldColumn>& columns = plan.columns();
    const std::vector<FieldFacts>& facts = plan.facts();
    // The rows of a walked table have the plan's columns found for them.
    const std::vector<rapidjson::SizeType>* places = tableColumns != nullptr ? &tableColumns->places(plan) : nullptr;
    const auto members = object.MemberBegin();
    for (size_t i = 0; i < columns.size() && intact; ++i) {
        const FieldColumn& entry = columns[i];
        const rapidjson::Value* value = nullptr;
        if (places == nullptr) {
            value = column(entry.key.c_str());
        } else if ((*places)[i] != TableColumns::kMissing && !members[(*places)[i]].value.IsNull()) {
            value = &members[(*places)[i]].value;
        }
        cells.take(*this, facts[i], entry.key.c_str(), entry.required ? REQUIRED : READS_ZERO, value);
    }
    // What came before a fault is set too, as cell by cell it would be.
    cells.setInto(record);
}

void TemplateRow::fillByFieldNames(Message& record)
{
    WireCells cells(record);
    const auto* descriptor = record.GetDescriptor();
    std::string key;
    for (int i = 0; i < descriptor->field_count() && intact; ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        if (field->is_repeated()) {
            continue;
        }
        capitaliseInto(*field, key);
        cells.take(*this, FieldFacts(*field), key.c_str(), field->is_required() ? REQUIRED : READS_ZERO,
                   column(key.c_str()));
    }
    cells.setInto(record);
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

namespace {

// Calls `each` with element `index` of a table's "Items" array as a row,
// unless it is no object.
void visitRow(const char* table, rapidjson::SizeType index, const rapidjson::Value& element, TableColumns& columns,
              const std::function<void(TemplateRow&)>& each)
{
    TemplateRow row(table, index, element, columns);
    if (row.good()) {
        each(row);
    }
}

// Passes over white space as the parser does.
char* skipSpace(char* at)
{
    while (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t') {
        ++at;
    }
    return at;
}

// Whether `token` comes next after white space; `at` then moves past it.
bool skipToken(char*& at, const char* token)
{
    at = skipSpace(at);
    const size_t length = std::strlen(token);
    if (std::strncmp(at, token, length) != 0) {
        return false;
    }
    at += length;
    return true;
}

// The document of one row at a time, emptied before it takes the next. It
// keeps its values and its parse stack in room of its own: a row parses
// with no allocation, unless it is larger than that room.
class RowDocument {
public:
    vela::json::PooledDocument& next()
    {
        values.Clear();
        stack.Clear();
        return document;
    }

private:
    // The stack's first room holds the cells of a row of a hundred columns.
    alignas(8) char valueRoom[16 * 1024];
    alignas(8) char stackRoom[8 * 1024];
    rapidjson::MemoryPoolAllocator<> values{valueRoom, sizeof valueRoom};
    rapidjson::MemoryPoolAllocator<> stack{stackRoom, sizeof stackRoom};
    vela::json::PooledDocument document{&values, 4096, &stack};
};

}  // namespace

bool forEachTemplateRow(const rapidjson::Value& document, const char* table,
                        const std::function<void(TemplateRow&)>& each)
{
    VL_RETURN_FALSE_IF(!document.IsObject(), "%s is no JSON object", table);
    auto items = document.FindMember("Items");
    VL_RETURN_FALSE_IF(items == document.MemberEnd() || !items->value.IsArray(), "%s has no \"Items\" array", table);
    TableColumns columns;
    for (rapidjson::SizeType i = 0; i < items->value.Size(); ++i) {
        visitRow(table, i, items->value[i], columns, each);
    }
    return true;
}

bool streamTemplateRows(TableText& text, const char* table, const std::function<void(TemplateRow&)>& each)
{
    char* at = text.start();
    if (!skipToken(at, "{") || !skipToken(at, "\"Items\"") || !skipToken(at, ":") || !skipToken(at, "[")) {
        return false;
    }
    const auto document = std::make_unique<RowDocument>();
    TableColumns columns;
    rapidjson::Reader reader;
    at = skipSpace(text.ahead(at));
    for (rapidjson::SizeType i = 0; *at != ']'; ++i) {
        if (i > 0 && !skipToken(at, ",")) {
            return false;
        }
        at = text.ahead(skipSpace(at));
        vela::json::PooledDocument& row = document->next();
        // Inside the table's object and its array.
        if (vela::json::parseValueInsitu(reader, row, at, 2).IsError()) {
            return false;
        }
        visitRow(table, i, row, columns, each);
        at = skipSpace(text.ahead(at));
    }
    ++at;
    return skipToken(at, "}") && text.atEnd(skipSpace(text.ahead(at)));
}

rapidjson::SizeType templateRowCount(const rapidjson::Value& document)
{
    if (!document.IsObject()) {
        return 0;
    }
    auto items = document.FindMember("Items");
    return items != document.MemberEnd() && items->value.IsArray() ? items->value.Size() : 0;
}
