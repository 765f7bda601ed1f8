/*
 * Drives one general's card: most setters write straight to the widgets of the loaded layout,
 * while experience passes through a tween whose numbers come back as bar percentages. A percentage
 * below the tween's current number is taken as a wrap into a new level. The general's level is
 * read from the model by id at each progress change, so the id has to be set before the level and
 * the progress.
 */
#include "tips/ExperienceGoodsUseItem.h"

#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "base/BaseTweenNumericIndicatorDelegate.h"
#include "manager/EffectManager.h"
#include "model/data/GeneralData2.h"
#include "pb/general.pb.h"
#include "platform/VLCommon.h"
#include "utils/TextFormat.h"

using namespace vela;
using extension::VLArmature;

namespace {
constexpr const char* kViewName = "ExperienceGoodsUseItem";
constexpr float kAvatarLift = 8;
constexpr VLPoint kLevelUpPosition(0, -56);
}  // namespace

ExperienceGoodsUseItem::~ExperienceGoodsUseItem()
{
    // The tween is null when init failed before making it. Its listener captures this card, so it
    // is removed before the reference is given up.
    if (tween) {
        tween->removeEventListener();
        tween->release();
    }
}

bool ExperienceGoodsUseItem::init()
{
    ui::Widget* root = Widget::init() ? layout.loadInto(this, kViewName, kLayout) : nullptr;
    if (!root) {
        return false;
    }
    const VLSize size = root->getSize();
    // Moves the layout back by half its size from the card's origin: a root of 400 by 180 goes to
    // (-200, -90).
    root->setPosition(VLPoint(-size.width / 2, -size.height / 2));
    // Touches are meant for the card itself, which the view listens to, so the root must not take
    // them.
    root->setTouchEnabled(false);
    // One missing widget fails the whole card; the setters therefore use these pointers without a
    // null check.
    if (!(nameLabel = layout.find<ui::Label>("name")) || !(levelLabel = layout.find<ui::Label>("level_info")) ||
        !(avatar = layout.find<ui::ImageView>("avatar_cell")) || !(flag = layout.find<ui::ImageView>("flag")) ||
        !(star = layout.find<ui::ImageView>("star")) || !(progressBar = layout.find<ui::LoadingBar>("progress_bar")) ||
        !(qualityFrame = layout.find<ui::ImageView>("quality_frame")) ||
        !(battle = layout.find<ui::ImageView>("battle"))) {
        return false;
    }
    // The callback is passed here already, because the view sets the progress before the card
    // enters the scene.
    tween = new BaseTweenNumericIndicatorDelegate(
        this, [this](int number) { onTweenProgress(number); }, 1, nullptr);
    avatar->setPosition(avatar->getPosition() + VLPoint(0, kAvatarLift));
    return true;
}

void ExperienceGoodsUseItem::onEnter()
{
    Widget::onEnter();
    // Every bar change takes two seconds while the card is on screen.
    tween->addEventListener(
        this, [this](int number) { onTweenProgress(number); }, 2, nullptr);
}

void ExperienceGoodsUseItem::onExit()
{
    Widget::onExit();
    tween->removeEventListener();
}

void ExperienceGoodsUseItem::onTweenProgress(int value)
{
    progressBar->setPercent(value);
}

void ExperienceGoodsUseItem::setAvatar(const char* file)
{
    avatar->loadTexture(file);
}

void ExperienceGoodsUseItem::setFlag(const char* file)
{
    flag->loadTexture(file);
}

void ExperienceGoodsUseItem::setName(const char* text)
{
    nameLabel->setText(text);
}

void ExperienceGoodsUseItem::setLevel(int level)
{
    levelLabel->setText(TextFormat::format("LV.%d", {level}));
    if (level == kTopLevel) {
        setProgress(100);
    }
}

// Gives 0 when the model has no general of this id, so the top-level rule in setProgress does not
// apply to such a card.
int ExperienceGoodsUseItem::shownLevel() const
{
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId);
    return general ? general->level() : 0;
}

void ExperienceGoodsUseItem::setProgress(int percent)
{
    // A general at the top level has nothing left to fill, so its bar is full whatever is passed.
    if (shownLevel() == kTopLevel) {
        percent = 100;
    }
    // With the bar at 80, a new 30 drops it to 0 at once, plays the animation and counts up to 30.
    // From 30 to 80 it only counts. An equal value is no wrap.
    if (percent < tween->getCurrentNumber()) {
        // The bar wrapped to a new level: it starts again from empty.
        tween->skipTween(true);
        tween->setNumber(0);
        showLevelUpAnimation();
    }
    // A full bar is shown at once; a lower percentage is counted to.
    tween->skipTween(percent == 100);
    tween->setNumber(percent);
}

void ExperienceGoodsUseItem::setStar(int stars)
{
    // With no stars the widget is hidden and no picture is asked for.
    star->setVisible(stars > 0);
    if (stars > 0) {
        star->loadTexture(TextFormat::format("ui/common/ico2/role_list_star_%d.png", {stars}).c_str());
    }
}

void ExperienceGoodsUseItem::setQuality(int quality)
{
    qualityFrame->loadTexture(TextFormat::format("ui/common/grid2/quality%d_grid_border_big.png", {quality}).c_str());
}

void ExperienceGoodsUseItem::setBattleState(bool shown, bool aide)
{
    battle->setVisible(shown);
    // The aide mark wins over the battle mark when both hold.
    battle->loadTexture(aide ? "ui/aide_item/aide.png" : "ui/common/number2/role_list_battle.png");
}

void ExperienceGoodsUseItem::showLevelUpAnimation()
{
    VLLog("ExperienceGoodsUseItem::showLevelUpAnimation");
    // Counted before the armature is made, so a call that finds none still counts.
    ++levelUpAnimations;
    // The file has to be registered first, as create looks the armature up by name.
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kLevelUpFile);
    VLArmature* armature = VLArmature::create(kLevelUpArmature);
    VL_RETURN_IF(!armature, , "ExperienceGoodsUseItem: no armature %s in %s", kLevelUpArmature, kLevelUpFile);
    armature->getAnimation()->playWithIndex(0);
    armature->getAnimation()->setMovementEventListener(
        this, [this](vela::extension::VLArmature* armature, vela::extension::MovementEventType type, const char* id) {
            onAnimationMovementEventHandler(armature, type, id);
        });
    armature->setPosition(kLevelUpPosition);
    addNode(armature);
}

void ExperienceGoodsUseItem::onAnimationMovementEventHandler(VLArmature* armature, extension::MovementEventType type,
                                                             const char*)
{
    // Other movement events leave the armature in place; only completion takes it off the card.
    if (type == extension::MOVEMENT_COMPLETE) {
        armature->removeFromParent();
    }
}

void ExperienceGoodsUseItem::grayHeadIcon()
{
    EffectManager::grayComponent(avatar, true);
}
