// Loads arbitrary bytes as a language pack, then translates every key with
// arguments of each kind: whatever the values' formats say, translation must
// stay inside its arguments (the sanitizers watch) and return a text of at
// most 1,023 bytes.
#include "FuzzDataFile.h"
#include "manager/LanguageManager.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::writeDataFile("Language/English.json", data, size);
    LanguageManager::clearForTesting();
    LanguageManager::loadLanguagePackage(3);
    for (const auto& entry : LanguageManager::dictionary()) {
        for (const std::string& text : {LanguageManager::translate(entry.first),
                                        LanguageManager::translate(entry.first, 7, "name", 2.5, -1LL, 'c')}) {
            if (text.size() > LanguageManager::kMaxTextBytes) {
                std::abort();
            }
        }
    }
    return 0;
}
