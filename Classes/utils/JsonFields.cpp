/*
 * Looks a member up once and passes the pointer to a typed conversion, where a null pointer stands
 * for a missing member. JSON null is kept apart from that case and gives a zero value, not the
 * fallback. The pointers returned lead into the caller's document and hold only while it lives
 * unchanged.
 */
#include "utils/JsonFields.h"

#include <cmath>
#include <limits>

using rapidjson::SizeType;
using rapidjson::Value;

const Value* JsonFields::member(const Value& object, const char* key)
{
    // FindMember asserts on a value that is no object, so the type is tested first.
    if (!object.IsObject()) {
        return nullptr;
    }
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

int32_t JsonFields::toInt(const Value* value, int32_t fallback)
{
    if (value == nullptr) {
        return fallback;
    }
    if (value->IsInt()) {
        return value->GetInt();
    }
    if (value->IsNull()) {
        return 0;
    }
    // Reached by reals and by integers too wide for int32; 3000000000 fails the range test and
    // gives the fallback.
    if (value->IsNumber()) {
        const double number = value->GetDouble();
        // The bounds are open and one beyond the int32 limits, so a value that truncates into
        // range still passes: 2147483647.5 gives 2147483647, while 2147483648.0 is refused.
        // Casting an out-of-range double would be undefined.
        if (std::isfinite(number) && number > std::numeric_limits<int32_t>::min() - 1.0 &&
            number < std::numeric_limits<int32_t>::max() + 1.0) {
            return static_cast<int32_t>(number);
        }
    }
    return fallback;
}

float JsonFields::toFloat(const Value* value, float fallback)
{
    if (value == nullptr) {
        return fallback;
    }
    if (value->IsNumber()) {
        return static_cast<float>(value->GetDouble());
    }
    return value->IsNull() ? 0.0f : fallback;
}

std::string JsonFields::toString(const Value* value, const std::string& fallback)
{
    if (value == nullptr) {
        return fallback;
    }
    if (value->IsString()) {
        // Passing the length keeps any NUL characters inside the string.
        return std::string(value->GetString(), value->GetStringLength());
    }
    return value->IsNull() ? std::string() : fallback;
}

int32_t JsonFields::intValue(const Value& object, const char* key, int32_t fallback)
{
    return toInt(member(object, key), fallback);
}

float JsonFields::floatValue(const Value& object, const char* key, float fallback)
{
    return toFloat(member(object, key), fallback);
}

bool JsonFields::boolValue(const Value& object, const char* key, bool fallback)
{
    const Value* value = member(object, key);
    if (value == nullptr) {
        return fallback;
    }
    // Numbers are not taken as booleans: a 1 here gives the fallback.
    if (value->IsBool()) {
        return value->GetBool();
    }
    return value->IsNull() ? false : fallback;
}

std::string JsonFields::stringValue(const Value& object, const char* key, const std::string& fallback)
{
    return toString(member(object, key), fallback);
}

SizeType JsonFields::arrayCount(const Value& object, const char* key)
{
    const Value* value = member(object, key);
    return value != nullptr && value->IsArray() ? value->Size() : 0;
}

const Value* JsonFields::arrayElement(const Value& object, const char* key, SizeType index)
{
    const Value* value = member(object, key);
    // The index is tested before the access, since rapidjson asserts on one past the end.
    return value != nullptr && value->IsArray() && index < value->Size() ? &(*value)[index] : nullptr;
}
