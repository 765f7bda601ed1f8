/*
 * Puts numbers and the miss picture over cities and soldier units, and runs each through one pop,
 * hold and fade sequence that ends by removing it. A request enters at showCityValue, which drops
 * the kinds that must not show over that unit, asks markPlaceOf for the spot over the unit's
 * picture, caps the value and hands over to createBattleNumber. The looks are indexed by kind, so
 * isKind has to pass before any lookup. The shared instance serves as the target of the callback
 * that ends the sequence.
 */
#include "battle/view/BattleEffectFactory.h"

#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInstant.h"
#include "actions/VLActionTransform.h"
#include "battle/city/City.h"
#include "battle/include/CityConfig.h"
#include "battle/player/BattlePlayer.h"
#include "battle/soldier/Soldier.h"
#include "battle/view/BattleEffectActions.h"
#include "battle/view/BattleFigures.h"
#include "battle/view/CityGraphic.h"
#include "battle/view/DynamicDigital.h"
#include "sprite_nodes/VLSprite.h"

#include <cstdlib>

using namespace vela;
using battle::BattleNumType;

namespace {

constexpr const char* kCharMap = "/0123456789";
constexpr const char* kFolder = "battleui/battle/";
constexpr int kSoldierKind = -1;

struct NumberLook {
    const char* atlas;
    const char* sign;
};

// By kind, 0 to 5.
constexpr NumberLook kLooks[] = {
    {NUM_Name_orange, "battleui/battle/orange_del.png"}, {NUM_Name_red, "battleui/battle/red_del.png"},
    {NUM_Name_green, "battleui/battle/green_plus.png"},  {NUM_Name_purple, "battleui/battle/purple_del.png"},
    {NUM_Name_cyan, "battleui/battle/cyan_plus.png"},    {"miss.png", ""},
};

// Guards the index into kLooks, whose entries follow the enum's order; a new kind needs both an
// entry there and a wider range here.
bool isKind(int type)
{
    return type >= battle::kNumOrange && type <= battle::kNumMiss;
}

// Over the local player's own units only these show.
bool showsOverOwn(BattleNumType type)
{
    return type == battle::kNumPurple || type == battle::kNumCyan || type == battle::kNumMiss;
}

bool isGain(BattleNumType type)
{
    return type == battle::kNumGreen || type == battle::kNumCyan;
}

// The value a number shows over a unit of `soldiers`: a loss never above
// ten times them; nothing (false) for no value, unless a miss.
bool shownValue(float& value, double soldiers, BattleNumType type)
{
    // Only losses are capped: 500 over a unit of 30 soldiers becomes 300, while a gain of 500
    // stays. With no soldiers left a loss falls to 0 and is not shown.
    if (!isGain(type) && value > soldiers * 10) {
        value = static_cast<float>(soldiers * 10);
    }
    return value > 0 || type == battle::kNumMiss;
}

}  // namespace

CBattleEffectFactory* CBattleEffectFactory::shareBattleEffectInstance()
{
    // Made on first use and not deleted here, so it stays a valid target for the callbacks of
    // numbers still on screen.
    static CBattleEffectFactory* instance = new CBattleEffectFactory();
    return instance;
}

std::string CBattleEffectFactory::getMapByType(int type)
{
    return isKind(type) ? kLooks[type].atlas : "";
}

std::string CBattleEffectFactory::getBiaodianByType(int type)
{
    return isKind(type) ? kLooks[type].sign : "";
}

std::string CBattleEffectFactory::getPathByType(int type)
{
    if (!isKind(type)) {
        return "";
    }
    // Red gives "battleui/battle/bignum_red.png", the miss "battleui/battle/miss.png" without the
    // prefix.
    return std::string(kFolder) + (type == battle::kNumMiss ? "" : "big") + kLooks[type].atlas;
}

int CBattleEffectFactory::zOrderOf(BattleNumType type)
{
    return type == battle::kNumRed ? 6001 : 6000;
}

float CBattleEffectFactory::popFactorOf(BattleNumType type)
{
    return type == battle::kNumRed ? 2.5f : 1.7f;
}

// Reads the spot from the unit's picture, not from the logic's position. On false, place is left
// as it came, since it is written only once no check can fail any more.
bool CBattleEffectFactory::markPlaceOf(const CBaseGameUnit& unit, UnitMarkPlace& place)
{
    BattleFigures* figures = BattleFigures::installed();
    VLNode* figure = figures != nullptr ? figures->figureOf(unit) : nullptr;
    // A hidden picture (a unit in the dense fog, or not placed yet) gets nothing over it.
    if (figure == nullptr || !figure->isVisible() || figure->getParent() == nullptr) {
        return false;
    }
    VLPoint at = figure->getPosition();
    if (const auto* city = dynamic_cast<const CCity*>(&unit)) {
        auto* graphic = dynamic_cast<CCityGraphic*>(figure);
        if (graphic == nullptr || graphic->isInDenseFog()) {
            return false;
        }
        // A city's centre lies off its node's position, so the graphic's offset is added; a
        // soldier unit's position is used as it stands.
        at = graphic->getGraphicCenterOff() + at;
        place.kind = city->getType();
    } else if (dynamic_cast<const CSoldier*>(&unit) != nullptr) {
        place.kind = kSoldierKind;
    } else {
        return false;
    }
    place.parent = figure->getParent();
    place.at = VLPoint(at.x, static_cast<float>(at.y + battle::getAttackNumYOff(place.kind)));
    return true;
}

void CBattleEffectFactory::showCityValue(const CBaseGameUnit* unit, float value, BattleNumType type, float delay)
{
    if (unit == nullptr || !isKind(type)) {
        return;
    }
    const CBattlePlayer* owner = unit->getOwner();
    // A unit without an owner counts as not the local player's, so every kind but orange may show
    // over it.
    if ((owner != nullptr && owner->isSelf() && !showsOverOwn(type)) || type == battle::kNumOrange) {
        return;
    }
    const auto* city = dynamic_cast<const CCity*>(unit);
    const auto* soldier = dynamic_cast<const CSoldier*>(unit);
    const double soldiers = city != nullptr      ? city->getCurSoldiers()
                            : soldier != nullptr ? soldier->getCurSoldiers()
                                                 : 0;
    UnitMarkPlace place;
    if (!markPlaceOf(*unit, place) || !shownValue(value, soldiers, type)) {
        return;
    }
    // The cast drops the fraction: 42.9 shows as 42.
    createBattleNumber(place.parent, place.at.x, place.at.y, static_cast<unsigned int>(value), type,
                       static_cast<float>(battle::getAttackNumScale(place.kind)), delay);
}

CDynamicDigital* CBattleEffectFactory::createBattleNumber(VLNode* parent, float x, float y, unsigned int value,
                                                          BattleNumType type, float scale, float delay)
{
    // A number on no parent would never be seen, and its running actions would hold it for good.
    if (parent == nullptr || !isKind(type)) {
        return nullptr;
    }
    VLNode* number = nullptr;
    CDynamicDigital* digits = nullptr;
    if (type == battle::kNumMiss) {
        number = VLSprite::create(getPathByType(type).c_str());
        if (number != nullptr) {
            number->setPosition(x, y);
        }
    } else {
        const bool critical = type == battle::kNumRed;
        digits = new CDynamicDigital();
        // Autoreleased before create(), so that the early return on a failed atlas leaks nothing.
        digits->autorelease();
        if (!digits->create(kCharMap, kLooks[type].atlas, critical ? 35 : 27, critical ? 44 : 28, critical ? 25 : 18,
                            critical ? 31 : 19, '/')) {
            return nullptr;
        }
        digits->setAnchorPoint(VLPoint(0.5f, 0.5f));
        // The offsets run from -20 to 19 across and from -10 to 9 up, which spreads numbers that
        // land together; the miss picture gets none.
        digits->setPosition(x + static_cast<float>(std::rand() % 40 - 20),
                            y + static_cast<float>(std::rand() % 20 - 10));
        digits->setStaticDigital(value, kLooks[type].sign);
        number = digits;
    }
    if (number == nullptr) {
        return nullptr;
    }
    number->setVisible(false);
    parent->addChild(number, zOrderOf(type));
    const float pop = popFactorOf(type);
    // After the delay and a fixed 0.2 s wait the number jumps to its pop size, then settles at 1.5
    // and later 1.2 times the scale: at scale 1 a red one goes 2.5, 1.5, 1.2. The callback has to
    // stay last, since it takes the node off its parent.
    number->runAction(VLSequence::create(
        VLHide::create(), VLDelayTime::create(delay), VLDelayTime::create(0.2f), VLShow::create(),
        VLScaleTo::create(0.05f, scale * pop), VLScaleTo::create(0.02f, scale * 1.5f), VLDelayTime::create(0.6f),
        VLScaleTo::create(0.2f, scale * 1.2f), VLDelayTime::create(0.2f),
        VLSpawn::create(VLChildFadeOut::create(0.4f), VLMoveBy::create(0.4f, VLPoint(0, 15)), nullptr),
        VLCallFuncO::create(shareBattleEffectInstance(),
                            VL_CALLFUNCO_SELECTOR(CBattleEffectFactory::AnimationCompleteCallBack), number),
        nullptr));
    return digits;
}

void CBattleEffectFactory::AnimationCompleteCallBack(VLObject* node)
{
    if (auto* shown = dynamic_cast<VLNode*>(node)) {
        shown->removeFromParent();
    }
}
