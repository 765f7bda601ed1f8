#pragma once

#include "Armature/animation/VLArmatureAnimation.h"
#include "base_nodes/VLNode.h"

#include <string>
#include <vector>

namespace pb {
class GoodsTemplateDef;
}
namespace vela {
class VLProgressTimer;
class VLSprite;
}  // namespace vela
class BattleControlAnim;
class CAnimSprite;
class CCity;
class CityHeadPanel;
class CloudLayer;
class CitySoldiersPanel;

// What shows one city on the map: its picture (a still frame of the cities'
// sheets, the frames of its own sheet played in clips for the other
// dynamic cities, or an armature for boss and skill cities), the garrison panel with
// its production bar, the holder's head panel, the selection circles, the
// tired bar, the repair and reveal effects, the reward bubble and the tower's range. The panels,
// the tired bar and the range circle stand on the map layer, the graphic's
// parent, so that they draw over every city; the graphic hands its
// visibility on to them. It reads the city's type and map city id, and
// changes nothing of it. Add it to the map layer before building it. Main
// thread only.
//
//     CCityGraphic* graphic = CCityGraphic::create(city, x, y, -def.attackxpos(), -def.attackypos());
//     graphic->setPosition(x, y);
//     mapLayer->addChild(graphic, 901);
//     bool drawn = graphic->initStatic(def.resource().c_str());
class CCityGraphic : public vela::VLNode {
public:
    static constexpr int kMapZ = 901;
    // The dynamic picture's clips: the normal one loops, the attack one
    // plays once and falls back to normal, the destroy one stays.
    static constexpr const char* CityNormalAnimName = "normal_anim";
    static constexpr const char* CityAttackAnimName = "attack_anim";
    static constexpr const char* CityDestroyAnimName = "destroy_anim";
    static constexpr int kStaticSheets = 3;
    static constexpr int kGoodsBubbleTag = 9656;

    static CCityGraphic* create(const CCity* city, float x, float y, float offsetX, float offsetY);
    using VLNode::init;
    bool init(const CCity* city, float x, float y, float offsetX, float offsetY);
    ~CCityGraphic() override;

    // The builders, by kind of city; false when the picture or a common part is missing.
    bool initStatic(const char* resource);
    // Frames "<resource>_1.png" on of "battle/cities/dynamic/<resource>.plist":
    // the normal clip, then the attack and the destroy clips.
    bool initDynamic(const char* resource, unsigned int normalFrames, unsigned int attackFrames,
                     unsigned int destroyFrames);
    bool initBoss(const char* resource);
    bool initSkillCity(const char* resource, int mapCityId);

    void syncUpdate(float dt);
    void replaceStaticCityResource(const char* name);
    void switchNormalAnim();
    void switchAttackAnim();
    void switchDestroyAnim();
    void switchSkillCastAnim();
    void switchSkillCoolingAnim();
    void switchSkillCompleteAnim();
    void switchTrigerAnim();

    // Counts, production and team (-1 no owner, 0 the local player).
    void setCurSoldiers(float current, float);
    void setCityMaxSoldiers(float, float maximum) { maxSoldiers = maximum; }
    void setConscribeProgress(float percent);
    void setTeam(int team);
    void showCityNum();
    void hideCityNum();
    void setDisableBloodNum();
    void hideCityStyle(bool grey);

    // The holder's head and name.
    void setHead(const char* picture);
    void setCityName(const char* name);
    void setCityNameVisible(bool visible);
    void hideCityHead();
    void setHeadSpVisible(bool);

    // The sending gesture's circles.
    bool isSelectAnimRunning() const;
    void showSelectSelf();
    void showSelectEnemy();
    void setSelectFade(bool fade);
    void hideSelect();
    // A send refused for tiredness: the tired bar pops up and shakes, and
    // the picture blinks red three times. A shake still running is stopped
    // first, so that the bar never drifts off its place.
    void shakeTiredAndRed();

    // Effects.
    void playSendtroopsAnim();
    void playEnterPlayerAnim(bool halo);
    // The marker over the local player's own master city at the start.
    void playEnterAnim();
    void playRepairCityAnim(float remaining, float total);
    void stopRepairCityAnim();
    void showCityVisibleAnim();
    // A general's portrait growing and fading over the city as he enters
    // it, on the map; none in the dense fog. `ignorePause` lets it play
    // through a pause of the battle.
    void showGeneralEnterAnim(const char* portrait, bool ignorePause);
    // The winner icon over a city whose holding decides the battle, on the
    // map; updateWinnerIco places it again after the city's kind changed.
    void showWinnerIco();
    void updateWinnerIco();
    void setShadow(bool on);
    // The background behind the city by its holder, which shows nothing.
    bool playCityBackGroudAnim(int /*background*/, bool) { return false; }
    // Shakes the map the city stands on, after `delay` seconds. A shake of
    // the map still running stops first and puts the map back, so that
    // shakes in a row never leave it off its place.
    void shakeMap(float delay, float duration, float strength);
    bool setTowerFireRange(int radius, bool initial);
    // The reward bubble over the city, in place of the last one: the goods'
    // icon with its count or, without goods, the gold's and the money's that
    // are not 0. Nothing to show leaves no bubble. It pops in and bobs until
    // the next one or removeCityGoods, which shrinks it away.
    void showCityGoods(const pb::GoodsTemplateDef* goods, int count, int gold, int money);
    void removeCityGoods();
    vela::VLNode* getGoodsBubble() { return getChildByTag(kGoodsBubbleTag); }
    // The distress display of the map's pass over the cities, which shows nothing.
    void playCitySosPeopleAnim(int /*soldiers*/, bool /*own*/) {}
    void playCitySosAnim() {}
    void stopCitySosAnim() {}

    void setVisible(bool visible) override;
    // Hides the city in the dense fog unless the fog shows the circle of
    // its torch radius around it; shows it again once it does. In the fog
    // a still copy of its picture as it was on entering stands for it, and
    // the repair effect of a city under repair hides with it.
    void checkDenseFog(const CloudLayer& fog);
    void enterDenseFog();
    void leaveDenseFog();
    bool isInDenseFog() const { return inDenseFog; }
    // Takes every child off the graphic and its parts and effects off the
    // map: nothing the graphic put on the map calls it after this.
    void clear();

    vela::VLPoint getGraphicCenterOff() const;
    vela::VLPoint getCityCenterGraphicOff() const;
    vela::VLPoint getCityPicCenter() const;
    vela::VLPoint getCitySkillCenter() const;
    float getCitySkillScale() const;

    vela::VLSprite* getStaticPicture() const { return staticPicture; }
    CAnimSprite* getDynamicPicture() const { return dynamicPicture; }
    BattleControlAnim* getArmature() const { return bossArmature ? bossArmature : skillArmature; }
    CitySoldiersPanel* getSoldierPanel() const { return soldierPanel; }
    CityHeadPanel* getHeadPanel() const { return headPanel; }
    vela::VLSprite* getRangeCircle() const { return rangeCircle; }
    vela::VLSprite* getFogPicture() const { return fogPicture; }
    vela::VLSprite* getTiredBackground() const { return tiredBackground; }
    vela::VLSprite* getOwnCircle() const { return ownCircle; }
    vela::VLSprite* getEnemyCircle() const { return enemyCircle; }
    vela::VLProgressTimer* getRepairBar() const { return repairBar; }
    vela::VLSprite* getRepairBackground() const { return repairBackground; }
    BattleControlAnim* getRepairArmature() const { return repairArmature; }
    BattleControlAnim* getWinnerIcon() const { return winnerIcon; }
    const std::string& getResourceName() const { return resourceName; }
    bool isShowNumber() const { return showNumber; }
    bool isShowHead() const { return showHead; }

private:
    int type() const;
    bool isBoss() const { return bossArmature != nullptr; }
    // A story script closed the count display: counts, bars and teams are not shown.
    static bool isCountDisplayClosed();
    void bobGoodsBubble(vela::VLNode* bubble);
    void removeAnimComplete(vela::VLNode* bubble);
    // The still or frame-animated picture or, without one, the boss armature.
    vela::VLNode* picture() const;
    // The still or the frame-animated picture, or null.
    vela::VLSprite* spritePicture() const;
    void placePicture(vela::VLSprite* sprite);
    // The copy of the picture that stands for the city in the fog: a still
    // city's frame by its holder's picture name, a frame-animated city's
    // current frame; null for armature cities or a missing frame.
    vela::VLSprite* makeFogPicture() const;
    void setRepairPartsVisible(bool visible);
    // After each pass of a dynamic city's clip; the destroy clip stays.
    void onAttackAnimComplete(vela::VLObject* clip);
    void playClip(const char* clip);
    vela::VLNode* mapLayer() { return getParent(); }
    void addToMap(vela::VLNode* node, int z);
    bool initView();
    bool createTiredProgress();
    bool createOperateSelectSprite();
    void createDigitalPanel();
    bool initRepaireCityAnim();
    bool initCitySosAnim();
    // A one-off effect armature of the map, removed when its movement ends
    // or the graphic is cleared; null when missing.
    BattleControlAnim* playOnMap(const char* name, const char* file, vela::VLPoint at, float scale);
    // Takes an effect whose movement ended off its parent, and off the list
    // of the map's effects when it is one of them.
    void removeEffect(vela::extension::VLArmature* effect);
    void dropMapEffects();
    void popIn(vela::VLSprite* circle);
    void playMovement(BattleControlAnim* armature, const char* movement, bool unlessCurrent);
    void onMovementEventHandler(vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                                const char* movement);
    void onFrameEventHandler(vela::extension::VLBone*, const char* event, int, int);
    void onEnterCityAnimHandler(vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                                const char* movement);

    const CCity* city = nullptr;
    float positionX = 0;
    float positionY = 0;
    float offsetX = 0;
    float offsetY = 0;
    vela::VLSprite* staticPicture = nullptr;  // children of the graphic
    CAnimSprite* dynamicPicture = nullptr;
    BattleControlAnim* bossArmature = nullptr;
    BattleControlAnim* skillArmature = nullptr;
    BattleControlAnim* repairArmature = nullptr;
    BattleControlAnim* hammer = nullptr;
    vela::VLProgressTimer* repairBar = nullptr;
    vela::VLSprite* repairBackground = nullptr;
    vela::VLSprite* fogPicture = nullptr;  // only while in the dense fog
    BattleControlAnim* sosBubble = nullptr;
    vela::VLSprite* ownCircle = nullptr;
    vela::VLSprite* enemyCircle = nullptr;
    vela::VLSprite* generalCircle = nullptr;
    bool selectFade = false;
    // On the map layer, retained.
    vela::VLProgressTimer* tiredBar = nullptr;
    vela::VLSprite* tiredPoint = nullptr;
    vela::VLSprite* tiredBackground = nullptr;
    CitySoldiersPanel* soldierPanel = nullptr;
    CityHeadPanel* headPanel = nullptr;
    vela::VLSprite* rangeCircle = nullptr;
    BattleControlAnim* winnerIcon = nullptr;
    // The one-off effects playOnMap put on the map layer, retained: their
    // callbacks reach the graphic, so they go with it.
    std::vector<BattleControlAnim*> mapEffects;
    float maxSoldiers = 0;
    std::string resourceName;
    bool showNumber = true;
    bool showHead = true;
    bool inDenseFog = false;
};
