#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <string>

// Reads the table `name` under `prefix` through the data manager's reader
// and hands the document to `read`. A file that is missing, empty or not
// JSON logs "read json file[<name>] error!" and gives false without a call.
bool readTableFile(const std::string& prefix, const char* name,
                   const std::function<void(const rapidjson::Value& document)>& read);
