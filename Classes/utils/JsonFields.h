#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

// Typed reads of JSON object members for the data-file readers. Tables and
// settings arrive by download, so no read asserts: a member that is missing
// gives the caller's default, JSON null reads as 0 (or false, or ""), and a
// value of the wrong type gives the default too.
//
//     level = JsonFields::intValue(row, "Level", 0);
class JsonFields {
public:
    // The member, or null when `object` is no object or lacks it.
    static const rapidjson::Value* member(const rapidjson::Value& object, const char* key);
    static bool has(const rapidjson::Value& object, const char* key) { return member(object, key) != nullptr; }

    // An integer, or a real number in range (truncated).
    static int32_t intValue(const rapidjson::Value& object, const char* key, int32_t fallback);
    static float floatValue(const rapidjson::Value& object, const char* key, float fallback);
    static bool boolValue(const rapidjson::Value& object, const char* key, bool fallback);
    static std::string stringValue(const rapidjson::Value& object, const char* key, const std::string& fallback);

    // The length of an array member; 0 when it is missing or no array.
    static rapidjson::SizeType arrayCount(const rapidjson::Value& object, const char* key);
    // Element `index` of an array member, or null.
    static const rapidjson::Value* arrayElement(const rapidjson::Value& object, const char* key,
                                                rapidjson::SizeType index);

    // The same reads for one value (an array element).
    static int32_t toInt(const rapidjson::Value* value, int32_t fallback);
    static float toFloat(const rapidjson::Value* value, float fallback);
    static std::string toString(const rapidjson::Value* value, const std::string& fallback);
};
