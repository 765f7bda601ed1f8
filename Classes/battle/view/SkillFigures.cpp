/*
 * Shows skill animations on the figures that BattleFigures gives for a unit, and over the HUD.
 * One-pass and state animations on a unit both go through attach, which checks that the figure is
 * seen and puts the animation beside a city or on a soldier. A one-pass animation is removed
 * through onOnceEnded, while a state's is retained in a map until it is hidden, replaced or
 * cleared. The static show methods keep nothing: they hand their animation to a parent node.
 */
#include "battle/view/SkillFigures.h"

#include "Armature/utils/VLArmatureDataManager.h"
#include "VLDirector.h"
#include "battle/base/BaseGameUnit.h"
#include "battle/view/BattleCache.h"
#include "battle/view/BattleControlAnim.h"
#include "battle/view/BattleEffectFactory.h"
#include "battle/view/BattleFigures.h"
#include "battle/view/BattleSkillStudioAnim.h"
#include "battle/view/CityGraphic.h"
#include "battle/view/GeneralPortraitAnim.h"
#include "battle/view/SoldierGraphic.h"

using vela::VLNode;

namespace {

vela::VLPoint screenCentre()
{
    const vela::VLSize visible = vela::VLDirector::sharedDirector()->getVisibleSize();
    return vela::VLPoint(visible.width / 2, visible.height / 2);
}

// Takes the pointer by reference and nulls it, so a second drop does nothing. The reference
// retained by this class keeps the animation alive through removeFromParent and is given up after
// it.
void dropAnim(CBattleSkillStudioAnim*& anim)
{
    if (anim != nullptr) {
        anim->removeFromParent();
        anim->release();
        anim = nullptr;
    }
}

}  // namespace

SkillFigures* SkillFigures::create()
{
    auto* figures = new SkillFigures();
    figures->autorelease();
    return figures;
}

SkillFigures::~SkillFigures()
{
    clear();
}

void SkillFigures::showUnitAnim(const CBaseGameUnit& unit, const std::string& name, bool under)
{
    attach(unit, name, under, true);
}

bool SkillFigures::showStateAnim(const CBaseGameUnit& unit, unsigned int stateId, const std::string& name, bool under)
{
    // Done before the figure is looked up, so a state shown again on a unit now unseen loses its
    // old animation too.
    hideStateAnim(unit, stateId);
    // Asked here as well as in attach, whose null does not tell an unseen unit from an animation
    // that could not be made.
    if (seenFigureOf(unit) == nullptr) {
        return false;
    }
    if (CBattleSkillStudioAnim* anim = attach(unit, name, under, false)) {
        // The map needs its own reference, as the parent may let the animation go first.
        anim->retain();
        states[{&unit, stateId}] = anim;
    }
    return true;
}

void SkillFigures::hideStateAnim(const CBaseGameUnit& unit, unsigned int stateId)
{
    // The key is the unit's address with the state id, so states 3 and 4 on one unit are kept side
    // by side.
    const auto found = states.find({&unit, stateId});
    if (found != states.end()) {
        dropAnim(found->second);
        states.erase(found);
    }
}

void SkillFigures::showAngerDuration(VLNode* hud, const std::string& name, bool running)
{
    if (!running) {
        if (anger != nullptr) {
            anger->stopAnim();
            anger->setVisible(false);
        }
        return;
    }
    // Another name or another HUD needs a new animation; the same pair reuses the hidden one, so
    // stopping and running again creates nothing.
    if (anger != nullptr && (angerName != name || anger->getParent() != hud)) {
        dropAnim(anger);
    }
    if (anger == nullptr && hud != nullptr) {
        anger = CBattleSkillStudioAnim::create(name.c_str(), nullptr, nullptr);
        if (anger == nullptr) {
            return;
        }
        anger->retain();
        angerName = name;
        hud->addChild(anger, kAngerZ);
    }
    if (anger != nullptr) {
        anger->playAnim();
        anger->setVisible(true);
        anger->setPosition(screenCentre());
    }
}

BattleControlAnim* SkillFigures::playOnce(const std::string& file, const std::string& name, int loop)
{
    // The armature's data is registered first, so that the cache can build one by name. A loop of
    // -1 keeps the movement's own setting, 0 plays it once.
    vela::extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file.c_str());
    BattleControlAnim* anim = BattleCache::getInstance()->getAnim(name);
    if (anim != nullptr) {
        anim->setPlayCompleteRemove();
        anim->setCacheAnim();
        anim->getAnimation()->playWithIndex(0, -1, -1, loop, 10000);
    }
    return anim;
}

void SkillFigures::showTriggerAnim(VLNode* hud, const std::string& file, const std::string& name)
{
    if (hud == nullptr || name.empty()) {
        return;
    }
    if (BattleControlAnim* anim = playOnce(file, name, -1)) {
        anim->setPosition(screenCentre());
        hud->addChild(anim, kAngerZ);
    }
}

void SkillFigures::showResist(const CBaseGameUnit& unit)
{
    // No place for a hidden figure, nor for a city in the fog.
    CBattleEffectFactory::UnitMarkPlace place;
    if (!CBattleEffectFactory::markPlaceOf(unit, place)) {
        return;
    }
    if (BattleControlAnim* anim = playOnce("Animation/weimingzhong/weimingzhong.ExportJson", "weimingzhong", 0)) {
        anim->setPosition(place.at);
        place.parent->addChild(anim, kResistZ);
    }
}

bool SkillFigures::showGeneralNameAnim(const CBaseGameUnit& unit, const std::string& avatarPath)
{
    const BattleFigures* figures = BattleFigures::installed();
    VLNode* figure = figures != nullptr ? figures->figureOf(unit) : nullptr;
    auto* city = dynamic_cast<CCityGraphic*>(figure);
    if (figure == nullptr || figure->getParent() == nullptr || !figure->isVisible() ||
        (city != nullptr && city->isInDenseFog())) {
        return false;
    }
    if (CGeneralCastSkillAnim* avatar = CGeneralCastSkillAnim::create(avatarPath.c_str())) {
        // The avatar becomes a sibling of the figure, so its place is in the parent's coordinates:
        // a city at (300, 200) with an offset of (0, 40) puts it at (300, 240).
        const vela::VLPoint offset = city != nullptr ? city->getGraphicCenterOff() : vela::VLPoint();
        avatar->setPosition(figure->getPosition() + offset);
        figure->getParent()->addChild(avatar, kResistZ);
    }
    return true;
}

void SkillFigures::clear()
{
    for (auto& entry : states) {
        dropAnim(entry.second);
    }
    states.clear();
    dropAnim(anger);
}

CBattleSkillStudioAnim* SkillFigures::stateAnimOf(const CBaseGameUnit& unit, unsigned int stateId) const
{
    const auto found = states.find({&unit, stateId});
    return found != states.end() ? found->second : nullptr;
}

VLNode* SkillFigures::seenFigureOf(const CBaseGameUnit& unit)
{
    const BattleFigures* figures = BattleFigures::installed();
    VLNode* figure = figures != nullptr ? figures->figureOf(unit) : nullptr;
    // A null figure, or a node of any other kind, fails both casts and counts as unseen.
    auto* city = dynamic_cast<CCityGraphic*>(figure);
    auto* soldier = dynamic_cast<CSoldierGraphic*>(figure);
    // A city in the fog, or a unit the fog (or its entry) keeps hidden, is not seen.
    if ((city == nullptr || city->isInDenseFog() || city->getParent() == nullptr) &&
        (soldier == nullptr || !soldier->isVisible())) {
        return nullptr;
    }
    return figure;
}

CBattleSkillStudioAnim* SkillFigures::attach(const CBaseGameUnit& unit, const std::string& name, bool under, bool once)
{
    VLNode* figure = name.empty() ? nullptr : seenFigureOf(unit);
    if (figure == nullptr) {
        return nullptr;
    }
    auto* city = dynamic_cast<CCityGraphic*>(figure);
    auto* soldier = dynamic_cast<CSoldierGraphic*>(figure);
    // Only a one-pass animation gets an end callback; a state's stays until hideStateAnim or clear
    // drops it.
    CBattleSkillStudioAnim* anim = CBattleSkillStudioAnim::create(
        name.c_str(), once ? this : nullptr, once ? VL_CALLFUNCO_SELECTOR(SkillFigures::onOnceEnded) : nullptr);
    if (anim == nullptr) {
        return nullptr;
    }
    anim->playAnim();
    if (city != nullptr) {
        anim->setPosition(city->getCitySkillCenter());
        anim->setScale(city->getCitySkillScale());
        city->getParent()->addChild(anim, under ? kUnderCityZ : kOverCityZ);
    } else {
        soldier->addSkillNode(anim, under);
    }
    return anim;
}

void SkillFigures::onOnceEnded(vela::VLObject* sender)
{
    if (auto* anim = dynamic_cast<CBattleSkillStudioAnim*>(sender)) {
        // No reference was retained for a one-pass animation, so leaving the parent ends this
        // class's hold on it.
        anim->removeFromParent();
    }
}
