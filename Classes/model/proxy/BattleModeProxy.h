#pragma once

#include "cocoa/VLObject.h"
#include "pb/battle.pb.h"
#include "pb/battle_mode.pb.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <map>
#include <string>
#include <vector>

// One level of a battle achievement ("dbc/achievement_item.json"): its id is
// the type times 100 plus the level, from 1.
struct AchievementLevel {
    int achievementId = 0;
    int achievementType = 0;
    std::string title;
    int targetValue = 0;
    std::string description;
};

// The side battle modes' exchanges with the game server: the boss rush,
// the general battle mode and the battle achievements.
//
// Boss rush: a chain of maps
// from 1 (at most 11) fought one after another with a war soldier against
// a boss the server supplies. A lost battle leaves the boss's city with the
// soldiers it kept for the next try; a won map unlocks a box of awards; the
// run can be reset a few times a day; the boxes' tickets buy goods in a
// shop refreshed once a day.
//
// General battle mode: entries a day, spent when its battle starts, and the
// level each general reached in it. Achievements: levelled goals that the
// battle reports values for; the highest-value types (below 17) reach a
// level by one measurement, the running totals (17 and above) add up; each
// change is reported to the server and a level reached shows its popup.
//
// The battle, the mode views and the shop read the state through the
// getters and are told of changes by notifications. Main thread only: the
// handlers run from the game connection's posts.
//
//     CBattleModeProxy::getInstance()->init();  // at each login, after time synchronisation
//     CBattleModeProxy::getInstance()->sendStartBossRushModeMsg(soldierId);
class CBattleModeProxy : public vela::VLObject, public Singleton<CBattleModeProxy> {
    friend Singleton<CBattleModeProxy>;

public:
    // The count-limit box names it: up to it, more resets come with higher
    // VIP levels; above it, none.
    static constexpr int kResetVipLevel = 6;

    // Registers the handlers (once per id) and asks for the general-mode
    // records, the boss-rush status and shop, and the achievements.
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

    const std::string& getCurWarSoldierId() const { return curWarSoldierId; }
    int getCurWarMap() const { return curWarMap; }
    int getCurWarMapBossSoldiers() const { return curWarMapBossSoldiers; }
    // The waiting box (empty: none waits) and the box opened last.
    const std::vector<pb::PD_GameAwardInfo>& getBossRushBoxAwards() const { return bossRushBoxAwards; }
    const std::vector<pb::PD_GameAwardInfo>& getGainedBossRushBoxAwards() const { return gainedBossRushBoxAwards; }
    const std::vector<pb::BossRushShopGoodsDef>& getBossRushShopGoods() const { return bossRushShopGoods; }

    // ---- the general battle mode ----
    void sendGetGeneralBattleModeDailyRecordList();
    // A general-mode battle starts: one entry less, never below 0.
    void startGeneralModeBattle();
    // A won general-mode battle raises its general's level, up to 60.
    void setGeneralUpgrade(int generalTemplateId);
    const std::vector<pb::GeneralBattleModeRecordDef>& getGeneralBattleModeRecords() const
    {
        return generalBattleModeRecords;
    }

    // ---- battle achievements ----
    void sendGetAchievements();
    void sendUpdateAchievement(int type, int value);
    // Stores a level of the table, replacing one of its id.
    void addConfig(const AchievementLevel& config);
    // The levels type*100+1, +2, ... up to the first missing one.
    std::vector<const AchievementLevel*> getConfigByIDs(int type) const;
    // The level's target value; 0 for an unknown level.
    int getCurAchieveValue(int id) const;
    // A copy of the level, or an empty one.
    AchievementLevel getAchievementConfig(int id) const;
    // id + 1 when that level exists, else -1.
    int getNextAchieveID(int id) const;
    // The highest level the player's value reached (type*100 for none);
    // -1 when the type is not tracked or complete.
    int getPlayerAchieve(int type) const;
    void updatePlayerAchieve(int type, int value) { playerAchievements[type] = value; }
    // The battle's report of a value of `type`.
    void checkAchievementByID(int type, int value);

    // ---- handlers ----
    void onGetBossRushModeStatus(vela::VLObject* object);
    void onResetBossRushMode(vela::VLObject* object);
    void onNotifyBossRushBoxAward(vela::VLObject* object);
    void onGainBossRushBoxAward(vela::VLObject* object);
    void onStartBossRushMode(vela::VLObject* object);
    void onBossRushShopRefurbish(vela::VLObject* object);
    void onBuyBossRushGoods(vela::VLObject* object);
    void onGeneralBattleModeDailyRecordList(vela::VLObject* object);
    void onBuyGeneralBattleModeCount(vela::VLObject* object);
    void onGetPlayerAchievement(vela::VLObject* object);

private:
    CBattleModeProxy() = default;

    static void showResetLimit();
    void showAchievement(int id) const;

    std::vector<pb::GeneralBattleModeRecordDef> generalBattleModeRecords;
    std::string curWarSoldierId;
    int curWarMap = 0;
    int curWarMapBossSoldiers = 0;
    std::vector<pb::PD_GameAwardInfo> bossRushBoxAwards;
    std::vector<pb::PD_GameAwardInfo> gainedBossRushBoxAwards;
    std::vector<pb::BossRushWarSoldierRecordDef> bossRushWarSoldierRecords;
    std::vector<pb::BossRushShopGoodsDef> bossRushShopGoods;
    std::map<int, AchievementLevel> achievementConfigs;
    std::map<int, int> playerAchievements;
    pb::BattlePlayerDef bossRushEnemy;

    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
