/*
 * Plays a unit's run, stand, attack and death on a handful of armature figures. A SoldierAnimGroup
 * forwards each request to its SoldierAnim children, and a SoldierAnim drives one armature
 * borrowed from BattleCache, which goes back when its death ends or the figure leaves the stage.
 * Movement events travel the other way: animCallback picks the figure's next movement, then tells
 * the group, which passes on the first figure's events only. The group's update also drives the
 * figures' sway. Callbacks may remove nodes or change the lists, hence the VLKeepAlive guards.
 */
#include "battle/view/SoldierAnimGroup.h"

#include "Armature/VLBone.h"
#include "Armature/display/VLDisplayManager.h"
#include "Armature/display/VLSkin.h"
#include "Armature/utils/VLArmatureDataManager.h"
#include "battle/BattleControl.h"
#include "battle/soldier/Soldier.h"
#include "battle/view/BattleCache.h"
#include "battle/view/BattleControlAnim.h"
#include "cocoa/VLKeepAlive.h"
#include "platform/VLCommon.h"
#include "support/VLPrefetch.h"
#include "textures/VLTextureAtlas.h"

#include <cstdlib>
#include <string>
#include <typeinfo>

using vela::extension::MovementEventType;

namespace {

constexpr float kFigureScale = 0.8f;
constexpr float kSwayStep = 0.3f;
constexpr unsigned int kSwayHalf = 10;
constexpr int kPlayOwnLoop = -1;
constexpr int kOwnEasing = 10000;
const vela::VLPoint kFigurePlaces[SoldierAnimGroup::kFigures] = {{0, 10}, {17, -4}, {-12, -7}};

bool isMovement(const char* movement, const char* kind)
{
    // A null name becomes empty and matches neither. The match is exact: run1 and run2 count as
    // run, run10 does not.
    const std::string name = movement ? movement : "";
    return name == std::string(kind) + "1" || name == std::string(kind) + "2";
}

}  // namespace

SoldierAnim* SoldierAnim::create(const char* name)
{
    return vela::vlCreate<SoldierAnim>(name);
}

bool SoldierAnim::init(const char* name)
{
    if (!VLNode::init() || name == nullptr || *name == '\0') {
        return false;
    }
    const std::string file = std::string(battle::Soldier_Path) + name + "/" + name + ".ExportJson";
    vela::extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file.c_str());
    armature = BattleCache::getInstance()->getAnim(name);
    if (armature == nullptr) {
        vela::VLLog("soldier figure %s: no armature", name);
        return false;
    }
    addChild(armature, 0);
    armature->setScale(kFigureScale);
    armature->getAnimation()->setMovementEventCallFunc(this, VL_MOVEMENTEVENT_SELECTOR(SoldierAnim::animCallback));
    return true;
}

std::string SoldierAnim::movementOf(const char* kind) const
{
    // In anger, attack becomes attack2 where the armature has that movement; otherwise it is
    // attack1, without a check. Callers test armature for null first.
    const std::string second = std::string(kind) + "2";
    if (anger && armature->getAnimation()->getAnimationData() != nullptr &&
        armature->getAnimation()->getAnimationData()->getMovement(second.c_str()) != nullptr) {
        return second;
    }
    return std::string(kind) + "1";
}

void SoldierAnim::play(const std::string& movement)
{
    armature->getAnimation()->play(movement.c_str(), -1, -1, kPlayOwnLoop, kOwnEasing);
}

void SoldierAnim::playStandAnim()
{
    if (armature == nullptr) {
        return;
    }
    play(movementOf("run"));
    // Standing has no movement of its own: it is the run held still at frame 1.
    armature->getAnimation()->gotoAndPause(1);
}

void SoldierAnim::playRunAnim(float startFraction)
{
    if (armature == nullptr) {
        return;
    }
    // startFraction serves twice: with a raw duration of 20, 0.5 starts at frame 10 and delays the
    // sway by 0.5 seconds. Zero or less starts at frame 1 and leaves swaying as it was, so a run
    // replayed from animCallback keeps its sway.
    play(movementOf("run"));
    if (startFraction <= 0) {
        armature->getAnimation()->gotoAndPlay(1);
        return;
    }
    armature->getAnimation()->gotoAndPlay(
        static_cast<int>(static_cast<float>(armature->getAnimation()->getRawDuration()) * startFraction));
    scheduleOnce(VL_SCHEDULE_SELECTOR(SoldierAnim::onPlayRun), startFraction);
}

void SoldierAnim::onPlayRun(float)
{
    swaying = true;
}

void SoldierAnim::playAttackAnim(float)
{
    if (armature == nullptr) {
        return;
    }
    play(movementOf("attack"));
    swaying = false;
    // A sway still waiting to begin would otherwise start during the attack.
    unschedule(VL_SCHEDULE_SELECTOR(SoldierAnim::onPlayRun));
}

void SoldierAnim::playDeathAnim()
{
    if (armature == nullptr) {
        return;
    }
    play(movementOf("death"));
    swaying = false;
    unschedule(VL_SCHEDULE_SELECTOR(SoldierAnim::onPlayRun));
}

void SoldierAnim::stopAnim()
{
    if (armature == nullptr) {
        return;
    }
    // Names run1 outright, so unlike playStandAnim it shows the first form even in anger.
    play("run1");
    armature->getAnimation()->gotoAndPause(1);
    swaying = false;
    unschedule(VL_SCHEDULE_SELECTOR(SoldierAnim::onPlayRun));
}

void SoldierAnim::setAnimScale(float scale)
{
    if (armature != nullptr) {
        // Replaces kFigureScale instead of multiplying it: 1 shows the armature at full size, not
        // at 0.8.
        armature->setScale(scale);
    }
}

void SoldierAnim::registerAnimCallback(vela::VLObject* target, vela::SEL_CallFuncO selector)
{
    callbackTarget = target;
    callbackSelector = selector;
}

void SoldierAnim::update(float)
{
    if (!swaying || armature == nullptr) {
        return;
    }
    // One sway takes 21 updates: ten steps of 0.3 move the armature 3 to the right, ten bring it
    // back, and the last only resets the count. The count is kept when swaying stops, so a later
    // sway resumes where the offset stands.
    ++swayCount;
    if (swayCount <= kSwayHalf) {
        armature->setPositionX(armature->getPositionX() + kSwayStep);
    } else if (swayCount <= 2 * kSwayHalf) {
        armature->setPositionX(armature->getPositionX() - kSwayStep);
    } else {
        swayCount = 0;
    }
}

void SoldierAnim::releaseArmature()
{
    if (armature == nullptr) {
        return;
    }
    BattleControlAnim* held = armature;
    // Cleared first, so the play methods do nothing from here on and a second release gives
    // nothing back.
    armature = nullptr;
    // Unhooked before the push, as the cache may keep the armature longer than this figure lives.
    held->getAnimation()->setMovementEventCallFunc(nullptr, nullptr);
    BattleCache::getInstance()->pushAnim(held);
}

void SoldierAnim::onExit()
{
    releaseArmature();
    VLNode::onExit();
}

void SoldierAnim::animCallback(vela::extension::VLArmature* from, MovementEventType type, const char* movement)
{
    // Events of an armature already given back are dropped. Loop ends get through as well as
    // completed movements.
    if (type == vela::extension::MOVEMENT_START || from != armature) {
        return;
    }
    vela::VLKeepAlive alive(this, from, callbackTarget);
    // The end of a death gives the armature back at once and returns without telling the target.
    // alive holds from, the same object as dead, so stop can still be called after the push.
    if (type == vela::extension::MOVEMENT_COMPLETE && isMovement(movement, "death")) {
        swaying = false;
        BattleControlAnim* dead = armature;
        releaseArmature();
        dead->getAnimation()->stop();
        return;
    }
    // The follow-up is chosen before the target is told, so a movement the target starts is not
    // overwritten.
    if (isMovement(movement, "run")) {
        playRunAnim(0);
    } else if (isMovement(movement, "attack")) {
        playStandAnim();
    }
    if (callbackTarget != nullptr && callbackSelector != nullptr) {
        (callbackTarget->*callbackSelector)(this);
    }
}

SoldierAnimGroup* SoldierAnimGroup::create(const char* name, unsigned int count)
{
    return vela::vlCreate<SoldierAnimGroup>(name, count);
}

bool SoldierAnimGroup::init(const char* figureName, unsigned int soldiers)
{
    if (!VLNode::init()) {
        return false;
    }
    name = figureName ? figureName : "";
    setSoldierCount(soldiers);
    return true;
}

template <typename Fn>
void SoldierAnimGroup::forEachFigure(Fn fn)
{
    vela::VLKeepAlive alive(this);
    // Copied: a figure's request may reach the group's callback, which may change the list.
    const std::vector<SoldierAnim*> all = figures;
    for (SoldierAnim* figure : all) {
        // The copied list counts no references; this one keeps the figure through its own call.
        vela::VLKeepAlive held(figure);
        fn(figure);
    }
}

void SoldierAnimGroup::setSoldierCount(unsigned int soldiers)
{
    if (soldiers == count) {
        return;
    }
    count = soldiers;
    // The soldier count does not set the number of figures: a full list stays as it is, whether 10
    // or 5000 soldiers are left. A list cut short by figures that could not be made is filled
    // again, with the old ones reused by way of spares.
    if (figures.size() == kFigures) {
        return;
    }
    spares.insert(spares.end(), figures.begin(), figures.end());
    figures.clear();
    for (size_t i = 0; i < kFigures; ++i) {
        createAnim();
    }
    for (size_t i = 0; i < figures.size(); ++i) {
        figures[i]->setPosition(kFigurePlaces[i]);
    }
    endedCreate();
}

void SoldierAnimGroup::createAnim()
{
    if (!spares.empty()) {
        figures.push_back(spares.front());
        spares.erase(spares.begin());
        return;
    }
    SoldierAnim* figure = SoldierAnim::create(name.c_str());
    if (figure == nullptr) {
        return;
    }
    figure->registerAnimCallback(this, VL_CALLFUNCO_SELECTOR(SoldierAnimGroup::onAnimComplete));
    addChild(figure, 0);
    figures.push_back(figure);
}

void SoldierAnimGroup::endedCreate()
{
    for (SoldierAnim* spare : spares) {
        spare->removeFromParent();
    }
    spares.clear();
    // New figures know neither the anger nor the run the group is in, so both are given again.
    setAnger(anger);
    if (running) {
        playRunAnim();
    }
}

void SoldierAnimGroup::playStandAnim()
{
    running = false;
    forEachFigure([](SoldierAnim* figure) { figure->playStandAnim(); });
}

void SoldierAnimGroup::playRunAnim()
{
    running = true;
    // One of ten phases per figure, from the C library's sequence, which
    // every group draws on in turn: units do not march in step, and the
    // battle's seeded sequence never moves for a picture.
    forEachFigure([](SoldierAnim* figure) { figure->playRunAnim(static_cast<float>(std::rand() % 10) * 0.2f); });
}

void SoldierAnimGroup::playAttackAnim(float value)
{
    // Zero asks for the attack to be repeated: after a 5 it attacks again, but with attackValue
    // still 0 it does nothing.
    if (value != 0) {
        attackValue = value;
    }
    if (value == 0 && attackValue == 0) {
        return;
    }
    running = false;
    forEachFigure([value](SoldierAnim* figure) { figure->playAttackAnim(value); });
}

void SoldierAnimGroup::playDeathAnim()
{
    running = false;
    forEachFigure([](SoldierAnim* figure) { figure->playDeathAnim(); });
}

void SoldierAnimGroup::stopAnim()
{
    running = false;
    forEachFigure([](SoldierAnim* figure) { figure->stopAnim(); });
}

void SoldierAnimGroup::setAnger(bool flag)
{
    anger = flag;
    for (SoldierAnim* figure : figures) {
        figure->setAnger(flag);
    }
}

void SoldierAnimGroup::setAnimScale(float scale)
{
    for (SoldierAnim* figure : figures) {
        figure->setAnimScale(scale);
    }
    for (SoldierAnim* spare : spares) {
        spare->setAnimScale(scale);
    }
}

void SoldierAnimGroup::registerAnimCallback(vela::VLObject* target, vela::SEL_CallFuncO selector)
{
    callbackTarget = target;
    callbackSelector = selector;
}

void SoldierAnimGroup::update(float dt)
{
    // A pause freezes the sway in mid-step, with its count unchanged.
    if (!running || BattleControl::getInstance()->isPauseAnim()) {
        return;
    }
    for (SoldierAnim* figure : figures) {
        figure->update(dt);
    }
}

void SoldierAnimGroup::onAnimComplete(vela::VLObject* figure)
{
    // Only the front figure speaks for the group, so three figures ending an attack count as one.
    // The empty test covers events that arrive while onExit is taking the figures away.
    if (figures.empty() || figure != figures.front()) {
        return;
    }
    if (callbackTarget != nullptr && callbackSelector != nullptr) {
        vela::VLKeepAlive alive(this, callbackTarget);
        (callbackTarget->*callbackSelector)(this);
    }
    if (loopListener) {
        vela::VLKeepAlive alive(this);
        // A copy: the listener may register another one.
        std::function<void()> listener = loopListener;
        listener();
    }
}

namespace {

// Each figure's draw walks a chain of objects (its armature, the bones'
// list, the bone, its display, the skin, the skin's atlas) that the frame's
// animations of 2,000 units have pushed out of the cache; drawn one after
// the other, a figure waits on each link in turn. Read link by link for all
// figures at once, the figures wait on each level together. Inlined always:
// g++ takes a function that only reads and prefetches for one without
// effects, and drops its calls.
[[gnu::always_inline]] inline void warmDraws(const std::vector<SoldierAnim*>& figures)
{
    using vela::extension::VLBone;
    constexpr size_t kMost = 4;
    vela::extension::VLArmature* armatures[kMost] = {};
    size_t count = 0;
    for (SoldierAnim* figure : figures) {
        if (count < kMost && figure->getArmature() != nullptr) {
            armatures[count++] = figure->getArmature();
        }
    }
    vela::VLArray* lists[kMost] = {};
    for (size_t i = 0; i < count; ++i) {
        vela::vlPrefetchWhole(armatures[i]);
        lists[i] = armatures[i]->getChildren();
    }
    vela::VLObject* firsts[kMost] = {};
    for (size_t i = 0; i < count; ++i) {
        firsts[i] = lists[i] != nullptr && lists[i]->count() > 0 ? lists[i]->objectAtIndex(0) : nullptr;
    }
    VLBone* bones[kMost] = {};
    for (size_t i = 0; i < count; ++i) {
        // The exact type test makes the static_cast valid, and the null test must precede it, as
        // typeid of a dereferenced null throws.
        bones[i] =
            firsts[i] != nullptr && typeid(*firsts[i]) == typeid(VLBone) ? static_cast<VLBone*>(firsts[i]) : nullptr;
    }
    vela::extension::VLDisplayManager* displays[kMost] = {};
    for (size_t i = 0; i < count; ++i) {
        if (bones[i] != nullptr) {
            vela::vlPrefetchWhole(bones[i]);
            displays[i] = bones[i]->getDisplayManager();
        }
    }
    vela::extension::VLSkin* skins[kMost] = {};
    for (size_t i = 0; i < count; ++i) {
        const bool sprite =
            displays[i] != nullptr && displays[i]->getDisplayRenderNodeType() == vela::extension::DISPLAY_SPRITE;
        skins[i] = sprite ? static_cast<vela::extension::VLSkin*>(displays[i]->getDisplayRenderNode()) : nullptr;
    }
    // The skin's other lines (its transform and the quad the draw writes), and its atlas's quads.
    for (size_t i = 0; i < count; ++i) {
        if (skins[i] != nullptr) {
            vela::vlPrefetchWhole(skins[i]);
            if (skins[i]->getTextureAtlas() != nullptr) {
                // The 1 asks for the line for writing, as the draw fills in the quads.
                __builtin_prefetch(skins[i]->getTextureAtlas()->getQuads(), 1);
            }
        }
    }
}

}  // namespace

void SoldierAnimGroup::visit()
{
    if (isVisible()) {
        warmDraws(figures);
    }
    VLNode::visit();
}

void SoldierAnimGroup::onEnter()
{
    VLNode::onEnter();
    scheduleUpdate();
}

void SoldierAnimGroup::onExit()
{
    // The lists are emptied before the figures leave, so a callback during the removal finds none.
    // Each removal runs the figure's onExit, which returns its armature; it comes before
    // VLNode::onExit, while the group still counts as on the stage.
    std::vector<SoldierAnim*> all = std::move(figures);
    all.insert(all.end(), spares.begin(), spares.end());
    figures.clear();
    spares.clear();
    for (SoldierAnim* figure : all) {
        figure->removeFromParent();
    }
    unscheduleUpdate();
    VLNode::onExit();
}
