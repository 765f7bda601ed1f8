// The skill panel of the battle's HUD: the player's and the generals' heads,
// their casts and tips, cooldowns, readiness effects and morale.
#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionEase.h"
#include "actions/VLActionTransform.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleScriptHooks.h"
#include "battle/BattleTemplates.h"
#include "battle/include/BattleDef.h"
#include "battle/layer/BattleRoot.h"
#include "battle/layer/ui/BattleUILayer.h"
#include "battle/map/MapLayer.h"
#include "battle/player/AngerSkill.h"
#include "battle/player/BattleGeneral.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/Skill.h"
#include "battle/player/SkillRecords.h"
#include "battle/view/BattleControlAnim.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "cocoa/VLString.h"
#include "misc_nodes/VLProgressTimer.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SkillData.h"
#include "pb/battle.pb.h"
#include "pb/general.pb.h"
#include "sprite_nodes/VLSprite.h"
#include "tips/TipsManager.h"
#include "utils/VLColorUtil.h"

using namespace vela;
using extension::VLArmature;

namespace {
// Held time in logic time, summed from the steps given to updateLongPressTips. It ends before
// kCastBefore, so the two ranges overlap: a head released after 0.5 has shown its tips and can
// still cast, while one released at 1.0 or later just closes them.
constexpr double kTipsAfter = 0.2;
constexpr double kCastBefore = 1.0;
constexpr float kHeadWidth = 80;
constexpr int kTargetEnemy = 8;

CBattleDataManager* registry()
{
    return CBattleDataManager::sharedBattleDataManager();
}

const BattleDef* constants()
{
    return registry()->getBattleDef();
}

// An image scaled to the head's width, on the head under its mask.
void addPortrait(ui::Widget* head, const char* name, const std::string& file)
{
    ui::ImageView* image = ui::ImageView::create();
    image->setName(name);
    image->loadTexture(file.c_str());
    // The scale is worked out from the loaded picture, so it has to follow loadTexture: a picture
    // 160 wide gets 0.5. One that reports no width keeps its own scale, which avoids a division by
    // zero.
    const float width = image->getContentSize().width;
    if (width > 0) {
        image->setScale(kHeadWidth / width);
    }
    head->addNode(image, 9);
}
}  // namespace

bool CBattleUILayer::skillsDisabled() const
{
    // Before setBattleLayer has given the root, the current map answers instead. With no map at
    // all skills count as enabled.
    CMapLayer* map = battle ? battle->getMapLayer() : CMapLayer::current();
    return map && map->getSwitches().disableAllSkill;
}

bool CBattleUILayer::isNewHandStory() const
{
    CMapLayer* map = battle ? battle->getMapLayer() : CMapLayer::current();
    return map && map->getSwitches().newHandlerStory;
}

ui::Widget* CBattleUILayer::generalHead(int index) const
{
    // Heads count from 1 in the layout, while the generals array counts from 0, so general i
    // stands on head i + 1. Callers check for null, as a layout may lack the head.
    return layout.find<ui::Widget>(VLString::createWithFormat("general%d_bg", index)->getCString());
}

void CBattleUILayer::setHeadShown(ui::Widget* head, bool shown)
{
    if (head) {
        head->setVisible(shown);
        head->setTouchEnabled(shown);
    }
}

VLProgressTimer* CBattleUILayer::makeCooldownMask(ui::Widget* head)
{
    // Without the cover picture the head simply has no cooldown display; updateCooldown accepts
    // the missing mask.
    VLSprite* cover = VLSprite::create("ui/battleui/head_disable_bg.png");
    if (!cover) {
        return nullptr;
    }
    VLProgressTimer* mask = VLProgressTimer::create(cover);
    mask->setType(kVLProgressTimerTypeRadial);
    mask->setPercentage(0);
    mask->setScale(1.02f);
    // The negative horizontal scale mirrors the radial timer, so its sweep runs the other way
    // round. It must follow setScale, which would set both axes again and undo the mirroring.
    mask->setScaleX(-mask->getScaleX());
    // Order 10 puts the mask above the portrait at 9. The tag is how refreshSkills finds a
    // general's mask again, since just the player's is kept in a field.
    head->addNode(mask, 10, kMaskTag);
    return mask;
}

void CBattleUILayer::setUpSkillPanel()
{
    playerHead = layout.find<ui::Widget>("player_bg");
    if (!playerHead) {
        return;
    }
    playerMask = makeCooldownMask(playerHead);
    // With skills switched off the player's head is hidden and gets no listener. setPlayerInfo and
    // setGeneralInfo make the same check, so they put no portrait or general on the panel either.
    if (skillsDisabled()) {
        setHeadShown(playerHead, false);
        return;
    }
    playerHead->setTouchEnabled(true);
    playerHead->addTouchEventListener(this, toucheventselector(CBattleUILayer::onPlayerClick));
    setHeadEnterCityState(playerHead, false);
    // The generals' heads start hidden; setGeneralInfo shows one as a general takes it.
    for (int i = 1; i <= headCount(); ++i) {
        if (ui::Widget* head = generalHead(i)) {
            setHeadEnterCityState(head, false);
            head->setVisible(false);
        }
    }
}

void CBattleUILayer::setHeadEnterCityState(ui::Widget* head, bool shown)
{
    if (ui::Widget* state = head ? layout.findIn<ui::Widget>(head, "enter_city_state") : nullptr) {
        state->setVisible(shown);
    }
}

void CBattleUILayer::setPlayerInfo(int sex, int /*level*/, int suitLevel)
{
    if (skillsDisabled() || !playerHead) {
        return;
    }
    addPortrait(playerHead, "head", sex == 1 ? "Common/boy_avatar.png" : "Common/girl_avatar.png");
    const int quality = PlayerInfoData::getInstance()->getCharacterQuality(suitLevel);
    if (auto* badge = layout.findIn<ui::ImageView>(playerHead, "quality")) {
        // Quality 0 means no badge: it is hidden and no picture is loaded for it.
        badge->setVisible(quality != 0);
        if (quality != 0) {
            badge->loadTexture(VLString::createWithFormat("ui/battleui/general_quality%d.png", quality)->getCString());
        }
    }
}

void CBattleUILayer::setGeneralInfo(CBattleGeneral* general)
{
    if (skillsDisabled() || !general) {
        return;
    }
    // The next free head follows from how many generals are already in, so with two present the
    // third takes general3_bg. This must be read before addObject below. When there is no such
    // head the general is left out of the array too, which keeps array index and head number in
    // step.
    ui::Widget* head = generalHead(static_cast<int>(generals->count()) + 1);
    if (!head) {
        return;
    }
    head->setVisible(true);
    // onGeneralClick gets the general back from this user object, and grayAndDisableSkillPanel
    // takes its presence as the sign that the head is in use.
    head->setUserObject(general);
    generals->addObject(general);
    addPortrait(head, general->getGeneralId(), "Common/" + general->getInfo().resource() + "ico.png");
    head->setTouchEnabled(true);
    head->addTouchEventListener(this, toucheventselector(CBattleUILayer::onGeneralClick));
    makeCooldownMask(head);
    const pb::GeneralTemplateDef2* row = general->getTemplate();
    if (row && row->quality() > 0) {
        if (auto* badge = layout.findIn<ui::ImageView>(head, "quality")) {
            badge->setVisible(true);
            badge->loadTexture(
                VLString::createWithFormat("ui/battleui/general_quality%d.png", row->quality())->getCString());
        }
    }
    if (isNewHandStory()) {
        // This shift adds to the one in setNewHanderUI, so a head that goes through both ends 198
        // to the left of its layout position.
        head->setPositionX(head->getPositionX() - 100);
    }
}

// ---- tap and hold ----

void CBattleUILayer::onPlayerClick(VLObject*, ui::TouchEventType type)
{
    if (type == ui::TOUCH_EVENT_BEGAN) {
        // A null general marks the press as the player's own, which is how updateLongPressTips
        // chooses whose skill to describe.
        startPress(nullptr, playerHead->getPosition());
    } else if (type == ui::TOUCH_EVENT_ENDED) {
        // The cast runs script and battle code that may release this layer, and clearPress still
        // writes its fields afterwards.
        VLKeepAlive alive(this);
        CBattlePlayer* self = registry()->getSelfBattlePlayer();
        // The cast happens on release, not on touch down, so that holding can show the tips first.
        // In RANK_SPORTS mode a tap casts nothing, though the tips still work.
        if (self && pressTime < kCastBefore && mode != pb::RANK_SPORTS && self->isCanTriggerSkill()) {
            castIfScriptAllows(self->getCharId(), "", self->getSkillId(), [self] { self->triggerSkill(); });
        }
        clearPress();
    }
}

void CBattleUILayer::onGeneralClick(VLObject* sender, ui::TouchEventType type)
{
    auto* head = dynamic_cast<ui::Widget*>(sender);
    auto* general = head ? dynamic_cast<CBattleGeneral*>(head->getUserObject()) : nullptr;
    if (!general) {
        return;
    }
    if (type == ui::TOUCH_EVENT_BEGAN) {
        startPress(general, head->getPosition());
    } else if (type == ui::TOUCH_EVENT_ENDED) {
        // The general is held as well as the layer, because the cast below captures it as a plain
        // pointer and the script check runs before that pointer is used.
        VLKeepAlive alive(this, general);
        if (pressTime < kCastBefore && mode != pb::RANK_SPORTS && general->isCanTriggerSkill()) {
            castIfScriptAllows(general->getOwnerCharId(), general->getGeneralId(), general->getSkillId(),
                               [general] { general->triggerSkill(); });
        }
        clearPress();
    }
}

// The player's own skill comes with an empty generalId; a general's comes with its owner's charId
// and its own id. The battle is resumed before the script is asked, so it goes on even when the
// script then refuses the cast.
void CBattleUILayer::castIfScriptAllows(const std::string& charId, const std::string& generalId, unsigned int skillId,
                                        const std::function<void()>& cast)
{
    CMapLayer* map = battle ? battle->getMapLayer() : nullptr;
    if (map && map->getSwitches().skillSkipPause) {
        registry()->resumeBattle();
    }
    if (BattleScriptHooks::current().luaCheckIsTriggerSkill(charId, generalId, skillId)) {
        cast();
    }
}

void CBattleUILayer::startPress(CBattleGeneral* general, const VLPoint& position)
{
    pressing = true;
    pressTime = 0;
    pressedGeneral = general;
    // Clearing this lets the new press show tips once more, even if the previous press was not
    // ended through clearPress.
    tipsShown = false;
    pressPosition = position;
}

void CBattleUILayer::clearPress()
{
    pressing = false;
    pressTime = 0;
    pressedGeneral = nullptr;
    tipsShown = false;
    TipsManager::hideTips();
}

// Adds up the hold and shows the tips once per press. With steps of 0.1 the sum is 0.1, then 0.2,
// which is not yet past kTipsAfter, and the tips come on the third step.
void CBattleUILayer::updateLongPressTips(double step)
{
    if (!pressing) {
        return;
    }
    pressTime += step;
    if (pressTime <= kTipsAfter || tipsShown) {
        return;
    }
    // Set before the lookup, so a skill that is not found is not searched for again on each later
    // step of the same press.
    tipsShown = true;
    CBattlePlayer* self = registry()->getSelfBattlePlayer();
    const int skillId = pressedGeneral ? pressedGeneral->getInfo().skillid() : (self ? self->getInfo().skillid() : 0);
    if (const pb::SkillDef* skill = SkillData::getInstance()->getSkill(skillId)) {
        TipsManager::showGeneralSkillTips(skill, pressPosition);
    }
}

// ---- the refresh every 0.15 s ----

void CBattleUILayer::refreshSkills()
{
    CBattlePlayer* self = registry()->getSelfBattlePlayer();
    const BattleDef* def = constants();
    const bool low = def && self->getMoraleValue() < def->Conf_TriggerSkillConsumeMoraleValue;
    // lowMoraleGrey holds the result of the previous pass. With a cost of 30 and morale going 40,
    // 20, 20, 35, the heads grey at the first 20, the second 20 skips the block, and 35 enters it
    // again to remove the grey. While morale stays low the readiness effects are therefore not
    // updated.
    if (!low || !lowMoraleGrey) {
        // Below the cost every head greys once; above it the effects follow each refresh.
        if (!disabledGrids[0]) {
            refreshHead(playerHead, low, self->isCanTriggerSkill(), self->getSkill(), self->getAngerSkill());
        }
        for (unsigned int i = 0; i < generals->count(); ++i) {
            auto* general = static_cast<CBattleGeneral*>(generals->objectAtIndex(i));
            if (i + 1 < 6 && disabledGrids[i + 1]) {
                continue;
            }
            refreshHead(generalHead(static_cast<int>(i) + 1), low, general->isCanTriggerSkill(), general->getSkill(),
                        general->getAngerSkill());
        }
        // Must come after the heads are refreshed: refreshHead reads the old value to know whether
        // there is a grey to remove.
        lowMoraleGrey = low;
    }
    // Cooldowns are outside the block above, so they keep moving while morale is low and on
    // disabled grids too.
    updateCooldown(playerMask, self->getSkillCooldownProgress());
    for (unsigned int i = 0; i < generals->count(); ++i) {
        auto* general = static_cast<CBattleGeneral*>(generals->objectAtIndex(i));
        ui::Widget* head = generalHead(static_cast<int>(i) + 1);
        updateCooldown(head ? head->getNodeByTag(kMaskTag) : nullptr, general->getSkillCooldownProgress());
    }
}

void CBattleUILayer::refreshHead(ui::Widget* head, bool grey, bool canTrigger, CSkill* skill, AngerSkill* angerSkill)
{
    if (!head) {
        return;
    }
    if (grey) {
        VLColorUtil::addGray(head, true);
    } else if (lowMoraleGrey) {
        VLColorUtil::removeGray(head, true);
    }
    updateSkillEffect(head, canTrigger, skill, angerSkill);
}

void CBattleUILayer::updateCooldown(VLNode* node, float progress)
{
    auto* mask = dynamic_cast<VLProgressTimer*>(node);
    if (!mask) {
        return;
    }
    // A progress of 0.25 draws a quarter of the cover; from 1 on the cover is hidden and its
    // percentage left as it was.
    mask->setVisible(progress < 1);
    if (progress < 1) {
        mask->setPercentage(progress * 100);
    }
}

// Keeps the readiness effect in step with canTrigger. The armature is made on first need and found
// by its tag afterwards. It goes from hidden to skill_will_ready, then skill_ready, then
// skill_cast once the skill can't be triggered, and back to hidden; onSkillEffectAnimHandler makes
// the moves that follow the end of a movement.
void CBattleUILayer::updateSkillEffect(ui::Widget* head, bool canTrigger, CSkill* skill, AngerSkill* angerSkill)
{
    if (!head || (!skill && !angerSkill)) {
        return;
    }
    auto* effect = dynamic_cast<VLArmature*>(head->getNodeByTag(kEffectTag));
    if (!effect) {
        int force = 0;
        if (skill) {
            const auto& targets = skill->getSkillTargetInfos();
            if (targets.empty() || !targets.front()) {
                // Without a first target the kind of effect can't be chosen. Nothing is created,
                // so a later refresh tries again.
                return;
            }
            force = targets.front()->targetForce;
        } else if (angerSkill->getInfo()) {
            force = angerSkill->getInfo()->targetForce;
        }
        // targetForce is tested as a set of bits: 12 contains 8 and picks gongji, while 4 picks
        // zhiliao, as does the 0 left when an anger skill has no info.
        const bool attack = (force & kTargetEnemy) != 0;
        const char* name = attack ? "gongji" : "zhiliao";
        const std::string file = std::string("Animation/battle_skill/") + name + "/" + name + ".ExportJson";
        extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file.c_str());
        // It stands still with the battle's animations while a cast holds them.
        effect = BattleControlAnim::create(name);
        VL_RETURN_IF(!effect, , "no armature %s in %s", name, file.c_str());
        const float width = effect->getContentSize().width;
        if (width > 0) {
            effect->setScale(140 / width);
        }
        effect->getAnimation()->setMovementEventCallFunc(
            this, VL_MOVEMENTEVENT_SELECTOR(CBattleUILayer::onSkillEffectAnimHandler));
        // Hidden is the resting state. The test below relies on it to start skill_will_ready the
        // first time the skill can be triggered.
        effect->setVisible(false);
        effect->setPosition(VLPoint(-3, 3));
        head->addNode(effect, 10, kEffectTag);
    }
    // This runs on repeated refreshes, so a skill_cast already playing is not started over. If the
    // skill becomes ready during that movement, the effect turns straight back to
    // skill_will_ready.
    const bool casting = effect->getAnimation()->getCurrentMovementID() == "skill_cast";
    if (!canTrigger) {
        if (effect->isVisible() && !casting) {
            effect->getAnimation()->play("skill_cast");
        }
    } else if (!effect->isVisible() || casting) {
        effect->setVisible(true);
        effect->getAnimation()->play("skill_will_ready");
    }
}

// The movement is the one that ended: a finished movement is no longer the
// animation's current one.
void CBattleUILayer::onSkillEffectAnimHandler(VLArmature* armature, extension::MovementEventType type,
                                              const char* ended)
{
    // Both kinds of ending count, so the sequence moves on whether or not a movement is set to
    // loop.
    if (type != extension::MOVEMENT_COMPLETE && type != extension::MOVEMENT_LOOP_COMPLETE) {
        return;
    }
    const std::string movement = ended ? ended : "";
    if (movement == "skill_will_ready") {
        armature->getAnimation()->play("skill_ready");
    } else if (movement == "skill_cast") {
        // Stopped as well as hidden, so that a looping skill_cast does not play on unseen.
        armature->getAnimation()->stop();
        armature->setVisible(false);
    }
}

void CBattleUILayer::updateMoraleValue()
{
    CBattlePlayer* self = registry()->getSelfBattlePlayer();
    const BattleDef* def = constants();
    if (!self || !def) {
        return;
    }
    const double morale = self->getMoraleValue();
    if (auto* bar = layout.find<ui::LoadingBar>("morale_progress")) {
        // Truncated to a whole percent: morale 45 of a maximum of 200 gives 22. A maximum of 0
        // shows an empty bar instead of dividing by it.
        bar->setPercent(def->Conf_MoraleMaxValue > 0 ? static_cast<int>(morale / def->Conf_MoraleMaxValue * 100) : 0);
        if (auto* text = layout.findIn<ui::LabelAtlas>(bar, "morale_txt")) {
            text->setStringValue(std::to_string(static_cast<int>(morale)));
        }
    }
}

// ---- a soldier's death feeds the morale bar ----

void CBattleUILayer::soldierDeath(float x, float y)
{
    ui::Widget* skills = layout.find<ui::Widget>("skill_bg");
    // hideAllSkill hides skill_bg, so no souls fly while the panel is away.
    if (skills && !skills->isVisible()) {
        return;
    }
    VLSprite* soul = VLSprite::create("battle/studio_anim/soldier_death_skill_anim.png");
    VL_RETURN_IF(!soul, , "no soul picture");
    soul->setPosition(VLPoint(x, y));
    addChild(soul);
    // The soul speeds up towards (58, 50) over 0.8 seconds. The same point is used for the glow in
    // onSoldierDeathActionComplete, so the two must be changed together.
    soul->runAction(VLSequence::create(
        VLEaseSineIn::create(VLMoveTo::create(0.8f, VLPoint(58, 50))),
        VLCallFuncN::create(this, VL_CALLFUNCN_SELECTOR(CBattleUILayer::onSoldierDeathActionComplete)), nullptr));
}

void CBattleUILayer::onSoldierDeathActionComplete(VLNode* sprite)
{
    // Keeps the layer alive through the removal of the child whose action is calling it, as the
    // glow is still added to the layer afterwards.
    VLKeepAlive alive(this);
    sprite->removeFromParent();
    const char* file = "Animation/xihunxiaoguo2/xihunxiaoguo2.ExportJson";
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
    VLArmature* glow = BattleControlAnim::create("xihunxiaoguo2");
    VL_RETURN_IF(!glow, , "no armature xihunxiaoguo2 in %s", file);
    glow->getAnimation()->playWithIndex(0);
    glow->setPosition(VLPoint(58, 50));
    glow->getAnimation()->setMovementEventCallFunc(this,
                                                   VL_MOVEMENTEVENT_SELECTOR(CBattleUILayer::onMoraleAnimHandler));
    addChild(glow, 1000);
}

void CBattleUILayer::onMoraleAnimHandler(VLArmature* armature, extension::MovementEventType type, const char*)
{
    // The glow plays one loop and is then removed, so glows from many deaths do not pile up on the
    // layer.
    if (type == extension::MOVEMENT_LOOP_COMPLETE) {
        armature->removeFromParent();
    }
}

// ---- what the scripts switch ----

void CBattleUILayer::hideAllSkill()
{
    setHeadShown(playerHead, false);
    for (int i = 1; i <= headCount(); ++i) {
        setHeadShown(generalHead(i), false);
    }
    if (ui::Widget* skills = layout.find<ui::Widget>("skill_bg")) {
        skills->setVisible(false);
    }
    if (autoEnterBox) {
        // The auto-enter switch is locked together with the skills, but it stays visible.
        autoEnterBox->setEnabled(false);
    }
}

void CBattleUILayer::showAllSkill()
{
    setHeadShown(playerHead, true);
    for (int i = 1; i <= headCount(); ++i) {
        setHeadShown(generalHead(i), true);
    }
    for (const char* name : {"skill_bg", "soldier_status_txt"}) {
        if (ui::Widget* widget = layout.find<ui::Widget>(name)) {
            widget->setVisible(true);
        }
    }
    if (autoEnterBox) {
        // The switch does not simply come back on: isAutoEnterCityEnable decides, so a lock that
        // still applies survives hiding and showing the panel.
        autoEnterBox->setEnabled(isAutoEnterCityEnable());
    }
}

// Index 0 is the player's head, and from 1 on the generals'. A head with no general on it returns
// before the flag is stored, so disabling an empty grid leaves no mark for a general who takes it
// later.
void CBattleUILayer::grayAndDisableSkillPanel(bool gray, int index)
{
    ui::Widget* head = index == 0 && playerHead ? playerHead : generalHead(index);
    // A general's grid is its head once the general is on it.
    if (!head || (head != playerHead && !dynamic_cast<CBattleGeneral*>(head->getUserObject()))) {
        return;
    }
    head->setTouchEnabled(!gray);
    if (gray) {
        VLColorUtil::addGray(head, true);
    } else {
        VLColorUtil::removeGray(head, true);
    }
    // The player's effect is left as it is. A general's is paused while hidden, so it goes on from
    // the same frame when the grid is enabled again.
    if (auto* effect = dynamic_cast<VLArmature*>(head->getNodeByTag(kEffectTag)); effect && head != playerHead) {
        effect->setVisible(!gray);
        if (gray) {
            effect->getAnimation()->pause();
        } else {
            effect->getAnimation()->resume();
        }
    }
    if (index >= 0 && index < 6) {
        // From here on refreshSkills leaves this head's grey and effect alone until the flag is
        // cleared.
        disabledGrids[index] = gray;
    }
}

bool CBattleUILayer::isDisableSkillGrid(int index) const
{
    // Indexes outside 0 to 5 count as not disabled.
    return index >= 0 && index < 6 && disabledGrids[index];
}

void CBattleUILayer::setNewHanderUI()
{
    if (!isNewHandStory()) {
        return;
    }
    for (ui::Widget* widget :
         {pauseButton, static_cast<ui::Widget*>(aiButton), static_cast<ui::Widget*>(autoEnterBox), playerHead}) {
        // setHeadShown accepts null, so controls that were not found in the layout can stand in
        // this list.
        setHeadShown(widget, false);
    }
    if (effectButton) {
        effectButton->setVisible(false);
    }
    for (int i = 1; i <= 5; ++i) {
        if (ui::Widget* head = generalHead(i)) {
            // The move is relative to where the head stands now, so a second call would shift the
            // heads by another 98.
            head->setPositionX(head->getPositionX() - 98);
            head->setVisible(true);
        }
    }
}
