#pragma once

#include "model/templates/ColumnPlan.h"
#include "model/templates/TableColumns.h"
#include "model/templates/TemplateTable.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

class TableText;

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

// One row of a template table under "dbc/" (an element of its "Items"
// array), or one object nested in such a row. The readers copy columns into
// a schema record through it; the first fault (missing column, wrong type,
// undeclared enum number) marks the row bad and is logged once, so that the
// reader skips the row and keeps the rest of the table.
//
//     forEachTemplateRow(document, "goods_first_type.json", [&](TemplateRow& row) {
//         pb::GoodsFirstType type;
//         row.fill(type, "firstTypeId", "FirstTypeId", TemplateRow::REQUIRED);
//         if (row.good()) ...
//     });
class TemplateRow {
public:
    // What an absent (or null) column means.
    enum Absence {
        REQUIRED,   // the row is bad
        READS_ZERO  // the field is set to 0, 0.0, "" or the enum's number 0
    };

    // `context` names the row in log lines ("goods_template.json row 3").
    TemplateRow(std::string context, const rapidjson::Value& value);
    // Row `index` of `table`, named so, whose lookups go through the
    // table's `columns` (see TableColumns).
    TemplateRow(const char* table, rapidjson::SizeType index, const rapidjson::Value& value, TableColumns& columns);

    bool good() const { return intact; }
    const std::string& context() const;

    // The column's value, or null when the row lacks it or holds null there.
    const rapidjson::Value* column(const char* key) const;

    // Sets the singular field `field` of `record` from column `key`, by the
    // field's type: int32 and enum columns must hold an int32 (an enum number
    // must be declared), float columns any number, string columns a string.
    // An empty text is left unset (it reads "" all the same) in a record on
    // an arena with nothing set yet, as a large table's rows are: set, it
    // would cost an arena string.
    void fill(google::protobuf::Message& record, const char* field, const char* key, Absence absence);
    // The same for each column of `plan`, whose fields are singular fields
    // of `record`, in its order: the way for a reader that fills the same
    // fields on every row, having found them once.
    void fillColumns(google::protobuf::Message& record, const ColumnPlan& plan);
    // The same for every singular field of `record`, keyed by the field name
    // with its first letter in upper case; required fields are REQUIRED,
    // optional ones READS_ZERO. Repeated fields are left to the caller.
    void fillByFieldNames(google::protobuf::Message& record);

    // An int32 column that is no field of the record; absent reads 0.
    int32_t integer(const char* key);
    // A string column that is no field of the record; absent reads "".
    std::string text(const char* key);

    // For the array column `key` (absent: no element; no array: the row is
    // bad), calls `each` with every element and its index.
    void forEachElement(const char* key, const std::function<void(const rapidjson::Value&, unsigned)>& each);
    // For the array column `key` whose elements are [a, b] arrays, calls
    // `each` with the two numbers of every element. Elements that are no
    // arrays are passed over; an array without two leading int32 numbers is
    // dropped with a log line.
    void forEachPair(const char* key, const std::function<void(int32_t, int32_t)>& each);

    // Marks the row bad; only the first fault is logged.
    void fail(const char* key, const char* fault);
    // Logs an element of a list column that is left out; the row stays good.
    void dropElement(const char* key, unsigned index, const char* fault) const;

private:
    // The array column `key`, or null when it is absent or the row is bad;
    // a column that is no array makes the row bad.
    const rapidjson::Value* list(const char* key);

    // Built from tableName and rowIndex when first wanted: most rows never log.
    mutable std::string contextText;
    mutable const char* tableName = nullptr;
    rapidjson::SizeType rowIndex = 0;
    const rapidjson::Value& object;
    TableColumns* tableColumns = nullptr;
    bool intact;
};

// The column that holds `field` in the tables named after their records: the
// field's name with its first letter in upper case ("walkSpeed": "WalkSpeed").
std::string capitalisedKey(const google::protobuf::FieldDescriptor& field);
// The same written into `key`, whose room is kept for the next one.
void capitaliseInto(const google::protobuf::FieldDescriptor& field, std::string& key);

// Calls `each` with a row for every element of the document's "Items" array;
// an element that is no object is logged and skipped. False, with no call,
// when the document holds no "Items" array.
bool forEachTemplateRow(const rapidjson::Value& document, const char* table,
                        const std::function<void(TemplateRow&)>& each);
// The same over the text of a table file laid out as the shipped tables
// are, one object holding the "Items" array alone, read a window at a time:
// each element is parsed in place just before its call, into a row document
// whose memory the next row takes over, so that neither the text nor the
// rows stand in memory all at once. False where the text is laid out
// otherwise, does not parse or holds a row longer than the window is sure
// to: the calls made before are to be taken back, and the text read whole
// (which reports what is wrong).
bool streamTemplateRows(TableText& text, const char* table, const std::function<void(TemplateRow&)>& each);
// The number of elements of the document's "Items" array; 0 without one.
rapidjson::SizeType templateRowCount(const rapidjson::Value& document);

// A record filled in the map node that will hold it, so that it is never
// moved: the node's key is set once the record is filled, then the node is
// stored with storeRecord (or dropped).
template <typename Record>
typename std::map<int32_t, Record>::node_type freshRecordNode()
{
    std::map<int32_t, Record> scratch;
    scratch.try_emplace(0);
    return scratch.extract(scratch.begin());
}

// Stores the record of `node` in `table` under the node's key, replacing a
// record held there. The ids of a table mostly rise row by row, and a key
// above every other goes in at the end with no search.
template <typename Record>
void storeRecord(std::map<int32_t, Record>& table, typename std::map<int32_t, Record>::node_type&& node)
{
    if (table.empty() || table.rbegin()->first < node.key()) {
        table.insert(table.end(), std::move(node));
        return;
    }
    auto stored = table.insert(std::move(node));
    if (!stored.inserted) {
        stored.position->second = std::move(stored.node.mapped());
    }
}

// Fills one record per good row of `table` with `fill(row, record)` and
// stores it in `out` under `key(record)`, replacing a record held there.
template <typename Record, typename Fill, typename Key>
bool readTemplateTable(const rapidjson::Value& table, const char* name, std::map<int32_t, Record>& out, Fill fill,
                       Key key)
{
    return forEachTemplateRow(table, name, [&](TemplateRow& row) {
        auto node = freshRecordNode<Record>();
        fill(row, node.mapped());
        if (row.good()) {
            node.key() = key(node.mapped());
            storeRecord(out, std::move(node));
        }
    });
}

// Fills the next record of `load` from `row` and keeps it under its key
// when the row is good; a bad row's record is emptied for the next row.
template <typename Record, typename Fill, typename Key>
void loadTemplateRow(typename TemplateTable<Record>::Load& load, TemplateRow& row, Fill& fill, Key& key)
{
    Record& record = load.fresh();
    fill(row, record);
    if (row.good()) {
        load.keep(key(record));
    }
}

// The same into a TemplateTable: each record is filled where the table
// keeps it.
template <typename Record, typename Fill, typename Key>
bool readTemplateTable(const rapidjson::Value& table, const char* name, TemplateTable<Record>& out, Fill fill, Key key)
{
    typename TemplateTable<Record>::Load load(out, templateRowCount(table));
    return forEachTemplateRow(table, name, [&](TemplateRow& row) { loadTemplateRow<Record>(load, row, fill, key); });
}
