#pragma once

#include "battle/BattlePresentation.h"
#include "battle/SkillPresentation.h"

#include <memory>

namespace vela {
class VLNode;
}
class BattleDimming;
class CBattleUILayer;
class SkillFigures;

// The battle as the logic's presentation sees it: the dimming over the
// running battle's map layer while the pause switch is on. The start-up
// installs one for the whole run; the logic clock shows it the battle's map
// layer (its world layer, a node) when a battle starts and takes it back
// when the battle ends. The root layer's pause flag is the battle layer's,
// which keeps the presentation's empty answers until it exists; the pause
// freezes the story script's timers and animations. It is also what shows the skills
// (SkillFigures), which draw nothing until the battle's pictures exist and
// go with the battle. Main thread only.
class BattleScreen : public BattlePresentation, public SkillPresentation {
public:
    BattleScreen();
    ~BattleScreen() override;

    // The map layer to dim, or null; a dimming on the last one goes. A world
    // layer that is not a node is dimmed in the running battle's picture of
    // it, if there is one.
    void showOn(CSyncWorld* mapLayer) override;
    void setDimmed(bool dimmed) override;
    void pauseScripts(bool pause) override;
    // Over the unit's picture (CBattleEffectFactory).
    void showValue(const CBaseGameUnit& unit, double value, int kind) override;
    // The cast banners on the running battle's HUD (BattleScreenBanners.cpp);
    // a computer side's is shifted to the right and down.
    void showPictureBanner(const std::string& caster, const std::string& name, bool shifted) override;
    void showAvatarBanner(const std::string& charId, const pb::AvatarInfo* fashion, int sex, int skillPicture) override;

    void showUnitAnim(CSkillOwner* unit, const std::string& name, bool under) override;
    void showStateAnim(CSkillOwner* unit, unsigned int stateId, const std::string& name, bool under,
                       const std::string& sound) override;
    void hideStateAnim(CSkillOwner* unit, unsigned int stateId) override;
    void showResist(CSkillOwner* unit) override;
    void showGeneralNameAnim(CSkillOwner* unit, const std::string& avatarPath, const std::string& sound) override;
    void showUnitValue(CSkillOwner* unit, float value, int kind) override;
    // The running battle's HUD: a fallen enemy's soul flies to the morale
    // bar; the soldier effect follows the windmill cities.
    void soldierDeath(float x, float y) override;
    void updateEffectView() override;
    // The units of the city's owner whose morale effect is not on yet swell once.
    void updateSoldierMoraleAnim(CCity& city) override;
    // A robot's fallen unit drops a coin from the map.
    void dropCoins(float x, float y) override;
    // The reward bubble over the city's picture.
    void showMysteryAward(const CCity& city, int goodsTemplateId, int count, int gold, int money) override;
    void removeMysteryAward(const CCity& city) override;
    // Over the running battle's HUD.
    void showTriggerAnim(const std::string& file, const std::string& name) override;
    void showAngerDuration(const std::string& name, bool running) override;
    SkillFigures& skills() const { return *skillFigures; }

private:
    // The running battle's HUD, or null: then nothing is shown on it, so
    // that the cache's armatures are not spent on nothing.
    static CBattleUILayer* runningHud();

    std::unique_ptr<BattleDimming> dimming;
    SkillFigures* skillFigures;  // retained
};
