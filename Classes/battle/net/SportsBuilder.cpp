/*
 * Fills a set-up record and a map record side by side, with the registry supplying the map record,
 * the battle constants and the random draws. A set-up from the server keeps its players as
 * received and only gains the map. A robot battle first builds the local player, then loads the
 * mode's map, copies both players in, places them and, in rank sports, scales the robot. On both
 * paths the map file is loaded before the record's look is added, and any step that fails ends the
 * build.
 */
#include "battle/net/SportsBuilder.h"

#include "battle/BattleDataManager.h"
#include "battle/config/BattleConfig.h"
#include "battle/utils/BattleMath.h"
#include "model/data/AbilityData.h"
#include "model/data/PlayerInfoData.h"
#include "support/VLJsonText.h"

#include <rapidjson/document.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

CBattleDataManager* registry()
{
    return CBattleDataManager::sharedBattleDataManager();
}

// A mode without a PVP map here gives null, which buildAgainst turns into a failed build. Street
// rush alone draws its map, so two battles of that mode can differ in map.
_GamePvpMap* mapOfMode(pb::BattleMode mode)
{
    switch (mode) {
    case pb::STREET_RUSH:
        return registry()->getRandomGamePvpMap2(2, -1);
    case pb::RANK_SPORTS:
        return registry()->getGamePvpMap(CSportsBuilder::kRankSportsMap);
    case pb::ROBOT_SPORTS:
    case pb::GENERAL:
        return registry()->getGamePvpMap(CSportsBuilder::kRobotSportsMap);
    default:
        return nullptr;
    }
}

// Appends to the player's list, so buildAgainst clears the copied start cities first; otherwise
// those of the source record would stay in front of the new ones.
void setStartCities(const std::vector<int>& cities, pb::BattlePlayerDef& player)
{
    for (int city : cities) {
        player.add_initcitys()->set_cityid(city);
    }
}

// The integer elements of member `name` of the start positions; false when there is no such array.
bool startSet(const rapidjson::Document& positions, const char* name, std::vector<int>& cities)
{
    // FindMember may only be called on a JSON object, so any other root has to be turned away
    // first.
    if (!positions.IsObject()) {
        return false;
    }
    const auto member = positions.FindMember(name);
    if (member == positions.MemberEnd() || !member->value.IsArray()) {
        return false;
    }
    for (const rapidjson::Value& element : member->value.GetArray()) {
        if (element.IsInt()) {
            cities.push_back(element.GetInt());
        }
    }
    return true;
}

// The product in single precision, truncated toward zero; a robot record's
// large value, or a factor from odd constants, saturates (NaN gives 0)
// instead of overflowing the conversion.
int32_t scaled(int32_t value, float factor)
{
    const float product = static_cast<float>(value) * factor;
    if (std::isnan(product)) {
        return 0;
    }
    // INT32_MAX has no exact float and rounds up to 2147483648, so the comparison must include
    // equality. The next smaller float, 2147483520, still fits the integer.
    if (product >= static_cast<float>(INT32_MAX)) {
        return INT32_MAX;
    }
    return product <= static_cast<float>(INT32_MIN) ? INT32_MIN : static_cast<int32_t>(product);
}

}  // namespace

bool CSportsBuilder::build(const pb::msg_BattleLoadingStartBro& received)
{
    setup = received;
    const _GamePvpMap* record = registry()->getGamePvpMap(static_cast<unsigned int>(setup.mapid()));
    if (record == nullptr || !loadMap(*record)) {
        return false;
    }
    takeMapLook(*record);
    return true;
}

bool CSportsBuilder::buildRobot(unsigned int battleId, const pb::BattlePlayerDef& robot, pb::BattleMode mode,
                                int streetRushValue, const std::vector<std::string>* generalIds)
{
    // Built apart from the set-up, so a local player that cannot be built leaves the set-up
    // untouched.
    pb::BattlePlayerDef self;
    if (!buildLocalPlayer(mode, streetRushValue, generalIds, self)) {
        return false;
    }
    // The fighting power comes from the ability data, not from the player record, and this holds
    // for a debug builder too.
    return buildAgainst(battleId, self, AbilityData::getInstance()->getCommonFightPower(), robot, mode);
}

bool CSportsBuilder::buildAgainst(unsigned int battleId, const pb::BattlePlayerDef& self, int64_t ownPower,
                                  const pb::BattlePlayerDef& robot, pb::BattleMode mode)
{
    // Only the set-up is cleared; the map keeps what it has, and takeMapLook appends its target
    // cities to it.
    setup.Clear();
    setup.set_battleid(static_cast<int>(battleId));
    setup.set_battlemode(mode);
    const _GamePvpMap* record = mapOfMode(mode);
    if (record == nullptr || !loadMap(*record)) {
        return false;
    }
    setup.set_mapid(static_cast<int>(record->MapId));
    // This pointer stays valid when the second player is added below, because a repeated message
    // field keeps its elements in place as it grows.
    pb::BattlePlayerDef* own = setup.add_players();
    *own = self;
    own->clear_initcitys();
    own->set_team(1);
    pb::BattlePlayerDef* opponent = setup.add_players();
    *opponent = robot;
    opponent->clear_initcitys();
    opponent->set_team(2);
    // Scaling comes after placing and changes the copy inside the set-up, so the caller's robot
    // record keeps its attributes.
    if (!placePlayers(*record, mode, *own, *opponent)) {
        return false;
    }
    if (mode == pb::RANK_SPORTS && !scaleRankSportsRobot(ownPower, *opponent)) {
        return false;
    }
    takeMapLook(*record);
    return true;
}

bool CSportsBuilder::loadMap(const _GamePvpMap& record)
{
    return CBattleConfig::sharedBattleConfigManager()->loadPvpMap(record.ConfigPath, record.BgPath, &map);
}

void CSportsBuilder::takeMapLook(const _GamePvpMap& record)
{
    map.set_style(record.Style);
    map.set_hascloud(record.HasCloud);
    for (int city : record.OccupyTargetCitys) {
        map.add_occupytargetcitys(city);
    }
}

bool CSportsBuilder::buildLocalPlayer(pb::BattleMode mode, int streetRushValue,
                                      const std::vector<std::string>* generalIds, pb::BattlePlayerDef& self) const
{
    // The debug battle's settings replace the whole player, so the street-rush value and the
    // general ids have no effect here.
    if (debug) {
        self = CBattleConfig::sharedBattleConfigManager()->selfPlayer;
        return true;
    }
    const bool streetRush = mode == pb::STREET_RUSH;
    // A street-rush line-up that cannot be filled fails the build like any other.
    return PlayerInfoData::getInstance()->buildBattlePlayerInfo(&self, 1, streetRush ? streetRushValue : 0, 1.0f,
                                                                streetRush ? generalIds : nullptr);
}

// With fixed sets the member's number decides who gets it. Otherwise the sets that exist are
// gathered first, so a missing "2" leaves "1", "3" and "4" at indexes 0 to 2, and the draws run
// over those.
bool CSportsBuilder::placePlayers(const _GamePvpMap& record, pb::BattleMode mode, pb::BattlePlayerDef& self,
                                  pb::BattlePlayerDef& robot)
{
    rapidjson::Document positions;
    if (vela::json::parse(positions, record.StartPosInfo.data(), record.StartPosInfo.size(), "start positions")
            .IsError()) {
        return false;
    }
    const bool fixedSets = mode == pb::ROBOT_SPORTS || mode == pb::GENERAL;
    std::vector<std::vector<int>> sets;
    for (int k = 1; k <= 4; ++k) {
        std::vector<int> cities;
        if (!startSet(positions, std::to_string(k).c_str(), cities)) {
            continue;
        }
        if (!fixedSets) {
            sets.push_back(std::move(cities));
        } else if (k <= 2) {
            setStartCities(cities, k == 1 ? self : robot);
        }
    }
    if (fixedSets) {
        return true;
    }
    if (sets.size() < 2) {
        return false;
    }
    // The result is used directly as an index, so the bound passed has to be the current number of
    // sets.
    const unsigned int robotSet = registry()->randomUint(0, static_cast<unsigned int>(sets.size()));
    setStartCities(sets[robotSet], robot);
    // Removing the robot's set keeps the two players from drawing the same one, which is why two
    // sets are the minimum. If the robot draws index 2 of four, the local player draws among "1",
    // "2" and "4".
    sets.erase(sets.begin() + robotSet);
    setStartCities(sets[registry()->randomUint(0, static_cast<unsigned int>(sets.size()))], self);
    return true;
}

// One factor is worked out from the power gap and applied to every attribute below. With A 4000, B
// 1 and C 0.5, a local player 2000 stronger gives r = 0.5 and a factor of 0.75, so an attack of
// 101 becomes 75. A local player 2000 weaker gives 1.25, and the attack becomes 126.
bool CSportsBuilder::scaleRankSportsRobot(int64_t ownPower, pb::BattlePlayerDef& robot)
{
    const BattleDef* constants = registry()->getBattleDef();
    if (constants == nullptr) {
        return false;
    }
    const int64_t gap = ownPower - robot.fightingpower();
    const bool weaker = gap < 0;
    const float magnitude = static_cast<float>(std::llabs(gap));
    float r = 0.0f;
    if (constants->Conf_Ranksports_Value_A > 0.0f) {
        r = magnitude / constants->Conf_Ranksports_Value_A;
    } else if (magnitude > 0.0f) {
        r = 1.0f;  // no scale for the gap: any gap counts whole
    }
    // Gaps larger than A count like A itself, so for a B that is not negative the factor stays
    // within C of 1.
    r = r <= 0.0f ? 0.0f : (r >= 1.0f ? 1.0f : r);
    const auto factor = static_cast<float>(
        1.0 - static_cast<double>(constants->Conf_Ranksports_Value_C) *
                  battle::math::pow(static_cast<double>(r), static_cast<double>(constants->Conf_Ranksports_Value_B)) *
                  (weaker ? -1.0 : 1.0));

    // The robot's fighting power is not scaled along with these attributes; it stays the value the
    // gap was measured from.
    const pb::BaseBattlePropertyDef before = robot.property();
    pb::BaseBattlePropertyDef* property = robot.mutable_property();
    property->set_attack(scaled(before.attack(), factor));
    property->set_defence(scaled(before.defence(), factor));
    property->set_conscribe(scaled(before.conscribe(), factor));
    property->set_walkspeed(scaled(before.walkspeed(), factor));
    property->set_crit(scaled(before.crit(), factor));
    property->set_anticrit(scaled(before.anticrit(), factor));
    property->set_hit(scaled(before.hit(), factor));
    property->set_evade(scaled(before.evade(), factor));

    // The robot's generals keep their names and levels, not their innate abilities or suit.
    for (pb::BattlePlayerGeneralDef& general : *robot.mutable_wargenerals()) {
        general.clear_innateabilityids();
        general.clear_suitlevel();
    }
    return true;
}
