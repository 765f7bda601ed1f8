#pragma once

#include "utils/TextFormat.h"

#include <map>
#include <string>
#include <vector>

// The language packs and the translation of every player-visible text. A
// pack is a JSON object whose "dictionary" array holds {"key", "value"}
// objects; loading adds to one process-wide dictionary, a later value
// replacing an earlier one of the same key. Values are format texts, filled
// by translate's arguments through TextFormat (never printf), because the
// extension pack is downloaded. Main thread only.
//
//     LanguageManager::loadLanguagePackage(2);
//     std::string text = LanguageManager::translate("BUY_SINEW_1", 25, money, 60, 3);
class LanguageManager {
public:
    // Languages 1 (simplified Chinese), 2 (traditional Chinese, the one the
    // game uses) and 3 (English); any other number loads nothing.
    static bool loadLanguagePackage(int language);
    static bool loadExtendLanguagePackage(int language);
    // True when the file was read and parsed.
    static bool parseLanguagePackage(std::string fileName);

    // The key's value formatted with the arguments, or "" (and a log line)
    // for an unknown key. Output is cut to kMaxTextBytes at a UTF-8
    // character boundary.
    template <typename... Args>
    static std::string translate(const std::string& key, const Args&... args)
    {
        return translateWith(key, {TextFormat::Arg(args)...});
    }
    static std::string translateWith(const std::string& key, const std::vector<TextFormat::Arg>& args);

    static constexpr size_t kMaxTextBytes = 1023;

    // The dictionary's entries, for tests and tools.
    static const std::map<std::string, std::string>& dictionary() { return entries; }
    static void clearForTesting() { entries.clear(); }
    // Puts back a dictionary kept from an earlier load: tests that start
    // from the same pack each case need not read and parse it again.
    static void restoreForTesting(const std::map<std::string, std::string>& kept) { entries = kept; }

private:
    static std::map<std::string, std::string> entries;
};
