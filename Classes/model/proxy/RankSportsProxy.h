#pragma once

#include "cocoa/VLObject.h"
#include "manager/WealthSeams.h"
#include "model/data/ArenaFightLog.h"
#include "pb/rank.pb.h"
#include "pb/rank_sports.pb.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

// The arena: the opponents the player may challenge (the VS players), the
// day's fights left and buying more, the two shops paid with the arena
// score, and the fight log (ArenaFightLog). Main thread only: the handlers
// run from the game connection's posts.
//
//     RankSportsProxy::getInstance()->init();  // at each login, once the character is known
//     RankSportsProxy::getInstance()->sendGetVSPlayers(1);
class RankSportsProxy : public vela::VLObject, public Singleton<RankSportsProxy> {
    friend Singleton<RankSportsProxy>;

public:
    // Registers the handlers (once per id), loads the logged-in character's
    // fight log and asks for the item shop.
    void init();

    // 1 (the view opening): only the first time after a login; 0 (a
    // refresh): at most once every 2 seconds, else a tip.
    void sendGetVSPlayers(int onlyFirstTime);
    // Refused here without the score.
    void sendBuyRankShopGoods(int shopItemId, int count, int needScore);
    // Refused here when a listed item's score is not reached.
    void sendBuySportsShopGoods(int shopItemId);
    void sendGetSportsShopItem();
    void sendReloadShopItem();
    void sendReloadShopItemUseScore();
    // Asks the player to confirm the next purchase of fights at its price.
    void sendBuyRankSportsTimes();
    void onConfirmBuyRankSportsTimesHandler(vela::VLObject* unused, ConfirmBoxResultType result);
    void onGotoVipViewHandler(vela::VLObject* unused, ConfirmBoxResultType result);

    int getRemainRankSportsTimes() const;
    // One fight less, never below 0.
    void consumeRankSportsTimes();
    const std::vector<pb::RankPlayerDef>* getRankSportsPlayers() const { return &rankSportsPlayers; }
    // The VS player's rank; 0 for one not listed.
    int getPlayerRank(const std::string& charId) const;
    const std::vector<pb::SportsShopItemDef>& getSportsShopItems() const { return sportsShopItems; }

    // The fight log: a won fight against a VS player, and what is held.
    void addWinRecordLog(const std::string& charId);
    const std::vector<pb::RankSportsLogRecord>* getLogRecords() const { return &fightLog.records(); }

    void onBuyGoods(vela::VLObject* object);
    void onBuyRankSportsTimes(vela::VLObject* object);
    void onGetVSPlayers(vela::VLObject* object);
    void onRankSportsLog(vela::VLObject* object);
    void onSportsShopItem(vela::VLObject* object);
    void onBuySportsShopItem(vela::VLObject* object);

private:
    RankSportsProxy() = default;

    // The money price of the next purchase of fights.
    static int nextFightsPrice();

    std::vector<pb::SportsShopItemDef> sportsShopItems;
    int lastVSPlayersRequestTime = 0;
    std::vector<pb::RankPlayerDef> rankSportsPlayers;
    ArenaFightLog fightLog;

    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
