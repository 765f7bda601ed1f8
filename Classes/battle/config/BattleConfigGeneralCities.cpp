// The three general-city tables.
#include "battle/config/BattleConfig.h"

#include "battle/BattleDataManager.h"
#include "battle/config/BattleConfigRows.h"

#include <rapidjson/document.h>

namespace {

using battle_config_rows::intOf;
using battle_config_rows::textOf;

// A record with the two fields every table starts with.
template <typename Def>
Def recordOf(const rapidjson::Value& row)
{
    Def def;
    def.CityId = intOf(row, "CityId");
    // The text is converted by generalCityResourceOf rather than stored as it stands, unlike
    // FireSound in the attack table.
    def.Resource = generalCityResourceOf(textOf(row, "Resource"));
    return def;
}

}  // namespace

// The prefix is joined without a separator, so it must bring its own slash: "dbc/" gives
// "dbc/attack_general_city.json".
bool CBattleConfig::loadAttackGeneralCityData(const std::string& prefix)
{
    const std::string path = prefix + "attack_general_city.json";
    // `path` has to live until forEachRow returns, as only its characters are passed. The rows are
    // handled within the call, so the local string is enough.
    return forEachRow(path.c_str(), [](const rapidjson::Value& row, unsigned int) {
        AttackGeneralCityDef def = recordOf<AttackGeneralCityDef>(row);
        def.BulletId = intOf(row, "BulletId");
        def.AttackRadius = intOf(row, "AttackRadius");
        def.FireIntervalTime = intOf(row, "FireIntervalTime");
        def.FireSound = textOf(row, "FireSound");
        def.FireOffsetX = intOf(row, "FireOffsetX");
        def.FireOffsetY = intOf(row, "FireOffsetY");
        def.AttackTargetForce = intOf(row, "AttackTargetForce");
        def.BulletHarm = intOf(row, "BulletHarm");
        // Registering row by row is still all or nothing for a malformed table, because forEachRow
        // refuses it before the first row arrives here.
        CBattleDataManager::sharedBattleDataManager()->addAttackGeneralCity(def);
    });
}

// Works like the attack reader, with both of its own fields read as whole numbers.
bool CBattleConfig::loadConscribeGeneralCityDef(const std::string& prefix)
{
    const std::string path = prefix + "conscribe_general_city.json";
    return forEachRow(path.c_str(), [](const rapidjson::Value& row, unsigned int) {
        ConscribeGeneralCityDef def = recordOf<ConscribeGeneralCityDef>(row);
        def.ConscribeSpeed = intOf(row, "ConscribeSpeed");
        def.CityMaxSoldier = intOf(row, "CityMaxSoldier");
        CBattleDataManager::sharedBattleDataManager()->addConscribeGeneralCity(def);
    });
}

// Covers the same eight properties that fillProperty reads for a player, here under capitalised
// keys. JSON keys are matched by exact case, so "Anticrit" would not be found as "AntiCrit".
bool CBattleConfig::loadSynthesizeGeneralCityDef(const std::string& prefix)
{
    const std::string path = prefix + "synthesize_general_city.json";
    return forEachRow(path.c_str(), [](const rapidjson::Value& row, unsigned int) {
        SynthesizeGeneralCityDef def = recordOf<SynthesizeGeneralCityDef>(row);
        def.Attack = intOf(row, "Attack");
        def.Defence = intOf(row, "Defence");
        def.Conscribe = intOf(row, "Conscribe");
        def.WalkSpeed = intOf(row, "WalkSpeed");
        def.Crit = intOf(row, "Crit");
        def.AntiCrit = intOf(row, "AntiCrit");
        def.Hit = intOf(row, "Hit");
        def.Evade = intOf(row, "Evade");
        CBattleDataManager::sharedBattleDataManager()->addSynthesizeGeneralCity(def);
    });
}
