/*
 * Holds the one application object, starts the main loop and works out the user's language. The
 * constructor and destructor claim and release a single static pointer, so a second object can
 * exist only after the first is gone. getCurrentLanguage passes an environment value to
 * languageFromLocale, which needs no instance.
 */
#include "platform/VLApplication.h"

#include "platform/VLAssert.h"
#include "platform/VLDirectorCaller.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace vela {

namespace {

VLApplication* s_sharedApplication = nullptr;

}  // namespace

VLApplication::VLApplication()
{
    VL_ASSERT(!s_sharedApplication, "! sm_pSharedApplication");
    s_sharedApplication = this;
}

VLApplication::~VLApplication()
{
    VL_ASSERT(this == s_sharedApplication, "this == sm_pSharedApplication");
    s_sharedApplication = nullptr;
}

VLApplication* VLApplication::sharedApplication()
{
    VL_ASSERT(s_sharedApplication, "sm_pSharedApplication");
    return s_sharedApplication;
}

int VLApplication::run()
{
    // When the callback returns false no frame runs, and the result is 0 all the same.
    if (applicationDidFinishLaunching()) {
        VLDirectorCaller* pacer = VLDirectorCaller::sharedDirectorCaller();
        pacer->startMainLoop();
        pacer->run();
    }
    return 0;
}

void VLApplication::setAnimationInterval(double interval)
{
    VLDirectorCaller::sharedDirectorCaller()->setAnimationInterval(interval);
}

vlLanguageType VLApplication::languageFromLocale(const char* locale)
{
    static const struct {
        const char* code;
        vlLanguageType language;
    } kLanguages[] = {
        {"zh", kLanguageChinese}, {"en", kLanguageEnglish},  {"fr", kLanguageFrench},    {"it", kLanguageItalian},
        {"de", kLanguageGerman},  {"es", kLanguageSpanish},  {"nl", kLanguageDutch},     {"ru", kLanguageRussian},
        {"ko", kLanguageKorean},  {"ja", kLanguageJapanese}, {"hu", kLanguageHungarian}, {"pt", kLanguagePortuguese},
        {"ar", kLanguageArabic},
    };
    if (!locale) {
        return kLanguageEnglish;
    }
    // The language code ends at the region, script, encoding or modifier.
    std::string code(locale, std::strcspn(locale, "_-.@:"));
    // Codes must match exactly, case included: "C.UTF-8" is cut to "C", which matches nothing and
    // gives English.
    for (const auto& entry : kLanguages) {
        if (code == entry.code) {
            return entry.language;
        }
    }
    return kLanguageEnglish;
}

vlLanguageType VLApplication::getCurrentLanguage()
{
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, but the first non-empty one decides alone: with
        // LANGUAGE=sv and LANG=de_DE the answer is English. A list such as "de:en" yields its
        // first entry.
        if (value && *value) {
            return languageFromLocale(value);
        }
    }
    return kLanguageEnglish;
}

TargetPlatform VLApplication::getTargetPlatform()
{
    return kTargetLinux;
}

}  // namespace vela
