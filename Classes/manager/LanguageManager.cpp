/*
 * Fills one static dictionary from JSON packs and answers translations from it. Both load calls
 * build a path from the language number and go through parseLanguagePackage, which adds to the
 * entries without clearing them, so a pack loaded later overrides an earlier one.
 */
#include "manager/LanguageManager.h"

#include "manager/DataManager.h"
#include "platform/VLCommon.h"
#include "utils/JsonFields.h"

#include <algorithm>
#include <memory>

std::map<std::string, std::string> LanguageManager::entries;

namespace {

// The main and extension pack names of languages 1 to 3.
const char* const kPackNames[3] = {"ChineseSimplified", "ChineseTraditional", "English"};

bool loadPack(int language, const char* suffix)
{
    // Guards the array index below. Language 2 with the suffix "Extension" reads
    // "Language/ChineseTraditionalExtension.json".
    VL_RETURN_FALSE_IF(language < 1 || language > 3, "no language %d", language);
    return LanguageManager::parseLanguagePackage(std::string("Language/") + kPackNames[language - 1] + suffix +
                                                 ".json");
}

// The longest prefix of at most `limit` bytes that ends on a character boundary.
std::string cutAtCharacter(std::string text, size_t limit)
{
    if (text.size() <= limit) {
        return text;
    }
    size_t end = limit;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. With limit 1023 and a three-byte
    // character starting at 1022, the byte at 1023 is a continuation, so the cut moves back to
    // 1022 and drops the whole character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
    return text;
}

}  // namespace

bool LanguageManager::loadLanguagePackage(int language)
{
    return loadPack(language, "");
}

bool LanguageManager::loadExtendLanguagePackage(int language)
{
    return loadPack(language, "Extension");
}

bool LanguageManager::parseLanguagePackage(std::string fileName)
{
    std::unique_ptr<rapidjson::Document> document(DataManager::parseJsonDocument(fileName));
    if (!document) {
        // The entries loaded before stay as they were.
        return false;
    }
    const rapidjson::SizeType count = JsonFields::arrayCount(*document, "dictionary");
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        const rapidjson::Value& entry = *JsonFields::arrayElement(*document, "dictionary", i);
        const rapidjson::Value* key = JsonFields::member(entry, "key");
        const rapidjson::Value* value = JsonFields::member(entry, "value");
        if (key == nullptr || !key->IsString() || value == nullptr || !value->IsString()) {
            vela::VLLog("LanguageManager: %s entry %u has no key or value text, skipped", fileName.c_str(), i);
            // One bad entry does not fail the pack: the rest still load and the result is true.
            continue;
        }
        entries[JsonFields::toString(key, "")] = JsonFields::toString(value, "");
    }
    return true;
}

std::string LanguageManager::translateWith(const std::string& key, const std::vector<TextFormat::Arg>& args)
{
    const auto found = entries.find(key);
    if (found == entries.end()) {
        vela::VLLog("LanguageManager::translate=>key <%s> not found", key.c_str());
        return "";
    }
    std::string text = TextFormat::format(found->second, args);
    // Without a NUL, find gives npos, the largest size_t, and min keeps the full length.
    text.resize(std::min(text.size(), text.find('\0')));  // a text ends at its first NUL byte
    return cutAtCharacter(std::move(text), kMaxTextBytes);
}
