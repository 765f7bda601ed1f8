#pragma once

#include <functional>
#include <string>

// What the platform manager asks of the operating system: a fresh random
// identifier and opening a web address in the desktop's browser. Main
// thread only.
//
// Only "http://" and "https://" addresses are opened, and only while the
// setting kOpenUrlsSetting (a user default, on unless set to false) allows
// it. The address goes to the opener, which by default starts "xdg-open"
// with the address as its one argument (never through a shell) and does not
// wait for it; tests put a recorder in its place.
//
//     SystemHelper::openUrl("https://example.org/new-client");
class SystemHelper {
public:
    using UrlOpener = std::function<void(const std::string& url)>;

    static constexpr const char* kOpenUrlsSetting = "open_urls";

    // 36 characters: upper-case hexadecimal in the 8-4-4-4-12 form, version 4.
    static std::string createUUID();
    // False (and a log line) when the address is refused or opening is off.
    static bool openUrl(const std::string& url);
    // An empty opener restores the default.
    static void setUrlOpener(UrlOpener opener);
    // The address has the http or https scheme, a host, and no space or control character.
    static bool isOpenableUrl(const std::string& url);
};
