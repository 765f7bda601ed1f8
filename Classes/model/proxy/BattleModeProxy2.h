#pragma once

#include "cocoa/VLObject.h"
#include "pb/match.pb.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

// The elite season: a PVP match mode open two hours each evening (19:00 to
// 20:59), entered five times a day, that wins or loses elite score; the
// score ranks the player into seven rank types. Honour won there buys the
// honour shop's goods; each week the server names the season's generals.
// Keeps the shop's offer, the week's generals and the last change of rank
// type, and answers the mode's rules. Main thread only: the handlers run
// from the game connection's posts.
//
//     CBattleModeProxy2::getInstance()->init();  // at each login
//     if (CBattleModeProxy2::getInstance()->eliteIsOpen()) ...
class CBattleModeProxy2 : public vela::VLObject, public Singleton<CBattleModeProxy2> {
    friend Singleton<CBattleModeProxy2>;

public:
    // Registers the handlers (once per id) and asks for the week's generals and the shop.
    void init();

    void sendGetAshvaneModeGeneralList();
    void sendGetHonourShopItemsMsg();
    void sendBuyHonourShopItemMsg(int shopItemId);
    void sendReloadHonourShopMsg();
    void sendReloadHonourShopUseMoneyMsg();

    // The day's turn: on Mondays the week's generals are asked again.
    void dailyReset();
    // Entries left today; the count is refilled to 5 when the last match was another day.
    int getEliteEnterCount();
    bool eliteIsOpen() const;
    // The rank type 1-7 of a score, its translated name, and the score a left match costs (0 or below).
    static int byScoreGetEliteRankType(int score);
    static std::string byScoreGetEliteRankName(int score);
    static int getEliteMatchLostDecScore(int score);
    // Changes the elite score; returns (and keeps) the change of rank type: 1, -1 or 0.
    int awardEliteScore(int delta);

    const std::vector<pb::HonourShopItemDef>& getHonourShopItems() const { return honourShopItems; }
    const std::vector<int>& getEliteWeekGenerals() const { return eliteWeekGenerals; }
    int getEliteRankChange() const { return eliteRankChange; }
    // The mode chooser has shown the change.
    void clearEliteRankChange() { eliteRankChange = 0; }

    void onHonourShopItems(vela::VLObject* object);
    void onBuyHonourShopItem(vela::VLObject* object);
    void onUpdateHonourValue(vela::VLObject* object);
    void onGetAshvaneModeGeneralList(vela::VLObject* object);

private:
    CBattleModeProxy2() = default;

    std::vector<pb::HonourShopItemDef> honourShopItems;
    std::vector<int> eliteWeekGenerals;
    int eliteRankChange = 0;

    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
