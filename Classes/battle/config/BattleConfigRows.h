#pragma once

#include "Json/DictionaryHelper.h"

#include <rapidjson/document.h>

#include <string>

// A field of a row of the battle's JSON tables, 0 or "" when it is missing;
// shared by the files that read those tables.
namespace battle_config_rows {

inline int intOf(const rapidjson::Value& row, const char* key)
{
    return vela::extension::DictionaryHelper::shareHelper()->getIntValue_json(row, key);
}

inline std::string textOf(const rapidjson::Value& row, const char* key)
{
    return vela::extension::DictionaryHelper::shareHelper()->getStringValue_json(row, key, "");
}

}  // namespace battle_config_rows
