/*
 * Holds the stateless formulas that turn template rows, levels and qualities into attribute
 * values, and weigh those values into one fighting power figure. A record is built in steps: a
 * base part is made from the template, addPower adds parts into the record's own attributes, and
 * computeTotal reads the result last, so its figure is stale after any later change.
 * popAttributeChange then compares a record with an earlier snapshot and posts what rose. The
 * results are float, and the order of operations decides their last digits.
 */
#include "model/data/AbilityData.h"

#include "model/PopupNotices.h"
#include "model/data/BattleStatus.h"
#include "model/data/GeneralData2.h"
#include "model/data/ModelLookups.h"
#include "model/data/SkillData.h"
#include "pb/common.pb.h"
#include "platform/VLCommon.h"

namespace {

constexpr int kTopStrengthenLevel = 60;

}  // namespace

void AbilityData::clearPlayerState()
{
    // Assigning a fresh record frees both parts but keeps the address of the character's record.
    // Clearing the map below destroys the generals' records, so pointers to those dangle
    // afterwards.
    m_characterPowerDef = FightingPowerDef();
    m_maxPowerList.clear();
    m_commonPowerList.clear();
    m_sportsPowerList.clear();
    m_generalPowerMap.clear();
}

float AbilityData::getAttributeValue(int base, float inc, int level, int starLevel)
{
    // The star effect scales only the growth, not the base: base 100, inc 2.5, level 10 and an
    // effect of 120 give 100 + 25 x 1.2 = 130.
    const float effect = GeneralData2::getInstance()->getStarLevelEffectInc(starLevel) / 100.0f;
    return base + inc * level * effect;
}

float AbilityData::getEquipValue(int base, float inc, int strengthenLevel, int quality)
{
    // Level 60 still counts; from 61 on even the base value is dropped.
    if (strengthenLevel > kTopStrengthenLevel) {
        return 0;
    }
    // Base 50, quality 2, inc 4, level 10 and an increment of 150 give 50 x 3 + 40 x 1.5 = 210.
    return base * (quality + 1) + inc * strengthenLevel * (ModelLookups::current().equipQualityInc(quality) / 100.0f);
}

int AbilityData::getSkillPower(int skillId)
{
    const pb::SkillDef* skill = SkillData::getInstance()->getSkill(skillId);
    return skill ? skill->fightingcapacity() : 0;
}

void AbilityData::addPower(FightingPowerDef* record, const BaseFightingPowerDef* part)
{
    if (!record || !part) {
        return;
    }
    // Only the eight attributes are added. The part's total is ignored and the record's total is
    // left as it was, so computeTotal has to follow.
    record->attack += part->attack;
    record->defence += part->defence;
    record->walkSpeed += part->walkSpeed;
    record->conscribe += part->conscribe;
    record->crit += part->crit;
    record->antiCrit += part->antiCrit;
    record->hit += part->hit;
    record->evade += part->evade;
}

void AbilityData::addInnateAttribute(BaseFightingPowerDef* part, float attack, float defence, float walkSpeed,
                                     float conscribe, float crit, float antiCrit, float hit, float evade)
{
    // Unlike addPower, this does not test for null; the caller must pass a real part.
    part->attack += attack;
    part->defence += defence;
    part->walkSpeed += walkSpeed;
    part->conscribe += conscribe;
    part->crit += crit;
    part->antiCrit += antiCrit;
    part->hit += hit;
    part->evade += evade;
}

void AbilityData::refreshAttributeBasePowerDef(FightingPowerDef* record, const pb::GeneralTemplateDef2* general,
                                               int level, int starLevel, int suitLevel)
{
    // When either is missing, the record keeps its old base part.
    if (!record || !general) {
        vela::VLLog("refreshAttributeBasePowerDef: no %s", record ? "template" : "record");
        return;
    }
    auto part = std::make_unique<BaseFightingPowerDef>();
    const auto value = [&](int base, float inc) { return getAttributeValue(base, inc, level, starLevel); };
    addInnateAttribute(part.get(), value(general->attack(), general->strengthenattackinc()),
                       value(general->defence(), general->strengthendefenceinc()),
                       value(general->walkspeed(), general->strengthenwalkspeedinc()),
                       value(general->conscribe(), general->strengthenconscribeinc()),
                       value(general->crit(), general->strengthencritinc()),
                       value(general->anticrit(), general->strengthenanticritinc()),
                       value(general->hit(), general->strengthenhitinc()),
                       value(general->evade(), general->strengthenevadeinc()));
    for (const pb::GeneralTemplateDef2::SuitProperty& suit : general->suitlevels()) {
        // Suit bonuses add up: at suit level 2, rows of level 1 and 2 both count and a row of
        // level 3 does not. The order of the rows does not matter to the choice.
        if (suit.level() <= suitLevel) {
            addInnateAttribute(part.get(), suit.attack(), suit.defence(), suit.walkspeed(), suit.conscribe(),
                               suit.crit(), suit.anticrit(), suit.hit(), suit.evade());
        }
    }
    // The finished part replaces and frees the old one. The record's own attributes are not
    // touched here.
    record->attributeBasePowerDef = std::move(part);
}

// The weights' order of summing and precision are those the server's
// figures were made with: the first two terms in single precision, the
// rest carried in double.
float AbilityData::computeTotal(const FightingPowerDef& record)
{
    // Attack 100 and defence 50 give 100 + 10 = 110; a conscribe of 25 then adds 20, and a skill
    // power of 30 brings the total to 160.
    const float head = record.attack / 1.0f + record.defence / 5.0f;
    double total = head;
    total += record.conscribe / 1.25;
    total += record.walkSpeed / 3.3333;
    total += record.crit / 1.6667;
    total += record.antiCrit / 5.0f;
    total += record.evade / 5.0f;
    total += record.hit / 1.0f;
    total += record.skillPower;
    total += record.innatePower;
    return static_cast<float>(total);
}

float AbilityData::computeSoldierPower(const pb::SoldierTemplateDef& soldier, const BaseFightingPowerDef& attributes)
{
    // A rate of 10000 is the whole attribute: attack 200 at rate 5000 counts as 100, while defence
    // 200 at the same rate is divided by 5 as well and counts as 20.
    const auto share = [](float attribute, int rate) { return attribute * (rate / 10000.0f); };
    float power = 0;
    power += share(attributes.attack, soldier.attack()) / 1.0f;
    power += share(attributes.defence, soldier.defence()) / 5.0f;
    // The sum is cut back to float after each of these terms, whereas computeTotal carries a
    // double to the end. Sharing one routine between them could change the last digits.
    power = static_cast<float>(power + share(attributes.walkSpeed, soldier.walkspeed()) / 3.3333);
    power = static_cast<float>(power + share(attributes.conscribe, soldier.conscribe()) / 1.25);
    power = static_cast<float>(power + share(attributes.crit, soldier.crit()) / 1.6667);
    power += share(attributes.antiCrit, soldier.anticrit()) / 5.0f;
    power += share(attributes.hit, soldier.hit()) / 1.0f;
    power += share(attributes.evade, soldier.evade()) / 5.0f;
    return power;
}

void AbilityData::popAttributeChange(const FightingPowerDef* record, const BaseFightingPowerDef* before)
{
    if (!record || !before || BattleStatus::current().isBattleRunning()) {
        return;
    }
    struct Rise {
        float now;
        float before;
        int code;  // a pb::AttributeType value, or -1 for fighting power
    };
    // The order of the rows is the order of the pop-up lines. The snapshot must carry its total
    // too, or the default 0 would make the whole fighting power look like a rise.
    const Rise rises[] = {
        {record->attack, before->attack, pb::ATTACK},
        {record->defence, before->defence, pb::DEFENCE},
        {record->walkSpeed, before->walkSpeed, pb::WALK_SPEED},
        {record->conscribe, before->conscribe, pb::CONSCRIBE_SPEED},
        {record->crit, before->crit, pb::CRIT_RATE},
        {record->antiCrit, before->antiCrit, pb::ANTI_CRIT_RATE},
        {record->hit, before->hit, pb::HIT},
        {record->evade, before->evade, pb::EVADE},
        {record->total, before->total, -1},
    };
    std::vector<int> codes;
    std::vector<int> amounts;
    for (const Rise& rise : rises) {
        // Falls and unchanged values are left out; 120.7 against 100 is listed as 20. Both vectors
        // grow together, so equal indexes belong to one line.
        if (rise.now > rise.before) {
            codes.push_back(rise.code);
            amounts.push_back(static_cast<int>(rise.now - rise.before));
        }
    }
    if (!codes.empty()) {
        // The address of a local is posted, so a receiver may use the pointer only until this
        // function returns.
        const PopupNotices::AttributeChanges changes{codes, amounts};
        PopupNotices::kShowPopAttributeText.post(&changes);
    }
}
