#pragma once

#include <string>

// What the battle's screen does when a story script asks: the story talk,
// the heads-up display, the script's animations and effects, numbers and
// pictures on the map, the city and unit pictures, and the end of the
// battle. The battle's root layer implements it and binds itself to the
// script interface (CBattleLuaManager::setBattleLayer) before the script is
// required; every member left alone does nothing, so a battle without a
// screen (headless, in tests) runs its script all the same. Only the
// presentation is here: the script's orders and rules go to the logic.
// Main thread only.
class BattleScriptStage {
public:
    // Where a script animation is added.
    enum AnimLayer {
        kOverMap,   // the map layer, above its units
        kUnderMap,  // the map layer, under its units
        kOverUI     // the operate layer, without the map's 40-point shift
    };

    virtual ~BattleScriptStage() = default;

    // Story talk.
    virtual void setTalkId(unsigned int /*talkId*/) {}
    virtual void addTalk(const char* /*a*/, const char* /*speaker*/, const char* /*c*/, bool /*flag*/,
                         const char* /*e*/)
    {}
    virtual void startStoryTalk() {}
    virtual void hideTalkView() {}
    // The battle's heads-up display layer shown or hidden.
    virtual void setHUDVisible(bool /*visible*/) {}

    // Script animations (armature name, movement, file) at map or screen
    // points, played `loop` times (0 or less: until removed); an animation
    // that ends takes itself off.
    virtual void addStudioAnim(const char* /*name*/, const char* /*movement*/, const char* /*file*/, float /*x*/,
                               float /*y*/, int /*loop*/, AnimLayer /*layer*/)
    {}
    // The same over the map's units from the three files of an armature,
    // playing its first movement.
    virtual void addStudioAnimFromFiles(const char* /*name*/, const char* /*exportFile*/, const char* /*plistFile*/,
                                        const char* /*imageFile*/, float /*x*/, float /*y*/, int /*loop*/)
    {}
    virtual void removeStudioAnim(const char* /*name*/) {}
    virtual void pauseStudioAnims() {}
    virtual void resumeStudioAnims() {}
    virtual void shake(float /*a*/, float /*b*/) {}
    virtual void addGuideMask(float /*a*/, float /*b*/, float /*c*/) {}
    virtual void removeGuideMask() {}
    // A won city drops that many experience and prestige icons and a box;
    // the script has counted them already.
    virtual void playCityWinAnim(unsigned int /*mapCityId*/, unsigned int /*experience*/, unsigned int /*prestige*/) {}

    // Numbers and pictures on the map, by tag.
    virtual void addDynamicNum(int /*tag*/, const char* /*atlas*/, float /*x*/, float /*y*/, float /*scale*/,
                               int /*value*/)
    {}
    virtual void setDynamicNum(int /*tag*/, int /*value*/) {}
    virtual void removeDynamicNum(int /*tag*/) {}
    virtual void addPicture(int /*tag*/, const char* /*image*/, float /*x*/, float /*y*/, float /*scale*/) {}
    virtual void removePicture(int /*tag*/) {}

    // The pictures of cities and units.
    virtual void hideCityHead(unsigned int /*mapCityId*/) {}
    virtual void hideCityNum(unsigned int /*mapCityId*/) {}
    virtual void disableCityBloodNum(unsigned int /*mapCityId*/) {}
    virtual void setCityShadow(unsigned int /*mapCityId*/, bool /*on*/) {}
    // The counts of the soldier units of other teams than the local player's
    // (enemyOnly), or of all of them.
    virtual void showSoldierNums(bool /*show*/, bool /*enemyOnly*/) {}

    // The heads-up display.
    virtual void hideFriendButton() {}
    virtual void hideSendtroopsRateButtons() {}
    virtual void setSkillsShown(bool /*shown*/) {}
    virtual void grayAndDisableSkillPanel(bool /*gray*/, int /*n*/) {}
    virtual void setNewHandlerUI() {}
    virtual void setCountDownVisible(bool /*visible*/) {}
    virtual void hideCityMenu() {}
    // The screen's visible size, for what is placed on it.
    virtual float visibleWidth() const { return 0.0f; }
    virtual float visibleHeight() const { return 0.0f; }

    // The end of the battle.
    virtual void setIsCheckGameOver(bool /*check*/) {}
    virtual void onGameOver(unsigned int /*winningTeam*/) {}
    virtual double getCity2CityDistance(unsigned int /*from*/, unsigned int /*to*/) { return 0.0; }
    // The need level of the battle's PVE section, which sets the award gold
    // (0 without one).
    virtual int pveNeedLevel() const { return 0; }
};
