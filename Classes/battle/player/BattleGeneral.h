#pragma once

#include "battle/base/BaseGameUnit.h"
#include "battle/player/SideSkill.h"
#include "pb/battle.pb.h"

#include <string>

namespace pb {
class GeneralTemplateDef2;
}
class AngerSkill;
class CBattlePlayer;
class CCity;
class CSkill;

// One general a side takes into battle: it may be stationed in a city of
// its side, lends the side its innate abilities, carries one skill (plain
// or anger) that the side casts with its morale, and waits out an
// enter-city cooldown after each entry. Its side makes it, holds it and
// advances it inside the side's own step; the general's skill belongs to
// the side. Main thread, logic steps only.
class CBattleGeneral : public CBaseLogicUnit {
public:
    explicit CBattleGeneral(pb::BattlePlayerGeneralDef info);
    ~CBattleGeneral() override;

    // The side, and the general's skill made for it. Called once.
    void setOwner(CBattlePlayer* owner);
    CBattlePlayer* getOwner() const { return owner; }
    const pb::BattlePlayerGeneralDef& getInfo() const { return info; }
    const pb::GeneralTemplateDef2* getTemplate() const { return generalTemplate; }

    // Retained while stationed.
    void onEnterCity(CCity* city);
    void onLevelCity();
    CCity* getCity() const { return city; }
    double getEnterCityCooldown() const;
    void clearEnterCityCooldown() { cooldownElapsed = cooldownSeconds; }
    bool getIgnorePause() const { return false; }

    const char* getGeneralId() const { return info.generalid().c_str(); }
    int getGeneralTemplateId() const;
    int getGeneralType() const;
    std::string getOwnerCharId() const;
    int getStyleLevel() const { return styleLevel; }
    void playEnterCitySound();
    // The general leaves silently.
    void playLeaveCitySound() {}

    double getAttack() override;
    double getDefence() override;
    double getConscribe() override;
    double getWalkSpeed() override;
    double getCrit() override;
    double getAntiCrit() override;
    double getHit() override;
    double getEvade() override;

    void syncUpdate(double step) override;
    void writeState(CStateWriter& writer) const override;

    // The cast (see CBattlePlayer for the side's).
    CSkill* getSkill() const { return cast.getSkill(); }
    AngerSkill* getAngerSkill() const { return cast.getAngerSkill(); }
    unsigned int getSkillId() const { return cast.getSkillId(); }
    int getSkillTargetType() const { return cast.getTargetType(); }
    int getSkillTargetForce() const { return cast.getTargetForce(); }
    float getSkillCooldownProgress() const { return cast.getCooldownProgress(); }
    bool isCanTriggerSkill() const;
    void triggerSkill();
    void onTriggerSkill();
    void onDelayExecSkill() { cast.execute(); }
    bool isDelaySkillPending() const { return cast.isPending(); }

private:
    // What the template gives: the style level and the voice, loaded ahead;
    // the enter-city cooldown starts run out.
    void parseGeneralInfo();
    // The general's voice line; needs the template.
    std::string voiceFile() const;

    pb::BattlePlayerGeneralDef info;
    const pb::GeneralTemplateDef2* generalTemplate;
    CCity* city = nullptr;
    CBattlePlayer* owner = nullptr;
    SideSkill cast;
    double cooldownSeconds;
    double cooldownElapsed = 0;
    int styleLevel = 1;
};
