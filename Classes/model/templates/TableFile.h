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

// The same into a TemplateTable.
template <typename Record, typename Fill>
void readTableRows(const std::string& prefix, const char* name, TemplateTable<Record>& table, Fill fill)
{
    readTableFile(prefix, name, [&](const rapidjson::Value& document) {
        int key = 0;
        readTemplateTable(
            document, name, table, [&](TemplateRow& row, Record& record) { key = fill(row, record); },
            [&](const Record&) { return key; });
    });
}
