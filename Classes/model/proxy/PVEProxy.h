#pragma once

#include "cocoa/VLObject.h"
#include "pb/pve.pb.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <map>
#include <string>
#include <vector>

// The single-player chapters' side of the game connection: after login it
// asks for the pass and battle records and the star shop; the server's
// replies and pushes (map records, records, friends' progress, sweeps,
// resets, the mystery award battle, bought entries, star prizes, the shop)
// become changes of PVEData and of the character record, alerts and
// PveNotices for the views. It also keeps the star shop's tiers and goods
// and picks the loading tips. Main thread only: the handlers run from the game
// connection's posts.
//
//     PVEProxy::getInstance()->init();
//     PVEProxy::getInstance()->sendStartBattlefieldRaids(3, 5, 10);
class PVEProxy : public vela::VLObject, public Singleton<PVEProxy> {
    friend Singleton<PVEProxy>;

public:
    // At each login after the time synchronisation: registers the handlers
    // (once per id) and asks for the pass and battle records and the shop.
    void init();

    // ---- senders (those marked "blocking" put up the blocking view) ----
    void sendRequestFriendPassRecords(int chapter);
    // Blocking. The sweep asked is kept: its reply is cut to the runs asked,
    // and the runs it made count among the section's battles of the day.
    void sendStartBattlefieldRaids(int chapter, int section, int totalCount);
    int askedRaidsCount() const { return raidsAsked; }
    // Blocking.
    void sendStartTowerBattlefieldRaids();
    // Blocking.
    void sendResetBattleTimes(int mapId);
    void sendBuyCorpseCount();
    void sendGainPveStarPrize(int prizeId);
    void sendBuyLiveModeCount();
    // No reply is awaited.
    void sendResetClimbingTower();

    // ---- the mystery award battle, live-mode entries, loading tips ----
    // Activated within the last hour and not entered since.
    bool isActivationMysteryAwardBattle() const;
    // Seconds left of that hour; negative once it is over.
    int mysteryAwardBattleLeftSecond() const;
    // Entries of the live mode left today (two free a day and those bought
    // today); brings the day's counters of the character up to date.
    int getSatanSealEnterCount();
    // A random loading tip of the player's level band (1, 5, 10, 15) among
    // those of the game configuration; empty without one.
    static std::string getLoadingTip();

    // Friends' progress by chapter, one record per friend in each.
    const std::map<int, std::vector<pb::FriendPassRecordDef>>& getFriendPassRecords() const
    {
        return friendPassRecords;
    }
    // Set by the activation push; the chapter map clears it when it has shown the icon.
    bool isMysteryBattleActivated() const { return mysteryBattleActivated; }
    void clearMysteryBattleActivated() { mysteryBattleActivated = false; }

    // ---- the star shop ----
    // The money and gold prices go with the request only when above 0.
    void sendBuyPveShopGoods(int templateId, int count, int moneyPrice, int goldPrice);
    void sendMoneyRefurbish();
    // The hourly refresh: the goods it brings are marked new.
    void sendHourRefurbish();
    // The highest tier whose star need the stars gained meet, 0 for none; a
    // change from the level remembered before raises the level-change flag.
    int getStarShopLevel();
    // The tier above the current one, else the highest tier; null without tiers.
    const pb::PveShopConfigDef* getNextLevelConfig();
    const std::map<int, pb::PveShopConfigDef>& getShopConfigs() const { return shopConfigs; }
    int getShopReloadPrice() const { return shopReloadPrice; }
    const std::vector<pb::PveShopItemDef>& getShopItems() const { return shopItems; }
    // Goods of an hourly refresh the player has not seen; the shop panel clears it.
    bool hasNewShopItems() const { return newShopItems; }
    void clearNewShopItems() { newShopItems = false; }
    // The shop level rose or fell; the chapter map clears it when it has shown so.
    bool isShopLevelChanged() const { return shopLevelChanged; }
    void clearShopLevelChanged() { shopLevelChanged = false; }

    // ---- handlers ----
    void onGetPVEMapListRes(vela::VLObject* object);
    void onGetSectionPassRecord(vela::VLObject* object);
    void onGetBattleRecord(vela::VLObject* object);
    void onRequestFriendPassRecords(vela::VLObject* object);
    void onStartBattlefieldRaids(vela::VLObject* object);
    void onStartTowerBattlefieldRaids(vela::VLObject* object);
    void onSendResetBattleTimes(vela::VLObject* object);
    void onActivationMysteryAwardBattle(vela::VLObject* object);
    void onBuyCorpseBattleCount(vela::VLObject* object);
    void onGainPveStarPrize(vela::VLObject* object);
    void onBuyLiveModeCount(vela::VLObject* object);
    void onGetPVEShopConfigs(vela::VLObject* object);
    void onPVEShopItems(vela::VLObject* object);
    void onBuyPVEShopItem(vela::VLObject* object);

private:
    PVEProxy() = default;

    // The drop effect of a star prize's gold, money and goods.
    static void dropStarPrize(int prizeId);
    // The swept section's battle record: today's battles raised by the runs.
    void countSweptRuns(int runs) const;

    bool firstPassRecordsPending = false;
    int raidsAsked = 0;
    int raidsChapter = 0;
    int raidsSection = 0;
    int rememberedShopLevel = 0;
    std::map<int, pb::PveShopConfigDef> shopConfigs;
    int shopReloadPrice = 0;
    std::vector<pb::PveShopItemDef> shopItems;
    bool newShopItems = false;
    bool hourReloadPending = false;
    std::map<int, std::vector<pb::FriendPassRecordDef>> friendPassRecords;
    bool mysteryBattleActivated = false;
    bool shopLevelChanged = false;

    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
