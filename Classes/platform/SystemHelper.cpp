/*
 * Makes random version 4 UUIDs and opens web addresses in the desktop browser. openUrl checks the
 * address and the user setting, then hands the address to the installed opener or, without one,
 * starts xdg-open as a child process. Its true result means the address was handed on, not that a
 * page was shown.
 */
#include "platform/SystemHelper.h"

#include "platform/VLCommon.h"
#include "support/user_default/VLUserDefault.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <random>
#include <thread>

extern char** environ;

namespace {

SystemHelper::UrlOpener& installedOpener()
{
    static SystemHelper::UrlOpener opener;
    return opener;
}

// Starts xdg-open with the address as its only argument; a thread of its own
// reaps it, so no child is left behind and the game does not wait.
void startBrowser(const std::string& url)
{
    // Writable copies, because argv takes char* and not const char*; they are no longer needed
    // once posix_spawnp returns.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    VL_RETURN_IF(error != 0, , "SystemHelper: xdg-open could not be started (error %d)", error);
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

// Only text is lowered, so prefix must be given in lower case: the text "HTTP" matches the prefix
// "http", but the prefix "HTTP" would match nothing.
bool hasPrefixIgnoringCase(const std::string& text, const char* prefix)
{
    for (size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string SystemHelper::createUUID()
{
    std::random_device device;
    unsigned char bytes[16];
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(device());
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // the standard variant
    std::string text;
    char hex[3];
    for (int i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 split the 32 digits into groups of 8, 4, 4, 4 and
        // 12.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        text += hex;
    }
    return text;
}

bool SystemHelper::isOpenableUrl(const std::string& url)
{
    size_t hostStart = 0;
    if (hasPrefixIgnoringCase(url, "https://")) {
        hostStart = 8;
    } else if (hasPrefixIgnoringCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    // A scheme with nothing after it, or with a slash right after it, has no host.
    if (url.size() <= hostStart || url[hostStart] == '/') {
        return false;
    }
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared as unsigned, bytes from 0x80 up pass; as a signed char they would count as
        // below a space.
        if (byte <= ' ' || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

bool SystemHelper::openUrl(const std::string& url)
{
    VL_RETURN_FALSE_IF(!isOpenableUrl(url), "SystemHelper: not an http or https address, not opened");
    VL_RETURN_FALSE_IF(!vela::VLUserDefault::sharedUserDefault()->getBoolForKey(kOpenUrlsSetting, true),
                       "SystemHelper: opening web addresses is turned off");
    const UrlOpener& opener = installedOpener();
    if (opener) {
        opener(url);
    } else {
        startBrowser(url);
    }
    return true;
}

void SystemHelper::setUrlOpener(UrlOpener opener)
{
    installedOpener() = std::move(opener);
}
