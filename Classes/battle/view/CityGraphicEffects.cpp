// The city graphic's displays and effects, which the city tells it while it lives.
#include "Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionEase.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "battle/city/City.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/CityConfig.h"
#include "battle/script/BattleLuaManager.h"
#include "battle/view/BattleControlAnim.h"
#include "battle/view/BattleEffectActions.h"
#include "battle/view/CityGraphic.h"
#include "battle/view/CityPanels.h"
#include "battle/view/GeneralPortraitAnim.h"
#include "misc_nodes/VLProgressTimer.h"
#include "pb/goods.pb.h"
#include "sprite_nodes/VLSprite.h"
#include "utils/VLColorUtil.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

using vela::VLPoint;
using vela::VLSprite;

namespace {

// Draw orders on the map layer, where the graphic itself stands at kMapZ (901). Head panels at
// 5000 cover the cities, one-off effects at 10000 cover the heads, and a general's portrait at
// 10002 covers those effects. The range circle's 2 keeps it under the city pictures.
constexpr int kHeadZ = 5000;
constexpr int kEffectMapZ = 10000;
constexpr int kPortraitMapZ = 10002;
// The tired bar's shake and the picture's blink each have a tag of their own, which runInPlaceOf
// takes so that a new run replaces the one before it.
constexpr int kTiredShakeTag = 9658;
constexpr int kBlinkTag = 9659;
constexpr int kRangeZ = 2;
// The fire radius at which the range picture stands at scale 1; setTowerFireRange divides by it.
constexpr float kRangeRadius = 200;

bool isOneOf(int type, std::initializer_list<int> types)
{
    for (int each : types) {
        if (each == type) {
            return true;
        }
    }
    return false;
}

// The boss types, whose panels the city never changes.
bool isFixedPanelType(int type)
{
    return type == battle::kCityBoss || type == battle::kCityBoss2;
}

bool isEmpty(const char* text)
{
    // The null test has to come first, since the second test reads the character.
    return text == nullptr || *text == '\0';
}

constexpr int kGoodsBubbleZ = 13;
constexpr float kGoodsBubbleY = 100;
const VLPoint kGoodsIconAt(70, 77);

// An icon of the bubble with its count in atlas digits; false when the
// picture is missing.
bool addGoodsIcon(vela::VLNode* bubble, const std::string& file, int count)
{
    // The result tells showCityGoods whether the bubble has anything in it, so a missing picture
    // must leave the bubble untouched.
    VLSprite* icon = VLSprite::create(file.c_str());
    if (icon == nullptr) {
        return false;
    }
    vela::ui::LabelAtlas* number = vela::ui::LabelAtlas::create();
    number->setProperty("0", "Common/number.png", 15, 20, "0");
    number->setStringValue(std::to_string(count));
    // The digits are a child of the icon, so the place is in the icon's own coordinates: an icon
    // 60 wide puts them at (30, 0), the middle of its lower edge.
    number->setPosition(VLPoint(icon->getContentSize().width / 2, 0));
    icon->addChild(number);
    icon->setPosition(kGoodsIconAt);
    bubble->addChild(icon);
    return true;
}

}  // namespace

bool CCityGraphic::isCountDisplayClosed()
{
    // Without a script manager the counts stay open.
    const CBattleLuaManager* script = CBattleLuaManager::existing();
    return script != nullptr && script->isCloseSoldierCountShow();
}

namespace {

// A float as the panel's whole number: NaN and what is not above 0 as 0,
// what lies beyond the int range as its largest.
int panelNumber(float value)
{
    // Written as a negated comparison because each comparison with NaN is false: "value <= 0"
    // would let NaN through to the cast below.
    if (!(value > 0)) {
        return 0;
    }
    // The limit is 2 to the 31st, the first float past the int range; casting it or more would be
    // undefined. Below it the fraction is cut off, so 12.9 becomes 12.
    return value >= 2147483648.0f ? INT_MAX : static_cast<int>(value);
}

}  // namespace

void CCityGraphic::setCurSoldiers(float current, float)
{
    // The second argument is ignored. Fractions are cut, so a garrison of 0.6 is shown as 0.
    if (soldierPanel != nullptr && !isCountDisplayClosed()) {
        soldierPanel->setSoldiers(panelNumber(current));
    }
}

void CCityGraphic::setConscribeProgress(float percent)
{
    if (soldierPanel != nullptr && !isCountDisplayClosed()) {
        soldierPanel->setPercentage(panelNumber(percent));
    }
}

void CCityGraphic::setTeam(int team)
{
    // A script that closes the count display stops the garrison panel's team alone; the head panel
    // below still follows the new holder.
    if (soldierPanel != nullptr && !isCountDisplayClosed()) {
        soldierPanel->setTeam(team);
    }
    if (headPanel != nullptr) {
        headPanel->setTeam(team);
    }
}

void CCityGraphic::showCityNum()
{
    // Each early return leaves showNumber as it was, so the flag changes just with calls that took
    // effect.
    if (isCountDisplayClosed() || inDenseFog || isFixedPanelType(type()) || !isVisible() || soldierPanel == nullptr) {
        return;
    }
    soldierPanel->setVisible(true);
    showNumber = true;
}

void CCityGraphic::hideCityNum()
{
    // Unlike showCityNum this does not ask whether the script closed the counts: hiding is allowed
    // either way.
    if (inDenseFog || isFixedPanelType(type()) || !isVisible() || soldierPanel == nullptr) {
        return;
    }
    soldierPanel->setVisible(false);
    showNumber = false;
}

void CCityGraphic::setDisableBloodNum()
{
    // Hides the panel in any state, fog and boss types included, and leaves showNumber alone,
    // unlike hideCityNum.
    if (soldierPanel != nullptr) {
        soldierPanel->setVisible(false);
    }
}

void CCityGraphic::hideCityStyle(bool grey)
{
    if (soldierPanel != nullptr) {
        soldierPanel->hideCityStyle(grey);
    }
}

// The panel is made with the first picture; a hidden graphic takes no new
// picture but may lose its panel.
void CCityGraphic::setHead(const char* picture)
{
    if (inDenseFog) {
        return;
    }
    // Tested before the graphic's visibility, so that a city without a holder's picture loses its
    // panel even while the graphic is hidden.
    if (isEmpty(picture)) {
        if (headPanel != nullptr) {
            headPanel->setVisible(false);
        }
        return;
    }
    if (!isVisible()) {
        return;
    }
    if (headPanel == nullptr) {
        headPanel = CityHeadPanel::create(isFixedPanelType(type()), 0, "", picture);
        addToMap(headPanel, kHeadZ);
        // The panel is a child of the map, not of the graphic, so its place is worked out in map
        // coordinates: the graphic's position plus the offset to its centre, then 60 down.
        headPanel->setPosition(getPosition() + getGraphicCenterOff() + VLPoint(0, -60));
    }
    // Asked after the panel is made, so a panel hidden by the script still exists and setTeam can
    // reach it.
    const CBattleLuaManager* script = CBattleLuaManager::existing();
    if (script != nullptr && script->isHideCityHead()) {
        headPanel->setVisible(false);
        return;
    }
    headPanel->setVisible(true);
    headPanel->setHeadIco(picture);
}

void CCityGraphic::setCityName(const char* name)
{
    // The name needs the panel that setHead makes: a name given before the first picture is
    // dropped.
    if (inDenseFog || headPanel == nullptr) {
        return;
    }
    // A hidden graphic accepts the clearing of the name but ignores a new one.
    if (!isVisible()) {
        if (isEmpty(name)) {
            headPanel->setGeneralName("");
        }
        return;
    }
    // An empty name hides the whole panel, head included, and leaves the old text in it.
    if (isEmpty(name)) {
        headPanel->setVisible(false);
        return;
    }
    headPanel->setVisible(true);
    // In debug battles the map city id follows the name: "Name" of city 17 reads "Name-17".
    if (battle::BattleDebugFlag::getInstance()->m_bDebugBattle) {
        headPanel->setGeneralName((std::string(name) + "-" + std::to_string(city->getMapCityId())).c_str());
    } else {
        headPanel->setGeneralName(name);
    }
}

void CCityGraphic::setCityNameVisible(bool visible)
{
    if (!inDenseFog && isVisible() && headPanel != nullptr) {
        headPanel->setVisible(visible);
    }
}

void CCityGraphic::hideCityHead()
{
    if (inDenseFog || isFixedPanelType(type()) || !isVisible()) {
        return;
    }
    if (headPanel != nullptr) {
        headPanel->setVisible(false);
    }
    // Set even when no panel exists yet; the returns above leave the flag unchanged.
    showHead = false;
}

void CCityGraphic::setHeadSpVisible(bool)
{
    if (headPanel != nullptr) {
        headPanel->setVisible(false);
    }
}

void CCityGraphic::shakeMap(float delay, float duration, float strength)
{
    VLShake::runAlone(mapLayer(), delay, duration, strength);
}

bool CCityGraphic::isSelectAnimRunning() const
{
    // Judged by visibility, not by running actions: it stays true after the pop-in has ended,
    // until hideSelect. The enemy circle does not count.
    return ownCircle != nullptr && ownCircle->isVisible();
}

void CCityGraphic::popIn(VLSprite* circle)
{
    circle->setVisible(true);
    circle->setScale(2.5f);
    // The two actions run one after the other: the circle fades in at 2.5 times its size for 0.2
    // seconds, then shrinks to the scale of the city's type in 0.3.
    circle->runAction(vela::VLSequence::createWithTwoActions(
        vela::VLFadeIn::create(0.2f),
        vela::VLScaleTo::create(0.3f, static_cast<float>(battle::getCitySelectCircleScale(type())))));
}

void CCityGraphic::showSelectSelf()
{
    if (ownCircle == nullptr) {
        return;
    }
    // A circle already showing is not popped in again, so repeated calls during one gesture do not
    // make it jump back to 2.5.
    if (!ownCircle->isVisible()) {
        popIn(ownCircle);
    }
    // Applies the stored setting again, so a circle that comes up takes the grey or normal look
    // chosen earlier.
    setSelectFade(selectFade);
}

void CCityGraphic::showSelectEnemy()
{
    if (enemyCircle == nullptr) {
        return;
    }
    popIn(enemyCircle);
    setSelectFade(selectFade);
}

void CCityGraphic::setSelectFade(bool fade)
{
    // Kept for the show methods, which hand it back here. Either circle may be missing.
    selectFade = fade;
    for (VLSprite* circle : {ownCircle, enemyCircle}) {
        if (circle == nullptr) {
            continue;
        }
        if (fade) {
            VLColorUtil::addGray(circle, false);
        } else {
            VLColorUtil::removeGray(circle, false);
        }
    }
}

void CCityGraphic::hideSelect()
{
    for (VLSprite* circle : {ownCircle, enemyCircle}) {
        if (circle != nullptr) {
            // A pop-in still under way must stop too, or it would go on changing the hidden
            // circle's scale. The next popIn sets the starting scale afresh.
            circle->stopAllActions();
            circle->setVisible(false);
        }
    }
}

void CCityGraphic::shakeTiredAndRed()
{
    if (inDenseFog) {
        return;
    }
    if (tiredBackground != nullptr) {
        // Grows, shakes and returns to scale 1, with 0.1 seconds for each scaling.
        vela::VLAction* shake = vela::VLSequence::create(vela::VLScaleTo::create(0.1f, 1.2f), VLShake::create(0.8f, 8),
                                                         vela::VLScaleTo::create(0.1f, 1.0f), nullptr);
        runInPlaceOf(tiredBackground, shake, kTiredShakeTag);
    }
    if (VLSprite* sprite = spritePicture()) {
        vela::VLFiniteTimeAction* blink =
            vela::VLSequence::createWithTwoActions(vela::VLDelayTime::create(0.1f), VLCityBlink::create(0.2f));
        // Each of the three rounds begins with a wait of 0.1 seconds, which parts the blinks from
        // each other.
        runInPlaceOf(sprite, vela::VLRepeat::create(blink, 3), kBlinkTag);
    }
}

void CCityGraphic::playSendtroopsAnim()
{
    VLNode* shown = picture();
    // A city with neither a sprite nor a boss armature has nothing to squash, and the listed types
    // do not take part.
    if (inDenseFog || shown == nullptr || isOneOf(type(), {6, 7, 8, 9, 11, 21, 26})) {
        return;
    }
    vela::VLArray* steps = vela::VLArray::create();
    // Only the height moves: down to 0.85, up to 1.15, back to 0.96 and to 1, in 0.66 seconds
    // altogether. The scales are absolute, so the picture ends at scale 1 both ways whatever it
    // had before.
    steps->addObject(vela::VLScaleTo::create(0.25f, 1.0f, 0.85f));
    steps->addObject(vela::VLScaleTo::create(0.15f, 1.0f, 1.15f));
    steps->addObject(vela::VLScaleTo::create(0.15f, 1.0f, 0.96f));
    steps->addObject(vela::VLScaleTo::create(0.11f, 1.0f, 1.0f));
    shown->runAction(vela::VLSequence::create(steps));
}

BattleControlAnim* CCityGraphic::playOnMap(const char* name, const char* file, VLPoint at, float scale)
{
    if (mapLayer() == nullptr) {
        return nullptr;
    }
    // The file must be registered before the armature can be created by its name.
    vela::extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
    BattleControlAnim* effect = BattleControlAnim::create(name);
    if (effect == nullptr) {
        return nullptr;
    }
    effect->setPosition(at);
    effect->setScale(scale);
    mapLayer()->addChild(effect, kEffectMapZ);
    // This reference belongs to mapEffects and keeps the listed pointer valid even if the map
    // drops the child first. removeEffect or dropMapEffects gives it back, so each entry is
    // released once.
    effect->retain();
    mapEffects.push_back(effect);
    effect->getAnimation()->playWithIndex(0, -1, -1, -1, 10000);
    return effect;
}

void CCityGraphic::removeEffect(vela::extension::VLArmature* effect)
{
    // A listed effect survives this through the reference mapEffects holds, which is released
    // last. One that is not listed was never retained by playOnMap, so it is taken off its parent
    // without a release.
    effect->removeFromParent();
    const auto listed = std::find(mapEffects.begin(), mapEffects.end(), effect);
    if (listed != mapEffects.end()) {
        mapEffects.erase(listed);
        effect->release();
    }
}

// Their callbacks are cut as well: one may be in delivery while it goes.
void CCityGraphic::dropMapEffects()
{
    std::vector<BattleControlAnim*> effects;
    // The list is emptied before anything is taken down, so a removeEffect reached meanwhile finds
    // no entry and cannot release the same effect twice.
    effects.swap(mapEffects);
    for (BattleControlAnim* effect : effects) {
        effect->getAnimation()->setMovementEventCallFunc(nullptr, nullptr);
        effect->getAnimation()->setFrameEventCallFunc(nullptr, nullptr);
        effect->removeFromParent();
        effect->release();
    }
}

void CCityGraphic::playEnterPlayerAnim(bool halo)
{
    if (inDenseFog) {
        return;
    }
    // The effect's size goes by the city's type, and a type in none of the groups plays nothing.
    // The halo below uses the same scale and place, and is tried only once the capture effect
    // exists.
    float scale = 0;
    const int kind = type();
    if (isOneOf(kind, {2, 12, 13})) {
        scale = 0.7f;
    } else if (kind == 3) {
        scale = 0.85f;
    } else if (isOneOf(kind, {5, 6, 22, 23, 24})) {
        scale = 1.0f;
    } else {
        return;
    }
    BattleControlAnim* capture = playOnMap("csy", "battle/studio_anim/csy/csy.ExportJson", getCityPicCenter(), scale);
    if (capture == nullptr) {
        return;
    }
    capture->getAnimation()->setMovementEventCallFunc(this,
                                                      VL_MOVEMENTEVENT_SELECTOR(CCityGraphic::onEnterCityAnimHandler));
    if (!halo) {
        return;
    }
    BattleControlAnim* ring =
        playOnMap("guanghuanxingjudian", "battle/studio_anim/guanghuanxingjudian/guanghuanxingjudian.ExportJson",
                  getCityPicCenter(), scale);
    if (ring != nullptr) {
        ring->getAnimation()->setMovementEventCallFunc(this,
                                                       VL_MOVEMENTEVENT_SELECTOR(CCityGraphic::onEnterCityAnimHandler));
    }
}

void CCityGraphic::playRepairCityAnim(float remaining, float total)
{
    if (inDenseFog || repairArmature == nullptr) {
        return;
    }
    // The call with the full time left starts the effect and leaves the bar alone; later calls
    // with less time left move the bar only.
    if (remaining == total) {
        playMovement(repairArmature, "xiufukaishi", true);
        repairArmature->setVisible(true);
        if (hammer != nullptr) {
            hammer->setVisible(true);
        }
        repairBackground->setVisible(true);
        return;
    }
    // The 0.3 makes the bar run slightly ahead and fill before the end. With a total of 10.3 and
    // 5.3 left it gives (5 + 0.3) / 10, so 53 percent; it reaches 100 with 0.6 still left.
    repairBar->setPercentage(((total - remaining) + 0.3f) / (total - 0.3f) * 100);
}

void CCityGraphic::stopRepairCityAnim()
{
    if (inDenseFog || repairArmature == nullptr) {
        return;
    }
    // The armature stays visible to play its closing movement, while the hammer and the bar's
    // background go at once.
    playMovement(repairArmature, "xiufuwancheng", true);
    repairArmature->setVisible(true);
    if (hammer != nullptr) {
        hammer->setVisible(false);
    }
    repairBackground->setVisible(false);
}

void CCityGraphic::showCityVisibleAnim()
{
    BattleControlAnim* reveal =
        playOnMap("judianchuxian", "battle/studio_anim/judianchuxian/judianchuxian.ExportJson",
                  getPosition() + getGraphicCenterOff() + VLPoint(0, battle::getCityBackYOff(type())),
                  battle::getCitySkillScale(type()));
    if (reveal == nullptr) {
        // Without its effect the city shows at once.
        setVisible(true);
        return;
    }
    reveal->getAnimation()->setMovementEventCallFunc(this,
                                                     VL_MOVEMENTEVENT_SELECTOR(CCityGraphic::onMovementEventHandler));
    reveal->getAnimation()->setFrameEventCallFunc(this, VL_FRAMEEVENT_SELECTOR(CCityGraphic::onFrameEventHandler));
}

void CCityGraphic::showGeneralEnterAnim(const char* portrait, bool ignorePause)
{
    if (inDenseFog || mapLayer() == nullptr) {
        return;
    }
    if (CGeneralEnterCityAnim* entry = CGeneralEnterCityAnim::create(nullptr, portrait)) {
        entry->setCanPause(ignorePause);
        entry->setPosition(getPosition() + getGraphicCenterOff());
        // Added directly rather than through playOnMap: the portrait is given no callback to the
        // graphic and is not in mapEffects, so dropMapEffects leaves it playing.
        mapLayer()->addChild(entry, kPortraitMapZ);
    }
}

void CCityGraphic::showWinnerIco()
{
    // One icon per graphic: a second call leaves the first in place. Its position is left to
    // updateWinnerIco, which needs winnerIcon set.
    if (winnerIcon != nullptr || mapLayer() == nullptr) {
        return;
    }
    vela::extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "Animation/jiangbeibiaohzhi/jiangbeibiaohzhi.ExportJson");
    BattleControlAnim* icon = BattleControlAnim::create("jiangbeibiaohzhi");
    if (icon == nullptr) {
        return;
    }
    winnerIcon = icon;
    addToMap(winnerIcon, kEffectMapZ);
    winnerIcon->getAnimation()->playWithIndex(0);
    updateWinnerIco();
}

void CCityGraphic::updateWinnerIco()
{
    if (winnerIcon == nullptr) {
        return;
    }
    // Over the city's back, below its name panel: towers stand taller.
    float rise = -10;
    if (city->isTowerCity()) {
        rise = type() == battle::kCityNewTower ? 117 : 10;
    }
    const VLPoint centre = getPosition() + getGraphicCenterOff();
    // With the centre at 500, a back offset of 80 and a name panel offset of 30, an ordinary
    // city's icon stands at 500 + 80 - 30 - 10 = 540; a kCityNewTower with the same offsets has it
    // at 667.
    winnerIcon->setPosition(VLPoint(centre.x, centre.y + battle::getCityBackYOff(type()) -
                                                  static_cast<float>(battle::getCityNamePanelYOff(type())) + rise));
}

void CCityGraphic::setShadow(bool on)
{
    // The tint multiplies the picture's colours: 136 of 255 leaves about 53 percent of the
    // brightness, and white gives the picture its own colours back.
    const vela::vlColor3B tint = on ? vela::vlc3(136, 136, 136) : vela::vlWHITE;
    if (VLSprite* sprite = spritePicture()) {
        sprite->setColor(tint);
    }
    if (bossArmature != nullptr) {
        bossArmature->setColor(tint);
    }
}

bool CCityGraphic::setTowerFireRange(int radius, bool initial)
{
    // At the start just the listed types get a circle; a later call draws one for any type. The
    // result is true in every case, even when nothing is drawn.
    if (initial && !isOneOf(type(), {6, 7, 8, 9, 11, 26, 27})) {
        return true;
    }
    // The old circle goes before the new one is made, so there are never two. It leaves the map
    // first, then the graphic's own reference is released and the pointer cleared.
    if (rangeCircle != nullptr) {
        rangeCircle->removeFromParent();
        vela::vlReleaseNull(rangeCircle);
    }
    // A radius of 0 is the way to take the circle away.
    if (radius == 0) {
        return true;
    }
    rangeCircle = VLSprite::create("battleui/tower_range.png");
    if (rangeCircle != nullptr) {
        // A radius of 300 gives scale 1.5, one of 100 gives 0.5.
        rangeCircle->setScale(static_cast<float>(radius) / kRangeRadius);
        rangeCircle->setPosition(getPosition());
        addToMap(rangeCircle, kRangeZ);
    }
    return true;
}

void CCityGraphic::showCityGoods(const pb::GoodsTemplateDef* goods, int count, int gold, int money)
{
    // The last bubble goes even when nothing new can be shown. It loses its tag at once but
    // shrinks for 0.2 seconds, so both may be children of the graphic for a while.
    removeCityGoods();
    VLSprite* bubble = VLSprite::create("battleui/bubble.png");
    if (bubble == nullptr) {
        return;
    }
    bool shown = false;
    if (goods != nullptr) {
        shown = addGoodsIcon(bubble, goods->resource() + ".png", count);
    } else {
        if (gold != 0) {
            shown = addGoodsIcon(bubble, "ui/common/ico/gold.png", gold);
        }
        if (money != 0) {
            // The call stands left of the "or" on purpose: the other way round, a gold icon
            // already added would keep the money's from being made.
            shown = addGoodsIcon(bubble, "ui/common/ico/money.png", money) || shown;
        }
    }
    // The bubble has not been added to the graphic yet, so returning here is enough to discard it.
    if (!shown) {
        return;
    }
    bubble->setTag(kGoodsBubbleTag);
    bubble->setScale(0);
    bubble->setPositionY(kGoodsBubbleY);
    // The wait of 0.2 seconds matches the time the last bubble takes to shrink, so the new one
    // grows once the old is gone. Bobbing starts from the callback, 0.4 seconds in.
    bubble->runAction(vela::VLSequence::create(
        vela::VLDelayTime::create(0.2f), vela::VLEaseOut::create(vela::VLScaleTo::create(0.2f, 1.0f), 0.5f),
        vela::VLCallFuncN::create(this, VL_CALLFUNCN_SELECTOR(CCityGraphic::bobGoodsBubble)), nullptr));
    addChild(bubble, kGoodsBubbleZ);
}

// Up and down for as long as it stands.
void CCityGraphic::bobGoodsBubble(vela::VLNode* bubble)
{
    // The two moves are relative and cancel out, so each round of one second ends at the height
    // where it began.
    bubble->runAction(vela::VLRepeatForever::create(vela::VLSequence::createWithTwoActions(
        vela::VLMoveBy::create(0.5f, VLPoint(0, 10)), vela::VLMoveBy::create(0.5f, VLPoint(0, -10)))));
}

void CCityGraphic::removeCityGoods()
{
    vela::VLNode* bubble = getGoodsBubble();
    if (bubble == nullptr) {
        return;
    }
    // Without its tag getGoodsBubble no longer finds the shrinking bubble: a second call does
    // nothing, and showCityGoods can give the tag to a new one.
    bubble->setTag(vela::kVLNodeTagInvalid);
    // Ends the endless bobbing, or a pop-in still running, whose callback would otherwise start
    // the bobbing during the shrinking.
    bubble->stopAllActions();
    bubble->runAction(vela::VLSequence::createWithTwoActions(
        vela::VLEaseIn::create(vela::VLScaleTo::create(0.2f, 0), 0.5f),
        vela::VLCallFuncN::create(this, VL_CALLFUNCN_SELECTOR(CCityGraphic::removeAnimComplete))));
}

void CCityGraphic::removeAnimComplete(vela::VLNode* bubble)
{
    bubble->removeFromParent();
}
