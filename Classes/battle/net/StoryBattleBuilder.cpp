/*
 * Assembles a battle from one PVE section: the section names the story script and the map, gives
 * the local player's start city and lists the NPCs. The local player is added first and the NPCs
 * last, with the boss between them in a boss rush, so the order of the players is fixed. The two
 * NPC functions are static and write only to the player they are given, reading the NPC, general
 * and soldier tables. The general's function relies on the player's level, so that has to be set
 * before it is called.
 */
#include "battle/net/StoryBattleBuilder.h"

#include "battle/BattleText.h"
#include "battle/config/BattleConfig.h"
#include "common/ConfigManager.h"
#include "manager/LanguageManager.h"
#include "model/data/GeneralData2.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SoldierData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A template's innate abilities that a player of `level` has: the k-th
// (k = 1..5) from level 10k on, when it names one.
template <typename Template, typename Ids>
void addInnateAbilities(const Template& record, int level, Ids* ids)
{
    // The array's order is the unlock order. A level of 35 passes the thresholds 10, 20 and 30, so
    // the first three are considered; a slot holding 0 is skipped and later slots do not move up.
    const std::array<int32_t, 5> abilities = {record.innateability1id(), record.innateability2id(),
                                              record.innateability3id(), record.innateability4id(),
                                              record.innateability5id()};
    for (int k = 1; k <= 5; ++k) {
        if (level >= 10 * k && abilities[k - 1] > 0) {
            ids->Add(abilities[k - 1]);
        }
    }
}

}  // namespace

bool CStoryBattleBuilder::build(unsigned int battleId, const pb::PveMap* section)
{
    if (section == nullptr) {
        return false;
    }
    setBattleId(battleId);
    if (!loadSection(*section)) {
        return false;
    }
    // Only this build takes the cloud setting from the section; buildBossRush leaves the map's
    // value as loading left it.
    map.set_hascloud(section->hascloud());
    if (!addLocalPlayer(*section, 1.0f, debug)) {
        return false;
    }
    addNpcPlayers(*section);
    return true;
}

bool CStoryBattleBuilder::buildBossRush(unsigned int stage, const pb::BattlePlayerDef* enemy, int soldierBattles)
{
    if (enemy == nullptr) {
        return false;
    }
    // Looked up before anything is written, so an unknown stage leaves both records as they were.
    const pb::PveMap* section = PVEData::getInstance()->getPveMap(kBossRushChapter, static_cast<int>(stage));
    if (section == nullptr) {
        return false;
    }
    setup.set_battlemode(pb::BOSS_RUSH);
    if (!loadSection(*section)) {
        return false;
    }
    // A war soldier weakens with every boss-rush battle it fought before.
    const auto fought = static_cast<uint32_t>(soldierBattles);
    const auto downRate = static_cast<uint32_t>(ConfigManager::getInstance()->bossRushDownRate);
    // The rate is a percentage per battle fought: a rate of 5 after 3 battles gives 0.15, so the
    // local player is built with a ratio of 0.85. The first battle, with none fought, keeps the
    // ratio at 1.
    const float down = static_cast<float>(downRate * fought) / 100.0f;
    // The debug flag is not passed on, so a boss rush uses the player's own data even in a debug
    // builder.
    if (!addLocalPlayer(*section, 1.0f - down, false)) {
        return false;
    }
    pb::BattlePlayerDef* boss = setup.add_players();
    *boss = *enemy;
    // These fields are overwritten after the copy, so the name, id and team the enemy came with do
    // not reach the battle, while the caller's record keeps them.
    boss->set_charname(LanguageManager::translate("BOSSRUSH_ENEMY_PLAYER_NAME"));
    boss->set_charid(kBossCharId);
    boss->set_team(2);
    addNpcPlayers(*section);
    return true;
}

bool CStoryBattleBuilder::loadSection(const pb::PveMap& section)
{
    setup.set_storyscript(section.storyurl());
    setup.set_mapid(section.mapid());
    if (!CBattleConfig::sharedBattleConfigManager()->loadPveMap(section.star1conddesc(), section.resourceurl(), &map)) {
        return false;
    }
    map.set_style(section.style());
    return true;
}

bool CStoryBattleBuilder::addLocalPlayer(const pb::PveMap& section, float ratio, bool fromDebugSettings)
{
    // The player is filled in place, so when its data cannot be built, the entry already added
    // remains in the failed set-up.
    pb::BattlePlayerDef* self = setup.add_players();
    if (fromDebugSettings) {
        *self = CBattleConfig::sharedBattleConfigManager()->selfPlayer;
    } else if (!PlayerInfoData::getInstance()->buildBattlePlayerInfo(self, 1, 0, ratio, nullptr)) {
        return false;
    }
    // Set here for both sources, since the debug settings' player is copied whole. The start city
    // is then appended to the player's list.
    self->set_team(1);
    self->add_initcitys()->set_cityid(battle::parseInt(section.startposinfo().c_str()));
    return true;
}

// Each piece between bars holds four integers in a fixed order: NPC id, team, start city and
// initial soldiers. Missing ones count as 0 and further ones are ignored, so a piece with 7, 2 and
// 15 places NPC 7 in team 2 at city 15 with 0 soldiers.
void CStoryBattleBuilder::addNpcPlayers(const pb::PveMap& section)
{
    for (const std::string& piece : battle::splitTokens(section.npcinfo(), "|")) {
        std::array<int, 4> values = {0, 0, 0, 0};
        const std::vector<int> numbers = battle::parseIntList(piece);
        for (size_t i = 0; i < values.size() && i < numbers.size(); ++i) {
            values[i] = numbers[i];
        }
        buildNpcBattlePlayerInfo(static_cast<unsigned int>(values[0]), static_cast<unsigned int>(values[1]),
                                 static_cast<unsigned int>(values[2]), static_cast<unsigned int>(values[3]),
                                 setup.add_players());
    }
}

// The lookups all come before the first write, so a missing record leaves the player exactly as it
// was passed in rather than half filled.
void CStoryBattleBuilder::buildNpcBattlePlayerInfo(unsigned int npcId, unsigned int team, unsigned int cityId,
                                                   unsigned int initSoldiers, pb::BattlePlayerDef* player)
{
    if (player == nullptr) {
        return;
    }
    const NpcInfo* npc = PVEData::getInstance()->getNpcInfo(static_cast<int>(npcId));
    if (npc == nullptr) {
        return;
    }
    const pb::GeneralTemplateDef2* leader = GeneralData2::getInstance()->getGeneralTemplate(npc->defaultWarGeneralId);
    if (leader == nullptr) {
        return;
    }
    const pb::SoldierTemplateDef* soldier = SoldierData::getInstance()->getSoldierTemplate(npc->warSoldierTemplateId);
    if (soldier == nullptr) {
        return;
    }
    player->set_npcheadresource(leader->resource());
    player->set_charid(std::to_string(static_cast<int>(npcId)));
    player->set_charname(npc->npcName);
    player->set_level(npc->npcLevel);
    player->set_sex(2);
    player->set_team(static_cast<int>(team));
    // A skill's levels have consecutive ids starting at the template's id for level 1: a base of
    // 500 at NPC level 3 gives 502.
    player->set_skillid(leader->skillid() + npc->npcLevel - 1);
    player->set_isnpc(true);
    player->set_npcgeneralid(npc->defaultWarGeneralId);
    addInnateAbilities(*leader, player->level(), player->mutable_innateabilityids());

    // The attributes are the soldier template's own numbers; the NPC's level does not scale them.
    pb::BaseBattlePropertyDef* property = player->mutable_property();
    property->set_attack(soldier->attack());
    property->set_defence(soldier->defence());
    property->set_conscribe(soldier->conscribe());
    property->set_walkspeed(soldier->walkspeed());
    property->set_crit(soldier->crit());
    property->set_anticrit(soldier->anticrit());
    property->set_hit(soldier->hit());
    property->set_evade(soldier->evade());

    pb::BattlePlayerCityDef* start = player->add_initcitys();
    start->set_cityid(static_cast<int>(cityId));
    start->set_initsoldiers(static_cast<int>(initSoldiers));
    player->set_warsoldiertemplateid(npc->warSoldierTemplateId);
    // This has to follow set_level above, as each general's skill and abilities are worked out
    // from the player's level. A slot holding 0 adds no general, so the list can be shorter than
    // four.
    for (int general : {npc->warGeneral1Id, npc->warGeneral2Id, npc->warGeneral3Id, npc->warGeneral4Id}) {
        buildNpcBattleGeneralInfo(static_cast<unsigned int>(general), player);
    }
}

void CStoryBattleBuilder::buildNpcBattleGeneralInfo(unsigned int generalTemplateId, pb::BattlePlayerDef* player)
{
    if (generalTemplateId == 0 || player == nullptr) {
        return;
    }
    const pb::GeneralTemplateDef2* record =
        GeneralData2::getInstance()->getGeneralTemplate(static_cast<int>(generalTemplateId));
    if (record == nullptr) {
        return;
    }
    pb::BattlePlayerGeneralDef* general = player->add_wargenerals();
    // The template id also serves as the general's own id, so two generals of one template in a
    // line-up would share it.
    general->set_generalid(std::to_string(static_cast<int>(generalTemplateId)));
    general->set_templateid(static_cast<int>(generalTemplateId));
    general->set_generalname(record->name());
    general->set_resource(record->resource());
    // Uses the player's level, not one of the general's own, by the same step of one id per level
    // as the leader's skill.
    general->set_skillid(record->skillid() + player->level() - 1);
    addInnateAbilities(*record, player->level(), general->mutable_innateabilityids());
}
