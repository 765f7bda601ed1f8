#pragma once

#include "cocoa/VLObject.h"
#include "pb/battle.pb.h"
#include "pb/battle_mode.pb.h"

#include <string>
#include <vector>

// The boss rush and its exchanges with the game server: a chain of maps
// from 1 (at most 11) fought one after another with a war soldier against
// a boss the server supplies. A lost battle leaves the boss's city with the
// soldiers it kept for the next try; a won map unlocks a box of awards; the
// run can be reset a few times a day; the boxes' tickets buy goods in a
// shop refreshed once a day. The battle, the mode views and the shop read
// the state through the getters and are told of changes by notifications.
// Main thread only: the handlers run from the game connection's posts.
//
//     CBattleModeProxy::getInstance()->init();  // at each login, after time synchronisation
//     CBattleModeProxy::getInstance()->sendStartBossRushModeMsg(soldierId);
class CBattleModeProxy : public vela::VLObject {
public:
    static CBattleModeProxy* getInstance();
    // Stops the instance observing and releases it; the next getInstance() makes a fresh one.
    static void destroyInstance();

    // Registers the handlers (once per id) and asks for the status and the shop.
    void init();

    // ---- requests ----
    void sendGetBossRushModeStatusMsg();
    void sendBossRushShopRefurbishMsg(bool isHourRefurbish);
    // Only while a reset is left; else the count-limit box shows.
    void sendResetBossRushModeMsg();
    void sendGainBossRushBoxAwardMsg();
    // Blocking. Names the soldier only when it is not the war soldier already.
    void sendStartBossRushModeMsg(const std::string& soldierId);
    // Blocking; refused here when the tickets do not reach a listed good's price.
    void sendBuyBossRushGoodsMsg(int goodsId);
    // A boss-rush battle ended: a win moves to the next map, a loss keeps
    // the boss's soldiers; the server is told when anything changed.
    void setBossRushBattleResult(bool won, int bossSoldiers);

    // ---- queries and hooks ----
    // Resets left today; 0 or below when none is.
    int getLeftBossRushResetCount() const;
    const pb::BossRushWarSoldierRecordDef* getBossRushWarSoldierRecord(const std::string& soldierId) const;
    int getBossRushCurWarSoldierBattleCount(const std::string& soldierId) const;
    // One more battle of the war soldier, at a boss-rush battle's start.
    void incBossRussSoldierWarCount();
    // The hourly hook: the shop is refreshed at its configured hour.
    void hourCheck(int hour);

    const std::string& getCurWarSoldierId() const { return curWarSoldierId_; }
    int getCurWarMap() const { return curWarMap_; }
    int getCurWarMapBossSoldiers() const { return curWarMapBossSoldiers_; }
    // The waiting box (empty: none waits) and the box opened last.
    const std::vector<pb::PD_GameAwardInfo>& getBossRushBoxAwards() const { return bossRushBoxAwards_; }
    const std::vector<pb::PD_GameAwardInfo>& getGainedBossRushBoxAwards() const { return gainedBossRushBoxAwards_; }
    const std::vector<pb::BossRushShopGoodsDef>& getBossRushShopGoods() const { return bossRushShopGoods_; }
    const pb::BattlePlayerDef& getBossRushEnemy() const { return bossRushEnemy_; }

    // ---- handlers ----
    void onGetBossRushModeStatus(vela::VLObject* object);
    void onResetBossRushMode(vela::VLObject* object);
    void onNotifyBossRushBoxAward(vela::VLObject* object);
    void onGainBossRushBoxAward(vela::VLObject* object);
    void onStartBossRushMode(vela::VLObject* object);
    void onBossRushShopRefurbish(vela::VLObject* object);
    void onBuyBossRushGoods(vela::VLObject* object);

private:
    CBattleModeProxy() = default;

    static void showResetLimit();

    std::string curWarSoldierId_;
    int curWarMap_ = 0;
    int curWarMapBossSoldiers_ = 0;
    std::vector<pb::PD_GameAwardInfo> bossRushBoxAwards_;
    std::vector<pb::PD_GameAwardInfo> gainedBossRushBoxAwards_;
    std::vector<pb::BossRushWarSoldierRecordDef> bossRushWarSoldierRecords_;
    std::vector<pb::BossRushShopGoodsDef> bossRushShopGoods_;
    pb::BattlePlayerDef bossRushEnemy_;
};
