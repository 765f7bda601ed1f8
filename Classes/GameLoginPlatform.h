#pragma once

#include "model/login/LoginPlatform.h"

// The login's questions answered by the platform manager, and the views' funnel points by the client reports.
class GameLoginPlatform : public LoginPlatform {
public:
    bool isDebugVersion() const override;
    bool isFirmChannel() const override;
    std::string firmLoginPlatform() const override;
    std::string platformLoginUid() const override;
    FirmLogin firmLogin() const override;
    void openWirelessSetting() override;
    void buyProduct(const std::string& productId) override;
    int language() const override;
    bool openUrl(const std::string& url) override;
    void reportRemain(int point) override;
    void reportChapterRemain(int chapter) override;
};
