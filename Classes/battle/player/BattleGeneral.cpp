/*
 * Keeps one general's battle state: the city it is stationed in, the time since it last entered
 * one, and its skill cast. A cast takes two passes: triggerSkill sends an order, and when that
 * order comes back through the owning side, onTriggerSkill tests the conditions again and begins
 * the cast. syncUpdate then counts down the cast's delay and executes the skill when it runs out.
 * Values from the general's template fall back to neutral ones when the template is missing.
 */
#include "battle/player/BattleGeneral.h"

#include "battle/BattleDataManager.h"
#include "battle/BattleOrders.h"
#include "battle/BattleSound.h"
#include "battle/BattleStarConditions.h"
#include "battle/BattleTemplates.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/SkillCastShow.h"
#include "pb/general.pb.h"

#include <utility>

namespace {

double logicStep()
{
    return CSyncManager::sharedSyncManager()->getLogicElapsed();
}

}  // namespace

// The members are initialized in the order they are declared, so info is filled before its
// template id is looked up. The lookup must read info, because record has been moved from by then.
// parseGeneralInfo runs last since it needs both the template and cooldownSeconds.
CBattleGeneral::CBattleGeneral(pb::BattlePlayerGeneralDef record)
    : info(std::move(record)),
      generalTemplate(BattleTemplates::current().getGeneralTemplate(info.templateid())),
      cooldownSeconds(BattleTemplates::current().enterCityCooldown())
{
    parseGeneralInfo();
}

void CBattleGeneral::parseGeneralInfo()
{
    // A new general may enter a city at once.
    cooldownElapsed = cooldownSeconds;
    if (generalTemplate == nullptr) {
        return;
    }
    BattleSound::current().preloadSound(voiceFile().c_str());
    // Quality 4 gives style level 2 and quality 5 gives 3. Other qualities, like a missing
    // template, keep the default of 1.
    if (generalTemplate->quality() == 4) {
        styleLevel = 2;
    } else if (generalTemplate->quality() == 5) {
        styleLevel = 3;
    }
}

std::string CBattleGeneral::voiceFile() const
{
    return "sound/battle/sound/hero/" + generalTemplate->sound() + ".mp3";
}

CBattleGeneral::~CBattleGeneral()
{
    // Gives back the reference onEnterCity took, if the general is still stationed.
    if (city != nullptr) {
        city->release();
    }
}

void CBattleGeneral::setOwner(CBattlePlayer* side)
{
    owner = side;
    cast.make(info.skillid(), side);
}

void CBattleGeneral::onEnterCity(CCity* entered)
{
    // The new city is retained before the old one is released, so entering the same city again
    // cannot drop its last reference in between. A null city leaves the general unstationed but
    // still restarts the cooldown, whereas onLevelCity leaves the cooldown alone.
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
    // Time is counted upward and turned into what is left: 4 s elapsed of a 10 s cooldown gives 6.
    // Once the full time has passed the result stays 0.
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
        CBattleDataManager::sharedBattleDataManager()->playSound(voiceFile().c_str());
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
    // The delay is advanced before the cast's own update, so a skill that falls due executes first
    // in that step. The enter-city clock adds the sync manager's logic time and not the step
    // argument.
    if (cast.advanceDelay(1.3)) {
        onDelayExecSkill();
    }
    cast.update(step);
    cooldownElapsed += logicStep();
}

void CBattleGeneral::writeState(CStateWriter& writer) const
{
    writer.field("generalCooldown", cooldownElapsed);
    cast.writeState(writer);
}

bool CBattleGeneral::isCanTriggerSkill() const
{
    const BattleDef* def = CBattleDataManager::sharedBattleDataManager()->getBattleDef();
    // Morale is the owning side's, so its generals all test against the same pool. A cast still
    // waiting out its delay blocks another one.
    if (owner == nullptr || owner->isDeath() || cast.isPending() || def == nullptr ||
        owner->getMoraleValue() < def->Conf_TriggerSkillConsumeMoraleValue) {
        return false;
    }
    return cast.isReady(false);
}

void CBattleGeneral::triggerSkill()
{
    if (!isCanTriggerSkill()) {
        return;
    }
    pb::CityOpt order;
    order.set_charid(owner->getCharId());
    // The general's id tells this order apart from one for the side's own skill:
    // CBattlePlayer::onCityOrder takes an empty id as the side itself.
    order.set_generalid(info.generalid());
    order.set_isskill(true);
    BattleOrders::current().sendCityOpt(order);
}

void CBattleGeneral::onTriggerSkill()
{
    // The conditions are tested again on arrival, because morale, cooldown or the side's death may
    // have changed since the order was sent. Two orders sent before the first arrives would both
    // have passed the earlier test.
    if (!cast.exists() || !isCanTriggerSkill()) {
        return;
    }
    castAtFrame(cast, *owner, info.generalid(), info.resource());
    // A general's cast counts now; a side's when it takes effect.
    CBattleStarConditions* stars = CBattleStarConditions::sharedStarConditions();
    stars->addSkillCast();
    stars->updateBattleStar();
}
