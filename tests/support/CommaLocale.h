#pragma once

#include "TempDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace vela::test {

// A locale with a decimal comma for the whole process while it lives, built
// by localedef into a temporary folder and found through LOCPATH, so that
// neither root nor an installed locale is needed; the process's locale
// comes back on destruction. Without localedef or the locale's source
// (package locales) it switches nothing: `skipReason()` says why, and on
// CI, where the package is installed, that is a failure.
//
//     CommaLocale comma;
//     if (!comma.skipReason().empty()) { GTEST_SKIP() << comma.skipReason(); }
//     ASSERT_TRUE(comma.switched());
class CommaLocale {
public:
    CommaLocale()
    {
        const std::string build = "localedef -i de_DE -f UTF-8 " + folder.file("de_DE.UTF-8") + " >/dev/null 2>&1";
        const int status = std::system(build.c_str());
        const bool noTool = !WIFEXITED(status) || WEXITSTATUS(status) == 127;
        if (noTool || access("/usr/share/i18n/locales/de_DE", R_OK) != 0) {
            reason = "localedef or the de_DE locale source (package locales) is missing";
            const char* ci = std::getenv("CI");
            if (ci != nullptr && std::string(ci) == "true") {
                ADD_FAILURE() << reason;
            }
            return;
        }
        saved = std::setlocale(LC_ALL, nullptr);
        setenv("LOCPATH", folder.path().c_str(), 1);
        on = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        unsetenv("LOCPATH");
    }
    ~CommaLocale() { restore(); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // Empty when the locale could be built.
    const std::string& skipReason() const { return reason; }
    // Whether the process runs in the comma locale now (its decimal point is ",").
    bool switched() const { return on && std::string(std::localeconv()->decimal_point) == ","; }
    // Puts the process's locale back before the end of the scope (a check
    // that needs the old locale, gtest's own output among them).
    void restore()
    {
        if (!saved.empty()) {
            std::setlocale(LC_ALL, saved.c_str());
            saved.clear();
        }
    }

private:
    TempDir folder;
    std::string reason;
    std::string saved;
    bool on = false;
};

}  // namespace vela::test
