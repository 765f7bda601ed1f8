#pragma once

#include "cocoa/VLObject.h"
#include "pb/vip.pb.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <map>
#include <memory>
#include <vector>

// The player's VIP state: the configuration of each VIP level (sent by the
// server), the two daily allowances of the current level in the player
// record, the level-up push and the progress toward the next level.
// Main thread only: the handlers run from the game connection's posts.
//
//     CPlayerProxy::getInstance()->init();  // at each login, after time synchronisation
//     const pb::VIPLevelConfigDef* config = CPlayerProxy::getInstance()->getVipConfig(3);
class CPlayerProxy : public vela::VLObject, public Singleton<CPlayerProxy> {
    friend Singleton<CPlayerProxy>;

public:
    // Registers the VIP handlers (once) and requests the configurations.
    void init();
    // Forgets the configurations (a fresh login, tests); init asks for them again.
    void clearPlayerState() { vipConfigs.clear(); }

    // The configuration of the level, or null.
    pb::VIPLevelConfigDef* getVipConfig(int level);
    // 0..100: the share of the next level's recharge threshold that the
    // total recharge covers; 100 without a next level.
    int getPercentToNextLevel();

    void onGetVIPConfig(vela::VLObject* object);
    void onUpdateVip(vela::VLObject* object);

private:
    CPlayerProxy() = default;

    void markNewSoldierKind(int vipLevel) const;
    void applyAllowances();

    std::map<int, std::unique_ptr<pb::VIPLevelConfigDef>> vipConfigs;
    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
