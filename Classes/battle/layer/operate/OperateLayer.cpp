/*
 * Turns one finger's drag into a list of source cities and, when it lifts, into a single order.
 * Touch began opens the drag, touch moved adds cities and aims their arrows, touch ended sends the
 * order and then drops the drag. Selected and hovered cities are held in two lists that each keep
 * their own reference, while the city under the finger and the city first touched are kept as ids
 * and looked up or compared when needed. All drawing goes through figures, which is set from init
 * onwards, and each frame re-aims the arrows at the hovered city.
 */
#include "battle/layer/operate/OperateLayer.h"

#include "VLDirector.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleOrders.h"
#include "battle/base/collision/CollisionUtils.h"
#include "battle/city/City.h"
#include "battle/city/CityRules.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/CityConfig.h"
#include "battle/layer/BattleRoot.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/LanguageManager.h"
#include "pb/battle.pb.h"
#include "tips/TipsManager.h"
#include "touch_dispatcher/VLTouch.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

#include <algorithm>

using namespace vela;
using namespace city_rules;

namespace {
// Applies to map points only; the city menu is given the unshifted screen point.
constexpr float kMapShiftX = 40;
constexpr const char* kSelectSound = "sound/battle/sound/base/select.mp3";
constexpr int kTouchPriority = 10;

CBattleDataManager* registry()
{
    return CBattleDataManager::sharedBattleDataManager();
}

// Compares ids, not pointers. A null matches nothing, not even another null, which is why
// clearOverCityWithout(nullptr) keeps no city.
bool sameCity(const CCity* a, const CCity* b)
{
    return a && b && a->getMapCityId() == b->getMapCityId();
}

bool listed(const std::vector<CCity*>& cities, const CCity* city)
{
    return std::any_of(cities.begin(), cities.end(), [city](const CCity* entry) { return sameCity(entry, city); });
}

// Below a tenth of its maximum (the single-precision tenth).
bool tooFewSoldiers(CCity& city)
{
    // Held as a double so the division keeps its fraction. The single-precision tenth widens to
    // slightly more than 0.1, so exactly 10 of 100 soldiers still counts as too few and 11 of 100
    // does not. A maximum of 0 is never too few, which also avoids dividing by zero.
    const double most = city.getMaxSoldiers();
    return most > 0 && city.getCurSoldiers() / most < static_cast<double>(kSendRateLimit);
}

void alert(const char* key)
{
    TipsManager::showAlert(LanguageManager::translate(key));
}
}  // namespace

COperateLayer* COperateLayer::create()
{
    auto* layer = new COperateLayer();
    return vlAutoreleasedIfInit(layer, layer->init());
}

COperateLayer::~COperateLayer()
{
    // Gives back the references taken by addSelectCity and addOverCity. The pictures are not told
    // here; finish() and clear() are what take arrows and circles down.
    for (CCity* city : selectedCities) {
        city->release();
    }
    for (CCity* city : hoveredCities) {
        city->release();
    }
    VLLog("COperateLayer is remove");
}

bool COperateLayer::init()
{
    if (!VLLayer::init()) {
        return false;
    }
    // The do-nothing figures stand in until setFigures, so the other methods can call figures
    // without a null check.
    figures = std::make_unique<OperateFigures>();
    VLDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
    touchRegistered = true;
    return true;
}

void COperateLayer::setFigures(std::unique_ptr<OperateFigures> shown)
{
    // Arrows and circles now showing were drawn through the old figures, so they must be taken
    // down before it is replaced.
    clearSelectCity();
    clearOverCityWithout(nullptr);
    figures = shown ? std::move(shown) : std::make_unique<OperateFigures>();
}

void COperateLayer::onEnter()
{
    VLLayer::onEnter();
    scheduleUpdate();
}

void COperateLayer::onExit()
{
    unscheduleUpdate();
    VLLayer::onExit();
}

void COperateLayer::update(float dt)
{
    if (!battle || battle->isBattleOver()) {
        return;
    }
    // Keeps the arrows right while the finger rests, when no move event comes. The zeros are
    // unused because a target is given. If the map no longer has the city, the arrows keep their
    // last aim.
    if (CCity* target = mapCity(hoverTarget)) {
        updateSelectCityOperateArrow(0, 0, target);
    }
    figures->updateMenu(dt);
}

void COperateLayer::releaseTouchDelegate()
{
    // The flag lets finish() be called more than once without removing the delegate twice.
    if (touchRegistered) {
        VLDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        touchRegistered = false;
    }
}

void COperateLayer::finish()
{
    releaseTouchDelegate();
    resetTouch();
    // Cleared last; from here on update and the touch methods return at their first check.
    battle = nullptr;
}

void COperateLayer::clear()
{
    resetTouch();
    figures->hideMenu();
}

void COperateLayer::dropDrag()
{
    // touchedCity is left alone on purpose: vlTouchEnded still compares it after dropping the
    // drag. resetTouch is the variant that forgets it too.
    clearSelectCity();
    clearOverCityWithout(nullptr);
    dragging = false;
    hoverTarget.reset();
}

void COperateLayer::resetTouch()
{
    dropDrag();
    touchedCity.reset();
}

CCity* COperateLayer::mapCity(const std::optional<unsigned int>& id) const
{
    CMapLayer* map = battle && id ? battle->getMapLayer() : nullptr;
    return map ? map->getCity(*id) : nullptr;
}

void COperateLayer::hideCityMenu()
{
    figures->hideMenu();
}

VLPoint COperateLayer::mapPoint(VLTouch* touch)
{
    // A touch at x = 300 becomes map x = 260; y is unchanged.
    const VLPoint at = touch->getLocation();
    return VLPoint(at.x - kMapShiftX, at.y);
}

bool COperateLayer::isOwnOrAnyCity(CCity* city) const
{
    if (battle::BattleDebugFlag::getInstance()->m_bDebugBattle) {
        return true;
    }
    CBattlePlayer* self = registry()->getSelfBattlePlayer();
    // Without a player of our own the answer is no, so a city with a null owner is not taken for
    // ours.
    return self && city->getOwner() == self;
}

bool COperateLayer::hasTooFewSoldiers(CCity& city) const
{
    return tooFewSoldiers(city) && !battle->isCorpseLevel();
}

bool COperateLayer::isOperationStopped() const
{
    // Needs a battle; vlTouchBegan has checked it before asking.
    CMapLayer* map = battle->getMapLayer();
    return registry()->isPause() || (map && map->getSwitches().disableOperator);
}

CCity* COperateLayer::getCityByPosition(float x, float y) const
{
    CMapLayer* map = battle ? battle->getMapLayer() : nullptr;
    const BattleDef* def = registry()->getBattleDef();
    if (!map) {
        return nullptr;
    }
    // Widens each city's hit circle: with a radius of 50 and a margin of 20, a touch 60 from the
    // centre still hits. Without a battle definition the margin is 0.
    const double margin = def ? def->Conf_CHOOSE_AREA_WIDTH : 0;
    CCity* nearest = nullptr;
    double nearestDistance = 0;
    for (CCity* city : map->getCitys()) {
        if (!city || city->luaIsHideCity() || city->isSkillCity()) {
            continue;
        }
        const VLPoint offset = figures->centreOffset(*city);
        const double cx = city->getXPos() + offset.x;
        const double cy = city->getYPos() + offset.y;
        if (!CollisionUtils::isPoint2CircleCollision(x, y, cx, cy, city->getCollisionRadius() + margin)) {
            continue;
        }
        const double distance = CollisionUtils::distance(x, y, cx, cy);
        // The strict comparison keeps the earlier city on a tie. With hits at distances 45 and 30,
        // the one at 30 wins in either order.
        if (!nearest || distance < nearestDistance) {
            nearest = city;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// ---- touches ----

bool COperateLayer::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    if (!battle) {
        return false;
    }
    // The calls into the battle and the figures may drop the layer's last reference, so it is held
    // until the method returns.
    VLKeepAlive alive(this);
    const VLPoint at = mapPoint(touch);
    // The map hears of the touch before the start check, so it is told even when the battle has
    // not begun.
    if (battle->getMapLayer()) {
        battle->mapTouchBegan(at.x, at.y);
    }
    if (!battle->getIsStart()) {
        return false;
    }
    battle->advanceStoryTalk();
    if (battle->isBattleOver()) {
        return false;
    }
    if (isOperationStopped()) {
        // The touch is accepted, but no drag is started and no city is picked.
        return true;
    }
    CCity* touched = getCityByPosition(at.x, at.y);
    touchedCity = touched ? std::optional<unsigned int>(touched->getMapCityId()) : std::nullopt;
    clearSelectCity();
    clearOverCityWithout(nullptr);
    if (touched && isOwnOrAnyCity(touched)) {
        // The drag starts even if this city has too few soldiers to be selected, so the finger can
        // still collect other cities or open this city's menu on lifting.
        dragging = true;
        // addSelectCity comes last in the test because it changes the list; its true result means
        // newly added, so the arrow, circle and sound start once per city.
        if (!hasTooFewSoldiers(*touched) && addSelectCity(touched)) {
            figures->startArrow(*touched, at.x, at.y);
            figures->showSelectSelf(*touched);
            registry()->playSound(kSelectSound);
        }
    }
    if (figures->isShowMenu()) {
        figures->menuTouchBegan(touch->getLocation().x, touch->getLocation().y);
    }
    return true;
}

void COperateLayer::vlTouchMoved(VLTouch* touch, VLEvent*)
{
    if (!battle || registry()->isPause() || !dragging) {
        return;
    }
    const VLPoint at = mapPoint(touch);
    CCity* city = getCityByPosition(at.x, at.y);
    // Unmarks the cities the finger has left but keeps the one still under it, so hasOverCity
    // below can tell a new arrival from a finger that stays.
    clearOverCityWithout(city);
    hoverTarget = city ? std::optional<unsigned int>(city->getMapCityId()) : std::nullopt;
    if (!city) {
        updateSelectCityOperateArrow(at.x, at.y, nullptr);
        return;
    }
    CBattlePlayer* self = registry()->getSelfBattlePlayer();
    CBattlePlayer* owner = city->getOwner();
    if (!self || owner != self) {
        // Circle and sound belong to the arrival only; later moves over the same city just re-aim
        // the arrows.
        if (!hasOverCity(city)) {
            const bool ally = owner && self && owner->getTeam() == self->getTeam();
            if (ally) {
                figures->showSelectSelf(*city);
            } else {
                figures->showSelectEnemy(*city);
            }
            registry()->playSound(kSelectSound);
        }
        addOverCity(city);
        updateSelectCityOperateArrow(at.x, at.y, city);
        // With this debug flag a city that is not ours goes on to be selected like an own one.
        if (!battle::BattleDebugFlag::getInstance()->m_bSelectAnyCity) {
            return;
        }
    }
    selectOnMove(*city, at);
}

void COperateLayer::selectOnMove(CCity& city, const VLPoint& at)
{
    // Such a city does not join, and the arrows are not aimed in this call; hoverTarget is already
    // set, so the next update() aims them at it.
    if (hasTooFewSoldiers(city)) {
        return;
    }
    if (addSelectCity(&city)) {
        registry()->playSound(kSelectSound);
        figures->showSelectSelf(city);
        figures->startArrow(city, at.x, at.y);
    }
    // The city just joined is itself the target: the other selected cities point at it, while its
    // own can-send marks are left as they are.
    updateSelectCityOperateArrow(static_cast<float>(city.getXPos()), static_cast<float>(city.getYPos()), &city);
}

void COperateLayer::vlTouchEnded(VLTouch* touch, VLEvent*)
{
    if (!battle) {
        return;
    }
    if (registry()->isPause()) {
        // No order while paused, and no arrow left standing after it.
        resetTouch();
        return;
    }
    VLKeepAlive alive(this);
    const VLPoint at = mapPoint(touch);
    CCity* releasedOn = nullptr;
    if (dragging) {
        releasedOn = getCityByPosition(at.x, at.y);
        if (releasedOn) {
            // The city lifted on is a destination, so it must leave the sources before the order
            // is built. With A and B selected and the finger lifted on B, the order goes from A to
            // B; with only A selected and lifted on A, the list is empty and no order is sent.
            auto entry = std::find_if(selectedCities.begin(), selectedCities.end(),
                                      [releasedOn](const CCity* city) { return sameCity(city, releasedOn); });
            if (entry != selectedCities.end()) {
                CCity* own = *entry;
                selectedCities.erase(entry);
                own->release();
            }
            sendtroop(releasedOn->getMapCityId());
            // No longer in the selected list, this city would be missed by clearSelectCity, so its
            // arrow and circle are removed by hand.
            figures->stopArrow(*releasedOn);
            figures->hideSelect(*releasedOn);
        }
        // sendtroop can return early with the selection intact; this clears it in those cases too.
        dropDrag();
    }
    const VLPoint screen = touch->getLocation();
    if (figures->isShowMenu()) {
        figures->menuTouchEnded(screen.x, screen.y);
    }
    // An empty touchedCity equals no id, so the test then fails. The menu is asked again because
    // menuTouchEnded may have changed it; one still open is left alone.
    if (releasedOn && releasedOn->getMapCityId() == touchedCity && !figures->isShowMenu()) {
        CCity* named = figures->getMenuCity();
        if (named && !sameCity(named, releasedOn)) {
            figures->hideMenu();
        }
        if (!releasedOn->isFixed() && releasedOn->luaGetCityType() != battle::kCityNewTower) {
            figures->showMenu(*releasedOn);
        }
    }
    touchedCity.reset();
}

// ---- the order ----

void COperateLayer::sendtroop(unsigned int toMapCityId)
{
    // Ranked-sports battles send no order from here.
    if (!battle || battle->isRankSports()) {
        return;
    }
    CMapLayer* map = battle->getMapLayer();
    if (!map) {
        return;
    }
    if (!map->getSwitches().isCanSendtroopToCity(toMapCityId)) {
        alert("BATTLE_YOU_CANT_SENDTROPS_NOW");
        return;
    }
    if (selectedCities.empty()) {
        return;
    }
    pb::SoldierOpt order;
    order.set_charid(registry()->getSelfCharId());
    order.set_tomapcityid(static_cast<int>(toMapCityId));
    CCity* target = map->getCity(toMapCityId);
    for (CCity* city : selectedCities) {
        // The code only picks the message. A city reported as unable to send is still added to the
        // order below.
        showBattleSendtroopsTips(city, target, city->isCanSendTroopsTo(target));
        order.add_frommapcityids(static_cast<int>(city->getMapCityId()));
    }
    BattleOrders::current().sendSoldierOpt(order);
    clearSelectCity();
}

void COperateLayer::showBattleSendtroopsTips(CCity* from, CCity*, int code)
{
    switch (code) {
    case kSendVetoed:
    case kSendStateForbids:
    case kTargetCannotBeAttacked:
    case kTargetCannotBeReinforced:
    case kSendClosed:
        alert("BATTLE_YOU_CANT_SENDTROPS_NOW");
        break;
    case kCannotAttack:
        // The two "cannot" codes stay silent except for the one city type that has a text of its
        // own. An allowed send falls to the default and says nothing.
        if (from->getType() == battle::kCityDynamicConscribe) {
            alert("BATTLE_YOU_CANT_SENDTROPS_YILIAO");
        }
        break;
    case kCannotReinforce:
        if (from->getType() == battle::kCityDynamicAttack) {
            alert("BATTLE_YOU_CANT_SENDTROPS_JUNHUO");
        }
        break;
    case kSendTired:
        alert("BATTLE_YOU_CANT_SENDTROPS_TIRED");
        figures->shakeTiredAndRed(*from);
        break;
    case kSendTooFew:
        alert("BATTLE_YOU_CANT_SENDTROPS_UNDER");
        break;
    default:
        break;
    }
}

// ---- arrows and marks ----

void COperateLayer::updateSelectCityOperateArrow(float x, float y, CCity* target)
{
    const bool rank = battle && battle->isRankSports();
    CMapLayer* map = battle ? battle->getMapLayer() : nullptr;
    const bool limitClosed = map && map->getIsCloseSendtroopsRateLimit();
    for (CCity* source : selectedCities) {
        // In a ranked-sports battle this value stays, so no arrow is re-aimed, none gets the
        // can-send look, and the target's circle is greyed.
        int code = kSendVetoed;
        if (!rank) {
            if (target) {
                const VLPoint offset = figures->centreOffset(*target);
                figures->aimArrow(*source, static_cast<float>(target->getXPos() + offset.x),
                                  static_cast<float>(target->getYPos() + offset.y));
            } else {
                figures->aimArrow(*source, x, y);
            }
            // With open ground or the source itself under the finger there is no send to judge, so
            // visibility and marks keep their last state.
            if (!target || sameCity(target, source)) {
                continue;
            }
            code = source->isCanSendTroopsTo(target);
            // A fixed city's arrow stays hidden over a target; for others, closing the rate limit
            // shows it at any soldier count.
            const bool shown = !source->isFixed() && (limitClosed || !tooFewSoldiers(*source));
            figures->setArrowVisible(*source, shown);
        }
        markCanSend(*source, target, code);
    }
}

void COperateLayer::markCanSend(CCity& source, CCity* target, int code)
{
    figures->setArrowCanSend(source, code == kSendAllowed);
    // The code decides which side is greyed: the source if it cannot attack or reinforce at all,
    // the target if it cannot be sent to. A tired or too small source greys neither. Both fades
    // are set on every call, so an earlier grey is lifted once the reason is gone.
    const bool greySource = code == kCannotAttack || code == kCannotReinforce;
    const bool greyTarget = code == kSendVetoed || code == kTargetCannotBeAttacked ||
                            code == kTargetCannotBeReinforced || code == kSendClosed;
    figures->setSelectFade(source, greySource);
    if (target) {
        figures->setSelectFade(*target, greyTarget);
    }
}

// ---- the lists ----

bool COperateLayer::addSelectCity(CCity* city)
{
    if (!city || listed(selectedCities, city)) {
        return false;
    }
    // The reference keeps the city valid while listed; whoever takes it off the list must release
    // it.
    city->retain();
    selectedCities.push_back(city);
    return true;
}

bool COperateLayer::hasSelectCity(CCity* city) const
{
    return listed(selectedCities, city);
}

void COperateLayer::clearSelectCity()
{
    std::vector<CCity*> taken;
    // The list is emptied before the figures are called, so anything that reaches back into this
    // layer sees no selection instead of a list being walked.
    taken.swap(selectedCities);
    for (CCity* city : taken) {
        figures->stopArrow(*city);
        figures->hideSelect(*city);
        city->release();
    }
}

void COperateLayer::addOverCity(CCity* city)
{
    if (!city || listed(hoveredCities, city)) {
        return;
    }
    city->retain();
    hoveredCities.push_back(city);
}

bool COperateLayer::hasOverCity(CCity* city) const
{
    return listed(hoveredCities, city);
}

void COperateLayer::clearOverCityWithout(CCity* keep)
{
    std::vector<CCity*> taken;
    taken.swap(hoveredCities);
    for (CCity* city : taken) {
        if (sameCity(city, keep)) {
            hoveredCities.push_back(city);
            continue;
        }
        // A city may be in both lists. While it is selected its arrow and circle must stay, so
        // only the hover list's own reference is given up.
        if (!listed(selectedCities, city)) {
            figures->stopArrow(*city);
            figures->hideSelect(*city);
        }
        city->release();
    }
}
