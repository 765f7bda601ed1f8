#pragma once

#include <rapidjson/document.h>

namespace vela {
namespace extension {

// Typed getters with defaults over a parsed JSON document. A value or member
// that is missing, JSON null or of another type than the getter needs counts
// as absent and gives the default; a key lookup on anything but an object
// finds nothing, so a chain of lookups through missing parts is safe. The
// texts returned point into the caller's document.
//
// Threads: the helper holds no state; any thread may read its own document.
class DictionaryHelper {
public:
    // The one helper, for the life of the process (safe from any thread).
    static DictionaryHelper* shareHelper();
    // Does nothing: the helper holds no state, and a reader may be using it.
    static void purgeDictionaryHelper();

    // value[key], or a shared null value when value is no object or lacks it.
    const rapidjson::Value& getSubDictionary_json(const rapidjson::Value& root, const char* key);
    // Element idx of value[key] / of value; the shared null value when out of range.
    const rapidjson::Value& getSubDictionary_json(const rapidjson::Value& root, const char* key, int idx);
    const rapidjson::Value& getSubDictionary_json(const rapidjson::Value& root, int idx);

    int getIntValue_json(const rapidjson::Value& root, const char* key, int def = 0);
    float getFloatValue_json(const rapidjson::Value& root, const char* key, float def = 0.0f);
    bool getBooleanValue_json(const rapidjson::Value& root, const char* key, bool def = false);
    const char* getStringValue_json(const rapidjson::Value& root, const char* key, const char* def = nullptr);
    int getArrayCount_json(const rapidjson::Value& root, const char* key, int def = 0);

    int getIntValueFromArray_json(const rapidjson::Value& root, const char* arrayKey, int idx, int def = 0);
    float getFloatValueFromArray_json(const rapidjson::Value& root, const char* arrayKey, int idx, float def = 0.0f);
    const char* getStringValueFromArray_json(const rapidjson::Value& root, const char* arrayKey, int idx,
                                             const char* def = nullptr);
    const rapidjson::Value& getDictionaryFromArray_json(const rapidjson::Value& root, const char* key, int idx);

    bool checkObjectExist_json(const rapidjson::Value& root);
    bool checkObjectExist_json(const rapidjson::Value& root, const char* key);
    bool checkObjectExist_json(const rapidjson::Value& root, int index);

    // The conversions of the getters, on one value: the default unless the
    // value has the needed type (an int needs a signed 32-bit integer).
    static int intOf(const rapidjson::Value& value, int def);
    static float floatOf(const rapidjson::Value& value, float def);
    static bool boolOf(const rapidjson::Value& value, bool def);
    static const char* stringOf(const rapidjson::Value& value, const char* def);

private:
    DictionaryHelper() = default;
};

}  // namespace extension
}  // namespace vela
