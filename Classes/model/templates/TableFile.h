#pragma once

#include "model/templates/TemplateRow.h"

#include <rapidjson/document.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

// Reads the table `name` under `prefix` through the data manager's reader
// and hands the document to `read`. A file that is missing, empty or not
// JSON logs "read json file[<name>] error!" and gives false without a call.
bool readTableFile(const std::string& prefix, const char* name,
                   const std::function<void(const rapidjson::Value& document)>& read);

// Reads the rows of the table `name` under `prefix`: `fill(row, record)`
// fills a record and returns its key, and each good row's record is stored
// in `table` under it, replacing one held there.
template <typename Record, typename Fill>
void readTableRows(const std::string& prefix, const char* name, std::map<int, Record>& table, Fill fill)
{
    readTableFile(prefix, name, [&](const rapidjson::Value& document) {
        forEachTemplateRow(document, name, [&](TemplateRow& row) {
            auto node = freshRecordNode<Record>();
            const int key = fill(row, node.mapped());
            if (row.good()) {
                node.key() = key;
                storeRecord(table, std::move(node));
            }
        });
    });
}

// How streamTableFile went.
enum class TableStream {
    STREAMED,
    UNREAD,            // missing, empty or starting with a NUL byte; logged as readTableFile logs it
    TO_BE_READ_WHOLE,  // laid out otherwise or not JSON: the calls made are to be taken back
};
// Calls `each` with every row of the table `name` under `prefix` as
// streamTemplateRows walks its text.
TableStream streamTableFile(const std::string& prefix, const char* name, const std::function<void(TemplateRow&)>& each);

// Reads the table `name` under `prefix` into `out` as readTemplateTable
// reads a document, row by row where the file is laid out as the shipped
// tables are (streamTemplateRows), so that its rows never stand in memory at
// once; else read whole, as readTableFile reads it. False for a file not read.
template <typename Record, typename Fill, typename Key>
bool readTemplateTableFile(const std::string& prefix, const char* name, TemplateTable<Record>& out, Fill fill, Key key)
{
    TableStream streamed = TableStream::UNREAD;
    {
        typename TemplateTable<Record>::Load load(out, 0);
        streamed =
            streamTableFile(prefix, name, [&](TemplateRow& row) { loadTemplateRow<Record>(load, row, fill, key); });
        if (streamed == TableStream::TO_BE_READ_WHOLE) {
            load.abandon();
        }
    }
    if (streamed != TableStream::TO_BE_READ_WHOLE) {
        return streamed == TableStream::STREAMED;
    }
    return readTableFile(prefix, name,
                         [&](const rapidjson::Value& document) { readTemplateTable(document, name, out, fill, key); });
}

// The same into a TemplateTable.
template <typename Record, typename Fill>
void readTableRows(const std::string& prefix, const char* name, TemplateTable<Record>& table, Fill fill)
{
    int key = 0;
    readTemplateTableFile(
        prefix, name, table, [&](TemplateRow& row, Record& record) { key = fill(row, record); },
        [&](const Record&) { return key; });
}
