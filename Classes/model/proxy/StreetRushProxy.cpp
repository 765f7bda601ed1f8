/*
 * Keeps the street-rush buildings, sends the mode's requests and applies the answers to the kept
 * list. The garrison and prize replies are read only for their result, so each request first
 * stores what it asked for in a pending member and the handler applies it from there. The list is
 * sorted after every server update, and the searches for the first or last passed building rely on
 * that order. A reset raises resetDone, which makes passBuilding ignore battle results until
 * clearAfterStartGameResetFlag lowers it.
 */
#include "model/proxy/StreetRushProxy.h"

#include "cocoa/VLBoxedValues.h"
#include "model/BattleModeNotices.h"
#include "model/ModelViews.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/PlayerProxy.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/messageId.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"

#include <algorithm>
#include <utility>

namespace {

// Per building type 1-4: the battle's prize count and the gold a reset pays.
constexpr int kBattlePrizeCounts[] = {5, 10, 15, 5};
constexpr int kResetPrizeGold[] = {10000, 15000, 20000, 30000};
// The money price of the day's first to seventh reset.
constexpr int kResetPrices[] = {25, 50, 75, 100, 125, 150, 150};

// Looks up a table whose first entry belongs to type 1, and gives 0 outside it. For
// kBattlePrizeCounts, type 2 reads index 1 and gives 10, while types 0 and 5 give 0. N comes from
// the array, so a longer table needs no change here.
template <size_t N>
int byType(const int (&table)[N], int type)
{
    return type >= 1 && type <= static_cast<int>(N) ? table[type - 1] : 0;
}

bool contains(const google::protobuf::RepeatedPtrField<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

StreetRushProxy::StreetRushProxy()
{
    replies = NetConnection::getInstance()->observeMessages(
        this, {
                  {pb::GET_STREET_RUSH_INFO, VL_CALLFUNCO_SELECTOR(StreetRushProxy::onGetStreetRushInfo)},
                  {pb::RELOAD_STREET_RUSH_BY_MONEY, VL_CALLFUNCO_SELECTOR(StreetRushProxy::onSucceedResetByMoney)},
                  {pb::SET_RESIDENT_GENERAL, VL_CALLFUNCO_SELECTOR(StreetRushProxy::onSelectGarrisonGeneral)},
                  {pb::GAIN_STREET_RUSH_PRIZE, VL_CALLFUNCO_SELECTOR(StreetRushProxy::onGainStreetRushReward)},
              });
}

void StreetRushProxy::sendGetStreetRushInfoMsg()
{
    NetConnection::getInstance()->sendMessage(pb::GET_STREET_RUSH_INFO);
    // Taken down by onGetStreetRushInfo, even for a reply that cannot be parsed.
    ModelViews::current().showBlockingView();
}

void StreetRushProxy::sendReloadStreetRushMsg()
{
    // Raised at once, as no confirmation will come to do it; the notice below is posted without
    // waiting for the same reason.
    resetDone = true;
    NetConnection::getInstance()->sendMessage(pb::RELOAD_STREET_RUSH);
    BattleModeNotices::kDailyStreetRushReset.post();
}

void StreetRushProxy::sendReloadStreetRushUseMoneyMsg()
{
    // Nothing changes locally yet: the flag, the count and the time wait for
    // onSucceedResetByMoney.
    NetConnection::getInstance()->sendMessage(pb::RELOAD_STREET_RUSH_BY_MONEY);
}

void StreetRushProxy::sendSelectGarrisonGeneral(const std::string& general)
{
    // Kept for onSelectGarrisonGeneral. There is one slot, so a later call replaces the name of an
    // earlier one.
    pendingGarrisonGeneral = general;
    pb::msg_setResidentGeneralReq request;
    request.set_general(general);
    NetConnection::getInstance()->sendMessage(pb::SET_RESIDENT_GENERAL, request);
}

void StreetRushProxy::sendGainStreetRushReward(int pos)
{
    // Both the building to mark and the position in the success notice come from here when the
    // reply arrives.
    pendingPrizePos = pos;
    pb::msg_gainStreetRushPrizeReq request;
    request.set_pos(pos);
    NetConnection::getInstance()->sendMessage(pb::GAIN_STREET_RUSH_PRIZE, request);
}

// The pointer leads into the vector, so it must not be kept across onGetStreetRushInfo, which
// erases, adds and sorts elements. It is null for a position not in the list.
pb::StreetRushBuildingInfo* StreetRushProxy::getBuildingInfoByPos(int pos)
{
    for (pb::StreetRushBuildingInfo& building : buildings) {
        if (building.pos() == pos) {
            return &building;
        }
    }
    return nullptr;
}

int StreetRushProxy::getBuildingPos(const std::string& charId) const
{
    for (const pb::StreetRushBuildingInfo& building : buildings) {
        if (building.player().charid() == charId) {
            return building.pos();
        }
    }
    return 0;
}

// Adjutants are kept in a list of their own, so both lists are searched for the id.
bool StreetRushProxy::generalIsGarrison(const std::string& generalId) const
{
    return std::any_of(buildings.begin(), buildings.end(), [&](const pb::StreetRushBuildingInfo& building) {
        return contains(building.garrisongenerals(), generalId) ||
               contains(building.garrisonadjutantgenerals(), generalId);
    });
}

// Marks the first building defended by charId and adds the winners to its garrison, behind any
// generals already there. An unknown charId changes nothing, and no notice is posted.
void StreetRushProxy::passBuilding(const std::string& charId, const std::vector<std::string>& generals)
{
    // Covers a battle that was begun before the reset and ends after it, whose result must not
    // mark a building of the new round.
    VL_RETURN_IF(resetDone, , "street rush was reset: the battle's result passes no building");
    for (pb::StreetRushBuildingInfo& building : buildings) {
        if (building.player().charid() == charId) {
            building.set_ispass(true);
            for (const std::string& general : generals) {
                building.add_garrisongenerals(general);
            }
            return;
        }
    }
}

int StreetRushProxy::getMaxPassedRecord() const
{
    // Walks from the back, where the highest positions are, so the first passed building found is
    // the highest. With positions 1 to 5 and the first three passed, it stops at 3 and returns 4.
    for (auto building = buildings.rbegin(); building != buildings.rend(); ++building) {
        if (building->ispass()) {
            return building->pos() + 1;
        }
    }
    return 0;
}

// Also decides which building receives the general in onSelectGarrisonGeneral. As the list
// ascends, the first match is the one with the lowest position.
pb::StreetRushBuildingInfo* StreetRushProxy::getShowGarrisonGeneralInfo()
{
    for (pb::StreetRushBuildingInfo& building : buildings) {
        if (building.ispass() && !building.isprizegained() && building.wargenerals_size() > 0 &&
            building.garrisongenerals_size() == 0) {
            return &building;
        }
    }
    return nullptr;
}

bool StreetRushProxy::getCanEnterNextSection() const
{
    // An empty list gives true, as no building then holds an unclaimed prize.
    return std::none_of(buildings.begin(), buildings.end(), [](const pb::StreetRushBuildingInfo& building) {
        return building.ispass() && !building.isprizegained();
    });
}

int StreetRushProxy::getResetPrizeGoldCount() const
{
    int gold = 0;
    for (const pb::StreetRushBuildingInfo& building : buildings) {
        if (building.ispass()) {
            // Passed buildings of types 1 and 3 give 10000 + 20000 = 30000. A type outside the
            // table adds 0.
            gold += getResetPrizeGold(building.buildingtype());
        }
    }
    return gold;
}

int StreetRushProxy::getRemainResetCount() const
{
    const pb::CharDef& charDef = PlayerInfoData::getInstance()->getCharDef();
    const pb::VIPLevelConfigDef* vip = CPlayerProxy::getInstance()->getVipConfig(charDef.viplevel());
    // Without a config for the VIP level only the free resets count. With 1 free, 2 by VIP and 1
    // used, 2 remain; with 4 used the sum is -1 and the result 0.
    const int remain = charDef.freeresetstreetrushtimes() + (vip ? vip->buystreetrushmoderesettimes() : 0) -
                       charDef.dailyresetstreetrushmodecount();
    return std::max(remain, 0);
}

int StreetRushProxy::getBattlePrizeCount(int buildingType)
{
    return byType(kBattlePrizeCounts, buildingType);
}

int StreetRushProxy::getResetPrizeGold(int buildingType)
{
    return byType(kResetPrizeGold, buildingType);
}

// Counts from 1, so the third reset costs 75.
int StreetRushProxy::getResetPriceByTimes(int n)
{
    return byType(kResetPrices, n);
}

void StreetRushProxy::onGetStreetRushInfo(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_getStreetRushInfoRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_getStreetRushInfoRes")) {
        return;
    }
    for (const pb::StreetRushBuildingInfo& building : reply.buildinglist()) {
        // A building replaces the one held at its position, which keeps positions unique. Held
        // buildings that the reply does not mention stay in the list.
        buildings.erase(
            std::remove_if(buildings.begin(), buildings.end(),
                           [&](const pb::StreetRushBuildingInfo& held) { return held.pos() == building.pos(); }),
            buildings.end());
        buildings.push_back(building);
    }
    // Replaced buildings were appended at the end, so the ascending order has to be restored
    // before anyone reads the list.
    std::stable_sort(buildings.begin(), buildings.end(), sortBuildingInfo);
    BattleModeNotices::kUpdateStreetOverlordInfo.post();
}

void StreetRushProxy::onSucceedResetByMoney(vela::VLObject*)
{
    // The paid reset's confirmation carries nothing: its arrival is the news.
    resetDone = true;
    pb::CharDef& charDef = *PlayerInfoData::getInstance()->mutableCharDef();
    // Counted locally so that getRemainResetCount drops by one without new character data from the
    // server.
    charDef.set_dailyresetstreetrushmodecount(charDef.dailyresetstreetrushmodecount() + 1);
    charDef.set_lastresetstreetrushmodetime(TimeData::getInstance()->getNowTimeStamp());
    BattleModeNotices::kUpdateStreetOverlordRemainReloadCount.post();
}

void StreetRushProxy::onSelectGarrisonGeneral(vela::VLObject* object)
{
    pb::msg_setResidentGeneralsRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_setResidentGeneralsRes")) {
        return;
    }
    // Only an explicit OK counts: the field is optional and has no default.
    if (!reply.has_res() || reply.res() != pb::msg_setResidentGeneralsRes::OK) {
        return;
    }
    pb::StreetRushBuildingInfo* building = getShowGarrisonGeneralInfo();
    // The pending name is used up here, and the explicit clear is needed because a moved-from
    // string has no guaranteed content. A refused reply returns earlier and leaves the name in
    // place.
    const std::string general = std::move(pendingGarrisonGeneral);
    pendingGarrisonGeneral.clear();
    VL_RETURN_IF(!building, , "no building takes the garrison of %s", general.c_str());
    // An empty name adds no garrison, yet the success notice below is still posted.
    if (!general.empty()) {
        building->add_garrisongenerals(general);
        if (const pb::CharacterGeneralDef2* held = GeneralData2::getInstance()->getCharacterGeneral(general)) {
            // Goes through the general's five adjutant places and skips the empty ones: with only
            // the first and third filled, two ids are added. They let generalIsGarrison report
            // these adjutants as taken.
            for (const std::string* adjutant : {&held->adjutant1ids(), &held->adjutant2ids(), &held->adjutant3ids(),
                                                &held->adjutant4ids(), &held->adjutant5ids()}) {
                if (!adjutant->empty()) {
                    building->add_garrisonadjutantgenerals(*adjutant);
                }
            }
        }
    }
    BattleModeNotices::kSetGarrisonGeneralSuccess.post(vela::VLInteger::create(building->pos()));
}

void StreetRushProxy::onGainStreetRushReward(vela::VLObject* object)
{
    pb::msg_gainStreetRushPrizeRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_gainStreetRushPrizeRes")) {
        return;
    }
    // The field defaults to OK: an empty reply is no confirmation.
    if (!reply.has_res() || reply.res() != pb::msg_gainStreetRushPrizeRes::OK) {
        return;
    }
    // Once marked, the building no longer holds back getCanEnterNextSection. If its position is
    // not in the list, only the notice goes out.
    if (pb::StreetRushBuildingInfo* building = getBuildingInfoByPos(pendingPrizePos)) {
        building->set_isprizegained(true);
    }
    BattleModeNotices::kGainStreetRushPrizeSuccess.post(vela::VLInteger::create(pendingPrizePos));
}
