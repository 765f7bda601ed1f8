#pragma once

#include "cocoa/VLObject.h"
#include "pb/pve.pb.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

// Street rush: a row of buildings, each held by another player's line-up,
// beaten one after another; a passed building keeps the generals that beat
// it as its garrison and yields a prize to claim before the next one. The
// proxy keeps the buildings the server sends (in ascending position), sends
// the mode's requests (the list, the free and the paid reset, the garrison,
// the prize) and answers the mode views, the formation panel and the battle.
// Created on first use, which registers its handlers. Main thread only.
//
//     StreetRushProxy::getInstance()->sendGetStreetRushInfoMsg();
//     if (StreetRushProxy::getInstance()->getCanEnterNextSection()) ...
class StreetRushProxy : public vela::VLObject, public Singleton<StreetRushProxy> {
    friend Singleton<StreetRushProxy>;

public:
    // Puts up the blocking view until the list arrives.
    void sendGetStreetRushInfoMsg();
    // The free reset: no reply is awaited; its battles pass no building until the next battle starts.
    void sendReloadStreetRushMsg();
    void sendReloadStreetRushUseMoneyMsg();
    void sendSelectGarrisonGeneral(const std::string& general);
    void sendGainStreetRushReward(int pos);

    const std::vector<pb::StreetRushBuildingInfo>* getStreetOverlordBuildingInfo() const { return &buildings; }
    pb::StreetRushBuildingInfo* getBuildingInfoByPos(int pos);
    // A street-rush battle starts: its result may pass a building again.
    void clearAfterStartGameResetFlag() { resetDone = false; }
    // The position of the building the character defends; 0 for none.
    int getBuildingPos(const std::string& charId) const;
    // Whether a building keeps the general (or adjutant) in its garrison.
    bool generalIsGarrison(const std::string& generalId) const;
    // The defender `charId` lost to `generals`: its building is passed and garrisoned by them.
    void passBuilding(const std::string& charId, const std::vector<std::string>& generals);
    // One more than the highest passed position; 0 when none is passed.
    int getMaxPassedRecord() const;
    // The first passed building, its prize not gained, that fought with generals and has no garrison.
    pb::StreetRushBuildingInfo* getShowGarrisonGeneralInfo();
    // False while a passed building's prize waits to be gained.
    bool getCanEnterNextSection() const;
    // The gold a reset pays for the passed buildings.
    int getResetPrizeGoldCount() const;
    // Free resets and those the VIP level may buy, less today's; never negative.
    int getRemainResetCount() const;

    static int getBattlePrizeCount(int buildingType);
    static int getResetPrizeGold(int buildingType);
    // The money price of the day's n-th reset.
    static int getResetPriceByTimes(int n);
    static bool sortBuildingInfo(const pb::StreetRushBuildingInfo& a, const pb::StreetRushBuildingInfo& b)
    {
        return a.pos() < b.pos();
    }

    void onGetStreetRushInfo(vela::VLObject* object);
    void onSucceedResetByMoney(vela::VLObject* object);
    void onSelectGarrisonGeneral(vela::VLObject* object);
    void onGainStreetRushReward(vela::VLObject* object);

private:
    StreetRushProxy();

    std::vector<pb::StreetRushBuildingInfo> buildings;
    bool resetDone = false;
    std::string pendingGarrisonGeneral;
    int pendingPrizePos = 0;

    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
