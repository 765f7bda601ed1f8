#pragma once

#include "seams/InstalledSeam.h"

#include <string>

// What the login session, the zone list, the reconnection, the recharge
// tab and the activity views ask of the platform: the kind of build, the firm
// channel's login, the device's network settings, the store's purchase of a
// product, the device's language number, the system browser and the client
// reports' funnel points the views and the login reach (the card shop's,
// the chapter map's, a new character's first login).
// Unanswered: a store build on a common channel without the firm's login,
// no settings to open, no store, language 1, no browser and no reports.
//
//     if (LoginPlatform::current().isDebugVersion()) { ... }
class LoginPlatform : public InstalledSeam<LoginPlatform> {
public:
    // The firm's store login, sent in the verify on its channel.
    struct FirmLogin {
        std::string openId;
        std::string pf;
        std::string pfKey;
        std::string platform;
        std::string vbAccessToken;
        std::string vbPayToken;
        std::string yfAccessToken;
        std::string yfRefreshToken;
    };

    virtual ~LoginPlatform() = default;
    virtual bool isDebugVersion() const { return false; }
    virtual bool isFirmChannel() const { return false; }
    // The firm's social account kind in use.
    virtual std::string firmLoginPlatform() const { return {}; }
    // The channel name, "_" and the platform's user id.
    virtual std::string platformLoginUid() const { return {}; }
    virtual FirmLogin firmLogin() const { return {}; }
    // Opens the device's network settings (the player leaves the game for them).
    virtual void openWirelessSetting() {}
    // Starts the store's purchase of the product (a recharge tier's level):
    // the server records the order, the store takes the payment, and only the
    // server's confirmation credits anything.
    virtual void buyProduct(const std::string&) {}
    // The device's language number (1 the game's first language).
    virtual int language() const { return 1; }
    // Opens a web address in the system browser; false when it is not opened.
    virtual bool openUrl(const std::string&) { return false; }
    // Reports the funnel point once it is reached (PostLogManager::reportRemain).
    virtual void reportRemain(int) {}
    // Reports the funnel point of entering the chapter's map, for the chapters
    // that have one (PostLogManager::getRemainPointByChapter).
    virtual void reportChapterRemain(int) {}
};
