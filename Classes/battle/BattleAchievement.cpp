/*
 * Turns the state of the battle into achievement measurements. The frame check walks the cities of
 * every player, the order check works out what each sending city gives up, and both end in
 * checkAchievementByID(), which passes the value to the installed model unless the current map has
 * closed the checks. The small-send records are the only state kept from one order to the next.
 */
#include "battle/BattleAchievement.h"

#include "battle/BattleDataManager.h"
#include "battle/BattleText.h"
#include "battle/city/City.h"
#include "battle/include/BattleTableRows.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "pb/battle.pb.h"
#include "platform/VLCommon.h"

#include <cmath>

namespace {
BattleAchievement* s_battleAchievement = nullptr;

// A send of fewer soldiers than this from one city counts as small.
constexpr float kSmallSend = 5;
// The success code of CCity::isCanSendTroopsTo.
constexpr int kCanSend = 1;
}  // namespace

void BattleAchievementModel::addAchievementConfig(const AchievementConfigs& row)
{
    vela::VLLog("no battle-mode model: achievement %d is dropped", row.AchievementId);
}

BattleAchievement* BattleAchievement::getInstance()
{
    if (!s_battleAchievement) {
        s_battleAchievement = new BattleAchievement();
    }
    return s_battleAchievement;
}

void BattleAchievement::destroyInstance()
{
    if (s_battleAchievement) {
        s_battleAchievement->release();
        s_battleAchievement = nullptr;
    }
}

void BattleAchievement::checkAchievementByID(int type, int value)
{
    const CMapLayer* map = CMapLayer::current();
    // With no current map the measurement still goes through.
    if (map != nullptr && map->getSwitches().closeAchievementCheck) {
        return;
    }
    BattleAchievementModel::current().checkAchievementByID(type, value);
}

void BattleAchievement::checkNonZero(int type, int value)
{
    if (value != 0) {
        checkAchievementByID(type, value);
    }
}

void BattleAchievement::checkFrameEvent()
{
    const CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    const CBattlePlayer* self = registry->getSelfBattlePlayer();
    if (self == nullptr) {
        return;
    }
    // A double holds the sum of whole counts up to 2^53 exactly; the figure measured saturates at int's range.
    double total = 0;
    // Own cities holding 120 and 80 soldiers report 120 and 80 one by one, then 200 as the sum.
    for (const CCity* city : self->getOccupyCitys()) {
        checkSingleCitySoldiers(battle::saturateInt(city->getCurSoldiers()));
        checkBeAttackCityCountAtMoment(city->encircleSoldierCount(false));
        total += city->getCurSoldiers();
    }
    checkAllCitysSoldiers(battle::saturateInt(total));
    for (const CBattlePlayer* player : registry->getAllBattlePlayer()) {
        // Own cities were measured above; the players are told apart by character id.
        if (player->getCharId() == self->getCharId()) {
            continue;
        }
        for (const CCity* city : player->getOccupyCitys()) {
            checkAttackCityCountAtMoment(city->encircleSoldierCount(true));
        }
    }
}

void BattleAchievement::checkSendtropsEvent(const pb::SoldierOpt& order)
{
    vela::VLLog("%s", order.charid().c_str());
    CMapLayer* map = CMapLayer::current();
    if (map == nullptr) {
        return;
    }
    int extra = 0;
    for (int id : order.frommapcityids()) {
        CCity* from = map->getCity(static_cast<unsigned int>(id));
        if (from == nullptr || from->getOwner() == nullptr) {
            continue;
        }
        CCity* to = map->getCity(static_cast<unsigned int>(order.tomapcityid()));
        if (from->isCanSendTroopsTo(to) != kCanSend) {
            continue;
        }
        const auto half = static_cast<unsigned int>(std::floor(from->getCurSoldiers() / 2.0));
        const auto size = static_cast<unsigned int>(from->getOwner()->getArmySoldierCount());
        // Half the garrison goes, in armies of the owner's size, rounded up: 45 soldiers send 22,
        // which at size 10 makes 3 armies and adds 2 to extra. A size of zero gives no armies
        // instead of a division by zero.
        const unsigned int armies = size == 0 ? 0 : half / size + (half % size != 0 ? 1 : 0);
        checkSoldiersCount(static_cast<int>(half));
        if (armies >= 2) {
            extra += static_cast<int>(armies) - 1;
        } else if (static_cast<float>(half) < kSmallSend) {
            // A new record starts with a count of 1, so only a city already recorded is counted
            // up. A garrison of 9 sends 4 and lands here; one army of 8 counts as neither case.
            auto [record, made] = smallSends.try_emplace(id);
            if (!made) {
                ++record->second.count;
            }
            record->second.marked = true;
        }
    }
    // The same sum goes out as two types: one is the figure for this order alone, the other is
    // added up by the model.
    checkSendtropsCountCross100AtMoment(extra);
    checkSendtropsCountCross100(extra);
    // Keeps the cities that made a small send in this order, reporting 1 for each, and clears the
    // mark for the next order. If cities 3 and 5 are recorded and the next order has a small send
    // from 3 alone, 3 stays with a count of 2 and 5 is erased, so its count starts again at 1.
    for (auto it = smallSends.begin(); it != smallSends.end();) {
        if (it->second.marked) {
            checkCitySendtropTimeAndCount(1);
            it->second.marked = false;
            ++it;
        } else {
            it = smallSends.erase(it);
        }
    }
}
