/*
 * Looks values up in a parsed RapidJSON tree and converts them, giving a default wherever the tree
 * does not hold what was asked for. Two lookups, member() by key and element() by index, answer a
 * miss with one shared null value, so their results can be nested without checks in between. The
 * getters pass such a result to intOf, floatOf, boolOf or stringOf, which test the type before
 * they read. The null value fails those tests, so a failed lookup and a wrong type both end in the
 * default.
 */
#include "Json/DictionaryHelper.h"

#include <cstring>

namespace vela {
namespace extension {

namespace {

const rapidjson::Value& nullValue()
{
    // A default-built RapidJSON value is of type null. It is static because callers get a
    // reference that has to outlive the call.
    static const rapidjson::Value value;
    return value;
}

// The first member named key, compared by length and bytes.
const rapidjson::Value& member(const rapidjson::Value& root, const char* key)
{
    if (!root.IsObject() || key == nullptr) {
        return nullValue();
    }
    const size_t length = std::strlen(key);
    for (auto it = root.MemberBegin(); it != root.MemberEnd(); ++it) {
        if (it->name.GetStringLength() == length && std::memcmp(it->name.GetString(), key, length) == 0) {
            return it->value;
        }
    }
    return nullValue();
}

const rapidjson::Value& element(const rapidjson::Value& array, int idx)
{
    // With 3 elements, idx 2 passes and idx 3 gives the null value; a negative idx is turned away
    // before the cast to unsigned.
    if (!array.IsArray() || idx < 0 || static_cast<rapidjson::SizeType>(idx) >= array.Size()) {
        return nullValue();
    }
    return array[static_cast<rapidjson::SizeType>(idx)];
}

}  // namespace

DictionaryHelper* DictionaryHelper::shareHelper()
{
    // Made once on first use by whichever thread comes first; stateless, so it lives to the end.
    static DictionaryHelper helper;
    return &helper;
}

void DictionaryHelper::purgeDictionaryHelper() {}

const rapidjson::Value& DictionaryHelper::getSubDictionary_json(const rapidjson::Value& root, const char* key)
{
    return member(root, key);
}

const rapidjson::Value& DictionaryHelper::getSubDictionary_json(const rapidjson::Value& root, const char* key, int idx)
{
    return element(member(root, key), idx);
}

const rapidjson::Value& DictionaryHelper::getSubDictionary_json(const rapidjson::Value& root, int idx)
{
    return element(root, idx);
}

int DictionaryHelper::intOf(const rapidjson::Value& value, int def)
{
    // Nothing is rounded: 3.0 is stored as a double and 3000000000 does not fit an int, so both
    // give def.
    return value.IsInt() ? value.GetInt() : def;
}

float DictionaryHelper::floatOf(const rapidjson::Value& value, float def)
{
    // Integers pass this test too, so 7 reads as 7.0f.
    return value.IsNumber() ? static_cast<float>(value.GetDouble()) : def;
}

bool DictionaryHelper::boolOf(const rapidjson::Value& value, bool def)
{
    return value.IsBool() ? value.GetBool() : def;
}

const char* DictionaryHelper::stringOf(const rapidjson::Value& value, const char* def)
{
    return value.IsString() ? value.GetString() : def;
}

int DictionaryHelper::getIntValue_json(const rapidjson::Value& root, const char* key, int def)
{
    return intOf(member(root, key), def);
}

float DictionaryHelper::getFloatValue_json(const rapidjson::Value& root, const char* key, float def)
{
    return floatOf(member(root, key), def);
}

bool DictionaryHelper::getBooleanValue_json(const rapidjson::Value& root, const char* key, bool def)
{
    return boolOf(member(root, key), def);
}

const char* DictionaryHelper::getStringValue_json(const rapidjson::Value& root, const char* key, const char* def)
{
    return stringOf(member(root, key), def);
}

int DictionaryHelper::getArrayCount_json(const rapidjson::Value& root, const char* key, int def)
{
    const rapidjson::Value& array = member(root, key);
    // An empty array gives 0; def is for a key that is missing or holds no array.
    return array.IsArray() ? static_cast<int>(array.Size()) : def;
}

int DictionaryHelper::getIntValueFromArray_json(const rapidjson::Value& root, const char* arrayKey, int idx, int def)
{
    return intOf(element(member(root, arrayKey), idx), def);
}

float DictionaryHelper::getFloatValueFromArray_json(const rapidjson::Value& root, const char* arrayKey, int idx,
                                                    float def)
{
    return floatOf(element(member(root, arrayKey), idx), def);
}

const char* DictionaryHelper::getStringValueFromArray_json(const rapidjson::Value& root, const char* arrayKey, int idx,
                                                           const char* def)
{
    return stringOf(element(member(root, arrayKey), idx), def);
}

const rapidjson::Value& DictionaryHelper::getDictionaryFromArray_json(const rapidjson::Value& root, const char* key,
                                                                      int idx)
{
    return element(member(root, key), idx);
}

bool DictionaryHelper::checkObjectExist_json(const rapidjson::Value& root)
{
    // JSON null and the null value of a failed lookup look alike here. The overload with a key
    // differs: a member that holds JSON null exists for it.
    return !root.IsNull();
}

bool DictionaryHelper::checkObjectExist_json(const rapidjson::Value& root, const char* key)
{
    return root.IsObject() && key != nullptr && root.HasMember(key);
}

bool DictionaryHelper::checkObjectExist_json(const rapidjson::Value& root, int index)
{
    return root.IsArray() && index >= 0 && static_cast<rapidjson::SizeType>(index) < root.Size();
}

}  // namespace extension
}  // namespace vela
