#include "battle/player/BattlePlayer.h"

#include "battle/BattleDataManager.h"
#include "battle/base/sync_processor/StateWriter.h"

#include <algorithm>
#include <utility>

CBattlePlayer::CBattlePlayer(pb::BattlePlayerDef info) : info(std::move(info)) {}

CBattlePlayer::~CBattlePlayer() = default;

bool CBattlePlayer::isSelf() const
{
    return info.charid() == CBattleDataManager::sharedBattleDataManager()->getSelfCharId();
}

int CBattlePlayer::getArmySoldierCount()
{
    const BattleDef* def = CBattleDataManager::sharedBattleDataManager()->getBattleDef();
    if (def == nullptr || def->Conf_SendtroopsA == 0) {
        return 0;
    }
    return static_cast<int>(getConscribe() / def->Conf_SendtroopsA);
}

std::string CBattlePlayer::getWarSoldierResource() const
{
    return "soldier" + std::to_string(info.warsoldiertemplateid());
}

void CBattlePlayer::onOccupyCity(CCity* city)
{
    if (std::find(occupiedCities.begin(), occupiedCities.end(), city) == occupiedCities.end()) {
        occupiedCities.push_back(city);
    }
}

void CBattlePlayer::onLostCity(CCity* city)
{
    occupiedCities.erase(std::remove(occupiedCities.begin(), occupiedCities.end(), city), occupiedCities.end());
}

void CBattlePlayer::soldierDeathIncMoraleValue()
{
    const BattleDef* def = CBattleDataManager::sharedBattleDataManager()->getBattleDef();
    if (def != nullptr && morale < def->Conf_MoraleMaxValue) {
        morale += 1;
    }
}

void CBattlePlayer::writeState(CStateWriter& writer) const
{
    writer.field("team", info.team());
    writer.field("sendtroopsRate", sendtroopsRate);
    writer.field("cities", static_cast<unsigned int>(occupiedCities.size()));
    writer.field("reinforced", reinforcedSoldiers);
    writer.field("sentWaves", sentWaves);
    writer.field("killed", killedSoldiers);
    writer.field("lost", lostSoldiers);
    writer.field("killedUnits", killedUnits);
    writer.field("evaded", evadedHits);
    writer.field("fieldKills", fieldKills);
    writer.field("cityKills", cityKills);
    writer.field("fieldDeaths", fieldDeaths);
    writer.field("morale", morale);
}
