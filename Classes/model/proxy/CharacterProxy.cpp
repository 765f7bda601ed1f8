#include "model/proxy/CharacterProxy.h"

#include "model/data/AbilityData.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SoldierLookup.h"
#include "model/data/TimeData.h"
#include "model/proxy/GeneralProxy2.h"
#include "platform/VLCommon.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCharacterTemplateId = 1;

}  // namespace

CharacterProxy* CharacterProxy::getInstance()
{
    static CharacterProxy* instance = new CharacterProxy();
    return instance;
}

void CharacterProxy::clearPlayerState()
{
    // The template pointer goes too: tests replace the general table.
    characterTemplate = nullptr;
    hireInnateAbilities.clear();
    formationConfigs.clear();
    currentWarGeneralIds.clear();
    currentWarSoldierTemplateId = 0;
    currentFormationId = 0;
}

pb::HireInnateAbilityInfo* CharacterProxy::getCharacterHireInnateAbility(int innateAbilityId) const
{
    return getGeneralHireInnateAbility("", innateAbilityId);
}

std::vector<pb::HireInnateAbilityInfo*> CharacterProxy::getCharacterHireInnateAbilitys() const
{
    return getGeneralHireInnateAbilitys("");
}

pb::HireInnateAbilityInfo* CharacterProxy::getGeneralHireInnateAbility(const char* generalId, int innateAbilityId) const
{
    for (const auto& hire : hireInnateAbilities) {
        if (hire->generalid() == generalId && hire->innateabilityid() == innateAbilityId) {
            return hire.get();
        }
    }
    return nullptr;
}

std::vector<pb::HireInnateAbilityInfo*> CharacterProxy::getGeneralHireInnateAbilitys(const char* generalId) const
{
    std::vector<pb::HireInnateAbilityInfo*> hires;
    for (const auto& hire : hireInnateAbilities) {
        if (hire->generalid() == generalId) {
            hires.push_back(hire.get());
        }
    }
    return hires;
}

bool CharacterProxy::isHireInnateExpire(int64_t hireTime)
{
    const int64_t now = TimeData::getInstance()->getNowTimeStamp();
    const double elapsed = std::ceil(static_cast<double>(now - hireTime));
    const int remaining = static_cast<int>(static_cast<double>(kHireSeconds) - elapsed);
    return remaining <= 0;
}

pb::HireInnateAbilityInfo* CharacterProxy::setHireInnateAbility(const pb::HireInnateAbilityInfo* info)
{
    VL_RETURN_NULL_IF(!info, "no hire record");
    pb::HireInnateAbilityInfo* stored = getGeneralHireInnateAbility(info->generalid().c_str(), info->innateabilityid());
    if (!stored) {
        hireInnateAbilities.push_back(std::make_unique<pb::HireInnateAbilityInfo>());
        stored = hireInnateAbilities.back().get();
    }
    stored->CopyFrom(*info);
    if (stored->generalid().empty()) {
        AbilityData::getInstance()->refreshCharacterPowerDef(false, FIGHTING_REFRESH_EXCEPT_EQUIP);
    }
    return stored;
}

pb::BattleFormationConfigDef* CharacterProxy::getBattleFormationConfig(int formationId) const
{
    const auto found = formationConfigs.find(formationId);
    return found == formationConfigs.end() ? nullptr : found->second.get();
}

pb::BattleFormationConfigDef* CharacterProxy::storeBattleFormationConfig(const pb::BattleFormationConfigDef& config)
{
    auto& stored = formationConfigs[config.formationid()];
    stored = std::make_unique<pb::BattleFormationConfigDef>(config);
    return stored.get();
}

void CharacterProxy::setCurrentFormationId(int formationId)
{
    currentFormationId = formationId;
    currentWarSoldierTemplateId = 0;
    currentWarGeneralIds.clear();
    const pb::BattleFormationConfigDef* config = getBattleFormationConfig(formationId);
    if (!config && formationId != 0) {
        config = getBattleFormationConfig(1);
    }
    if (!config) {
        return;
    }
    currentWarSoldierTemplateId = config->warsoldiertemplateid();
    for (const std::string* id :
         {&config->wargeneral1id(), &config->wargeneral2id(), &config->wargeneral3id(), &config->wargeneral4id()}) {
        if (!id->empty()) {
            currentWarGeneralIds.push_back(*id);
        }
    }
}

bool CharacterProxy::isCurrentWarGeneral(const char* generalId) const
{
    return std::find(currentWarGeneralIds.begin(), currentWarGeneralIds.end(), generalId) != currentWarGeneralIds.end();
}

void CharacterProxy::addCurrentWarGeneral(const char* generalId)
{
    if (generalId[0] != '\0' && !isCurrentWarGeneral(generalId)) {
        currentWarGeneralIds.emplace_back(generalId);
    }
}

void CharacterProxy::removeCurrentWarGeneral(const char* generalId)
{
    const auto found = std::find(currentWarGeneralIds.begin(), currentWarGeneralIds.end(), generalId);
    if (found != currentWarGeneralIds.end()) {
        currentWarGeneralIds.erase(found);
    }
}

int CharacterProxy::getCanJoinBattleSoldierCount() const
{
    const pb::CharDef& character = PlayerInfoData::getInstance()->charDef;
    int count = 0;
    for (const pb::SoldierTemplateDef* kind : SoldierLookup::getSoldiersTemplate()) {
        if (kind && kind->templateid() != currentWarSoldierTemplateId &&
            kind->needcharacterlevel() <= character.level() && kind->needviplevel() <= character.viplevel()) {
            ++count;
        }
    }
    return count;
}

const pb::GeneralTemplateDef2* CharacterProxy::getCharacterTemplate()
{
    if (!characterTemplate) {
        characterTemplate = GeneralData2::getInstance()->getGeneralTemplate(kCharacterTemplateId);
    }
    return characterTemplate;
}

float CharacterProxy::getStarLevelEffect(int starLevel)
{
    return GeneralProxy2::getStarLevelEffect(starLevel);
}

int CharacterProxy::characterAttribute(BaseField base, IncField inc)
{
    const pb::GeneralTemplateDef2* leader = getCharacterTemplate();
    VL_RETURN_IF(!leader, 0, "no general template %d for the character", kCharacterTemplateId);
    const pb::CharDef& character = PlayerInfoData::getInstance()->charDef;
    return GeneralProxy2::getProperty((leader->*base)(), (leader->*inc)(), character.level(), character.starlevel());
}

int CharacterProxy::getCharacterAttack()
{
    return characterAttribute(&pb::GeneralTemplateDef2::attack, &pb::GeneralTemplateDef2::strengthenattackinc);
}

int CharacterProxy::getCharacterDefence()
{
    return characterAttribute(&pb::GeneralTemplateDef2::defence, &pb::GeneralTemplateDef2::strengthendefenceinc);
}

int CharacterProxy::getCharacterWalkSpeed()
{
    return characterAttribute(&pb::GeneralTemplateDef2::walkspeed, &pb::GeneralTemplateDef2::strengthenwalkspeedinc);
}

int CharacterProxy::getCharacterConscribe()
{
    return characterAttribute(&pb::GeneralTemplateDef2::conscribe, &pb::GeneralTemplateDef2::strengthenconscribeinc);
}

int CharacterProxy::getCharacterCrit()
{
    return characterAttribute(&pb::GeneralTemplateDef2::crit, &pb::GeneralTemplateDef2::strengthencritinc);
}

int CharacterProxy::getCharacterAntiCrit()
{
    return characterAttribute(&pb::GeneralTemplateDef2::anticrit, &pb::GeneralTemplateDef2::strengthenanticritinc);
}

int CharacterProxy::getCharacterHit()
{
    return characterAttribute(&pb::GeneralTemplateDef2::hit, &pb::GeneralTemplateDef2::strengthenhitinc);
}

int CharacterProxy::getCharacterEvade()
{
    return characterAttribute(&pb::GeneralTemplateDef2::evade, &pb::GeneralTemplateDef2::strengthenevadeinc);
}

double CharacterProxy::getNextStarLevelIncValue(double inc) const
{
    const pb::CharDef& character = PlayerInfoData::getInstance()->charDef;
    const int star = character.starlevel();
    if (star >= kTopStarLevel) {
        return 0.0;
    }
    const double grown = inc * character.level();
    return std::trunc(grown * getStarLevelEffect(star + 1)) - std::trunc(grown * getStarLevelEffect(star));
}
