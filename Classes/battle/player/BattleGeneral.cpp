#include "battle/player/BattleGeneral.h"

#include "battle/BattleDataManager.h"
#include "battle/BattleOrders.h"
#include "battle/BattleTemplates.h"
#include "battle/SkillPresentation.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/player/AngerSkill.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/Skill.h"
#include "battle/player/SkillCastShow.h"
#include "pb/general.pb.h"
#include "pb/skill.pb.h"

#include <utility>

namespace {

double logicStep()
{
    return CSyncManager::sharedSyncManager()->getLogicElapsed();
}

}  // namespace

CBattleGeneral::CBattleGeneral(pb::BattlePlayerGeneralDef record)
    : info(std::move(record)),
      generalTemplate(BattleTemplates::current().getGeneralTemplate(info.templateid())),
      cooldownSeconds(BattleTemplates::current().enterCityCooldown()),
      cooldownElapsed(cooldownSeconds)
{
    if (generalTemplate != nullptr) {
        if (generalTemplate->quality() == 4) {
            styleLevel = 2;
        } else if (generalTemplate->quality() == 5) {
            styleLevel = 3;
        }
    }
}

CBattleGeneral::~CBattleGeneral()
{
    if (city != nullptr) {
        city->release();
    }
    if (skill != nullptr) {
        skill->release();
    }
    if (angerSkill != nullptr) {
        angerSkill->release();
    }
}

void CBattleGeneral::setOwner(CBattlePlayer* side)
{
    owner = side;
    if (skill != nullptr || angerSkill != nullptr) {
        return;
    }
    const int id = info.skillid();
    if (BattleTemplates::current().getAngerSkill(id) != nullptr) {
        auto* anger = new AngerSkill();
        if (anger->init(id, side)) {
            anger->onAdded(side);
            angerSkill = anger;
        } else {
            anger->release();
        }
    } else if (const pb::SkillDef* record = BattleTemplates::current().getSkill(id)) {
        skill = new CSkill();
        skill->init(record);
        skill->onAdded(side);
    }
}

void CBattleGeneral::onEnterCity(CCity* entered)
{
    if (entered != nullptr) {
        entered->retain();
    }
    if (city != nullptr) {
        city->release();
    }
    city = entered;
    cooldownElapsed = 0;
}

void CBattleGeneral::onLevelCity()
{
    if (city != nullptr) {
        city->release();
        city = nullptr;
    }
}

double CBattleGeneral::getEnterCityCooldown() const
{
    return cooldownElapsed < cooldownSeconds ? cooldownSeconds - cooldownElapsed : 0.0;
}

int CBattleGeneral::getGeneralTemplateId() const
{
    return generalTemplate != nullptr ? generalTemplate->templateid() : 0;
}

int CBattleGeneral::getGeneralType() const
{
    return generalTemplate != nullptr ? generalTemplate->type() : 0;
}

std::string CBattleGeneral::getOwnerCharId() const
{
    return owner != nullptr ? owner->getCharId() : std::string();
}

void CBattleGeneral::playEnterCitySound()
{
    if (generalTemplate != nullptr) {
        CBattleDataManager::sharedBattleDataManager()->playSound(
            ("sound/battle/sound/hero/" + generalTemplate->sound() + ".mp3").c_str());
    }
}

// A general without a template has no values of its own.
double CBattleGeneral::getAttack()
{
    return generalTemplate != nullptr ? generalTemplate->attack() : 0.0;
}
double CBattleGeneral::getDefence()
{
    return generalTemplate != nullptr ? generalTemplate->defence() : 0.0;
}
double CBattleGeneral::getConscribe()
{
    return generalTemplate != nullptr ? generalTemplate->conscribe() : 0.0;
}
double CBattleGeneral::getWalkSpeed()
{
    return generalTemplate != nullptr ? generalTemplate->walkspeed() : 0.0;
}
double CBattleGeneral::getCrit()
{
    return generalTemplate != nullptr ? generalTemplate->crit() : 0.0;
}
double CBattleGeneral::getAntiCrit()
{
    return generalTemplate != nullptr ? generalTemplate->anticrit() : 0.0;
}
double CBattleGeneral::getHit()
{
    return generalTemplate != nullptr ? generalTemplate->hit() : 0.0;
}
double CBattleGeneral::getEvade()
{
    return generalTemplate != nullptr ? generalTemplate->evade() : 0.0;
}

void CBattleGeneral::syncUpdate(double step)
{
    if (delayPending) {
        if (delayTimer < 1.3) {
            delayTimer += logicStep();
        } else {
            onDelayExecSkill();
        }
    }
    if (skill != nullptr) {
        skill->syncSkillUpdate(step);
    }
    if (angerSkill != nullptr) {
        angerSkill->syncUpdate(step);
    }
    cooldownElapsed += logicStep();
}

void CBattleGeneral::writeState(CStateWriter& writer) const
{
    writer.field("generalDelay", delayPending);
    writer.field("generalTimer", delayTimer);
    writer.field("generalCooldown", cooldownElapsed);
    if (skill != nullptr) {
        writer.field("generalSkillCooling", skill->isCooldown());
    }
    if (angerSkill != nullptr) {
        writer.field("generalAngerStarted", angerSkill->isStart());
        writer.field("generalAngerRemaining", angerSkill->getRemainingTime());
    }
}

unsigned int CBattleGeneral::getSkillId() const
{
    if (skill != nullptr) {
        return skill->getSkillId();
    }
    return angerSkill != nullptr ? static_cast<unsigned int>(angerSkill->getInfo()->skillId) : 0;
}

int CBattleGeneral::getSkillTargetType() const
{
    if (skill != nullptr) {
        return skill->getSkillTargetType();
    }
    return angerSkill != nullptr ? angerSkill->getInfo()->targetType : 0;
}

int CBattleGeneral::getSkillTargetForce() const
{
    if (skill != nullptr) {
        return skill->getSkillTargetForce();
    }
    return angerSkill != nullptr ? angerSkill->getInfo()->targetForce : 0;
}

float CBattleGeneral::getSkillCooldownProgress() const
{
    if (skill != nullptr) {
        return skill->isSkillEnable() ? static_cast<float>(skill->getCooldownProgress()) : 0.0f;
    }
    return angerSkill != nullptr ? static_cast<float>(angerSkill->getCooldownProgress()) : 0.0f;
}

bool CBattleGeneral::isCanTriggerSkill() const
{
    const BattleDef* def = CBattleDataManager::sharedBattleDataManager()->getBattleDef();
    if (owner == nullptr || owner->isDeath() || delayPending || def == nullptr ||
        owner->getMoraleValue() < def->Conf_TriggerSkillConsumeMoraleValue) {
        return false;
    }
    if (skill != nullptr) {
        return skill->isSkillEnable() && !skill->isCooldown();
    }
    return angerSkill != nullptr && !angerSkill->isCooldown();
}

void CBattleGeneral::triggerSkill()
{
    if (!isCanTriggerSkill()) {
        return;
    }
    pb::CityOpt order;
    order.set_charid(owner->getCharId());
    order.set_generalid(info.generalid());
    order.set_isskill(true);
    BattleOrders::current().sendCityOpt(order);
}

void CBattleGeneral::onTriggerSkill()
{
    if ((skill == nullptr && angerSkill == nullptr) || !isCanTriggerSkill()) {
        return;
    }
    delayPending = true;
    delayTimer = 0;
    if (!owner->isSelf()) {
        if (owner->getInfo().isnpc()) {
            showPictureBanner(info.resource(), true);
        }
    } else {
        tellScriptsOfCast(owner->getCharId(), info.generalid(), getSkillId());
        showPictureBanner(info.resource(), false);
        CBattleDataManager::sharedBattleDataManager()->playSound("sound/trigger_skill.mp3");
        if (skill != nullptr && skill->getSkillInfo() != nullptr) {
            showCastTriggerAnim(skill->getSkillInfo()->triggeranim());
        } else if (angerSkill != nullptr) {
            showCastTriggerAnim(angerSkill->getInfo()->triggerAnim);
        }
    }
    owner->triggerSkillConsumeMoraleValue();
}

void CBattleGeneral::onDelayExecSkill()
{
    delayPending = false;
    delayTimer = 0;
    if (skill != nullptr) {
        skill->onSkillClick();
    } else if (angerSkill != nullptr) {
        angerSkill->start();
    }
}
