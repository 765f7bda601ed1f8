/*
 * Checks which language a locale string gives, which environment variable supplies that string,
 * and that a process holds one application whose run returns 0 when launching is refused. The
 * table test calls the static mapping directly; the other two each build an instance on the stack,
 * gone again before the next test needs one.
 */
#include "platform/VLApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vela::test {
namespace {

class RefusingApplication : public VLApplication {
public:
    bool applicationDidFinishLaunching() override
    {
        ++launches;
        return false;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    int launches = 0;
};

TEST(VLApplicationTest, LanguageComesFromTheLanguageCodeOnly)
{
    const struct {
        const char* locale;
        vlLanguageType language;
    } cases[] = {
        {"zh_CN.UTF-8", kLanguageChinese},
        {"zh-Hans", kLanguageChinese},
        {"en_US", kLanguageEnglish},
        {"fr_FR", kLanguageFrench},
        {"it", kLanguageItalian},
        {"de_DE@euro", kLanguageGerman},
        {"es_ES", kLanguageSpanish},
        {"nl_NL", kLanguageDutch},
        {"ru_RU.KOI8-R", kLanguageRussian},
        {"ko_KR", kLanguageKorean},
        {"ja_JP", kLanguageJapanese},
        {"hu_HU", kLanguageHungarian},
        {"pt_BR.UTF-8", kLanguagePortuguese},
        {"ar_EG", kLanguageArabic},
        {"sv_SE", kLanguageEnglish},
        {"C", kLanguageEnglish},
        {"", kLanguageEnglish},
        {"pt_BR:en", kLanguagePortuguese},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VLApplication::languageFromLocale(c.locale), c.language) << c.locale;
    }
    EXPECT_EQ(VLApplication::languageFromLocale(nullptr), kLanguageEnglish);
}

TEST(VLApplicationTest, EnvironmentPicksTheFirstLocaleSet)
{
    RefusingApplication app;
    // An empty variable counts as unset, so LANGUAGE is passed over and LC_ALL answers ahead of
    // LANG.
    setenv("LANGUAGE", "", 1);
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(app.getCurrentLanguage(), kLanguageJapanese);
    unsetenv("LC_ALL");
    // The shell running the tests may have set LC_MESSAGES; with it cleared, LANG is left to
    // answer.
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(app.getCurrentLanguage(), kLanguageFrench);
    EXPECT_EQ(app.getTargetPlatform(), kTargetLinux);
}

TEST(VLApplicationTest, OneInstanceAndNoLoopWhenLaunchingFails)
{
    RefusingApplication app;
    EXPECT_EQ(VLApplication::sharedApplication(), &app);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.launches, 1);
    // The second instance is built in a child process while app still lives, and must die on a
    // message naming the shared pointer.
    EXPECT_DEATH(RefusingApplication second, "sm_pSharedApplication");
}

}  // namespace
}  // namespace vela::test
