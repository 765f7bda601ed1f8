// The local player's battle record for the battles the client builds.

#include "model/data/PlayerInfoData.h"

#include "model/data/AbilityData.h"
#include "model/data/CharacterData.h"
#include "model/data/GeneralData2.h"
#include "model/data/ModelLookups.h"
#include "model/data/SkillData.h"
#include "platform/VLCommon.h"
#include "utils/MathUtils.h"

#include <algorithm>

namespace {

// Caps only the list a caller hands to buildBattlePlayerInfo; the formation path reads four named
// fields and so needs no cap.
constexpr size_t kWarGenerals = 4;

// Appends the ids of the table's abilities among `ids`, in order; ids not in the table are dropped.
void appendKnownAbilities(const std::vector<int>& ids, google::protobuf::RepeatedField<int32_t>* out)
{
    // The table lookup answers null for id 0, so an unset star slot drops out here and the callers
    // need not filter it. A repeated id is kept and written twice.
    for (int id : ids) {
        if (const pb::InnateAbilityDef* ability = SkillData::getInstance()->getInnateAbility(id)) {
            out->Add(ability->innateabilityid());
        }
    }
}

// Adds to the end of ids without looking for duplicates, so a hired ability the owner also has by
// star level appears twice.
void appendHired(const std::vector<pb::HireInnateAbilityInfo*>& hires, std::vector<int>& ids)
{
    for (const pb::HireInnateAbilityInfo* hire : hires) {
        if (!CharacterData::isHireInnateExpire(hire->starhiretime())) {
            ids.push_back(hire->innateabilityid());
        }
    }
}

// The leader's star abilities up to its star level, then its hires in force.
std::vector<int> leaderAbilities(const pb::CharDef& character)
{
    // Index k - 1 holds the ability of star k. The loop below relies on this order: star level 3
    // takes stars[0] to stars[2].
    const int stars[] = {character.star1innateabilityid(), character.star2innateabilityid(),
                         character.star3innateabilityid(), character.star4innateabilityid(),
                         character.star5innateabilityid()};
    std::vector<int> ids;
    for (int k = 1; k <= 5; ++k) {
        if (character.starlevel() >= k) {
            ids.push_back(stars[k - 1]);
        }
    }
    appendHired(CharacterData::getInstance()->getHireInnateAbilitys(""), ids);
    return ids;
}

// A general's template abilities unlocked by its star level or hired by
// talent, then its hire records in force.
std::vector<int> generalAbilities(const pb::CharacterGeneralDef2& general, const pb::GeneralTemplateDef2& config)
{
    // Runs parallel to hireTimes below: the same index means the same slot in both, so a
    // reordering must touch the two arrays together.
    const int slots[] = {config.innateability1id(), config.innateability2id(), config.innateability3id(),
                         config.innateability4id(), config.innateability5id()};
    const int64_t hireTimes[] = {general.talent1hiretime(), general.talent2hiretime(), general.talent3hiretime(),
                                 general.talent4hiretime(), general.talent5hiretime()};
    std::vector<int> ids;
    for (int k = 1; k <= 5; ++k) {
        const int id = slots[k - 1];
        // Either condition opens a slot by itself, and a slot without a template ability (id 0)
        // never opens. With star level 2 and only the fourth talent hire still running, slots 1, 2
        // and 4 are taken.
        if (id > 0 && (general.starlevel() >= k || !CharacterData::isHireInnateExpire(hireTimes[k - 1]))) {
            ids.push_back(id);
        }
    }
    appendHired(CharacterData::getInstance()->getHireInnateAbilitys(general.generalid()), ids);
    return ids;
}

// Adds one general to the record, or nothing when the player does not hold the id or its template
// is unknown. Both lookups come before add_wargenerals, so a skipped general leaves no half-filled
// entry behind.
void addWarGeneral(pb::BattlePlayerDef* player, const std::string& id)
{
    const GeneralData2* generals = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(id);
    const pb::GeneralTemplateDef2* config = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
    if (!config) {
        return;
    }
    pb::BattlePlayerGeneralDef* entry = player->add_wargenerals();
    entry->set_generalid(id);
    entry->set_templateid(general->templateid());
    entry->set_generalname(config->name());
    entry->set_resource(config->resource());
    entry->set_skillid(general->skillid());
    entry->set_level(general->level());
    entry->set_starlevel(general->starlevel());
    appendKnownAbilities(generalAbilities(*general, *config), entry->mutable_innateabilityids());
}

// The eight properties of the line-up: the generals' and the leader's
// attributes, each raised by the soldier's rate in ten-thousandths, then
// scaled by `ratio` (a boss rush weakens a soldier that fought before).
void setLineUpProperty(pb::BattlePlayerDef* player, const std::vector<std::string>& ids, int soldierTemplateId,
                       float ratio)
{
    // Sums over the whole id list, not over the entries addWarGeneral wrote to the record.
    const FightingPowerDef sum = AbilityData::getInstance()->byGeneralsGetFightPower(ids, 0);
    float attack = sum.attack, defence = sum.defence, walkSpeed = sum.walkSpeed, conscribe = sum.conscribe;
    float crit = sum.crit, antiCrit = sum.antiCrit, hit = sum.hit, evade = sum.evade;
    // Without a soldier template the sums stay unraised, but they are still scaled and written
    // below.
    if (const pb::SoldierTemplateDef* soldier = ModelLookups::current().soldierTemplate(soldierTemplateId)) {
        // A rate of 2500 turns 400 into 400 + 400 * 0.25 = 500. The float divisor matters: an
        // integer division would cut every rate below 10000 to 0.
        const auto raise = [](float& value, int rate) { value = value + value * (rate / 10000.0f); };
        raise(attack, soldier->attack());
        raise(defence, soldier->defence());
        raise(walkSpeed, soldier->walkspeed());
        raise(conscribe, soldier->conscribe());
        raise(crit, soldier->crit());
        raise(antiCrit, soldier->anticrit());
        raise(hit, soldier->hit());
        raise(evade, soldier->evade());
    }
    // Applied last, so values stay floats through the raise and become integers once: the 500
    // above at ratio 0.5 is written as 250.
    const auto scaled = [ratio](float value) { return MathUtils::saturatedInt32(value * ratio); };
    pb::BaseBattlePropertyDef* property = player->mutable_property();
    property->set_attack(scaled(attack));
    property->set_defence(scaled(defence));
    property->set_walkspeed(scaled(walkSpeed));
    property->set_conscribe(scaled(conscribe));
    property->set_crit(scaled(crit));
    property->set_anticrit(scaled(antiCrit));
    property->set_hit(scaled(hit));
    property->set_evade(scaled(evade));
}

}  // namespace

// Fills the leader's part first, then picks formation, soldier and generals, and ends with the
// properties that depend on all three. Generals and abilities are appended, so the caller should
// pass an empty record. When it returns false for a missing formation, the leader's fields are
// already written, and the record must not be used as complete.
bool PlayerInfoData::buildBattlePlayerInfo(pb::BattlePlayerDef* player, int formationId, int warSoldierTemplateId,
                                           float ratio, const std::vector<std::string>* warGeneralIds) const
{
    VL_RETURN_FALSE_IF(!player, "no record to fill");
    player->set_charid(charDef.charid());
    player->set_charname(charDef.charname());
    player->set_sex(charDef.gender());
    player->set_level(charDef.level());
    player->set_fightingpower(fightingPower.fightingpower());
    player->set_skillid(charDef.currentuseskillid());
    player->mutable_avatarinfo()->CopyFrom(avatarInfo);
    appendKnownAbilities(leaderAbilities(charDef), player->mutable_innateabilityids());

    const CharacterData* character = CharacterData::getInstance();
    const pb::BattleFormationConfigDef* config = character->getBattleFormationConfig(formationId);
    // An unknown formation id falls back to formation 1. The configuration is required even when
    // the caller names both soldier and generals.
    if (!config) {
        config = character->getBattleFormationConfig(1);
    }
    VL_RETURN_FALSE_IF(!config, "no formation %d and no formation 1", formationId);
    // Passing 0 means the caller has no choice of its own and takes the formation's soldier.
    const int soldier = warSoldierTemplateId != 0 ? warSoldierTemplateId : config->warsoldiertemplateid();

    std::vector<std::string> ids;
    // A non-null list replaces the formation's generals even when it is empty, which gives a
    // line-up without generals.
    if (warGeneralIds) {
        // The minimum keeps the end iterator inside the list: six ids give the first four, two ids
        // give both.
        ids.assign(warGeneralIds->begin(), warGeneralIds->begin() + std::min(warGeneralIds->size(), kWarGenerals));
    } else {
        for (const std::string* id :
             {&config->wargeneral1id(), &config->wargeneral2id(), &config->wargeneral3id(), &config->wargeneral4id()}) {
            // Empty slots close up: with only slots 1 and 3 set, the record gets two generals, in
            // slot order.
            if (!id->empty()) {
                ids.push_back(*id);
            }
        }
    }
    for (const std::string& id : ids) {
        addWarGeneral(player, id);
    }
    // A negative ratio counts as 0, which brings the properties to 0 instead of below it.
    setLineUpProperty(player, ids, soldier, std::max(ratio, 0.0f));
    player->set_warsoldiertemplateid(soldier);
    return true;
}
