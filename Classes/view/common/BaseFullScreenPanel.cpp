/*
 * Carries the shared frame of a full-screen panel: background, currency labels, return button and
 * the black fades. Entering subscribes to the notices, fills the labels and may start the opening
 * fade; leaving drops the fade and posts the toolbar's return. The fades use a single mask that
 * hangs on the running scene, not on the panel, so the panel holds its own reference and has to
 * take it down itself. The return button leads through returnHandler to removeView, the notices go
 * there directly.
 */
#include "view/common/BaseFullScreenPanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "VLDirector.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "base/BaseTouchSprite.h"
#include "base/TouchRelay.h"
#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AudioManager.h"
#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/data/PlayerInfoData.h"
#include "platform/VLCommon.h"

using namespace vela;

// Gives back the references showIconLabel took. The mask is not handled here, as onExit has
// already dropped it.
BaseFullScreenPanel::~BaseFullScreenPanel()
{
    for (IconLabelItem* item : labels) {
        item->release();
    }
}

// A missing background image is only logged and the panel still opens, but then nothing at
// touchPriority lies under its content. fadeInOnEnter is just stored; the fade itself waits for
// onEnter, when the panel is on the scene.
bool BaseFullScreenPanel::init(bool showBackground, bool fadeInOnEnter, int touchPriority)
{
    if (!TouchGroup::init()) {
        return false;
    }
    fadeIn = fadeInOnEnter;
    hallBackground = BaseTouchSprite::createWithFile(kBackground, nullptr, nullptr, touchPriority);
    if (hallBackground) {
        const VLSize size = hallBackground->getContentSize();
        hallBackground->setPosition(VLPoint(size.width / 2, size.height / 2));
        hallBackground->setVisible(showBackground);
        addChild(hallBackground);
    } else {
        VLLog("%s: no hall background %s", viewName(), kBackground);
    }
    addDimLayer();
    return true;
}

// Replaces any mask still up, so a fade in progress is cut off, its callback included, and only
// one mask exists at a time. Returns null when no scene is running, with the old mask already
// gone; callers must check.
VLLayerColor* BaseFullScreenPanel::addMask(uint8_t opacity)
{
    onRemoveMask();
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    VL_RETURN_NULL_IF(!running, "no running scene for the panel's fade");
    mask = makeDimLayer(opacity);
    mask->retain();
    running->addChild(mask, kMaskZOrder);
    return mask;
}

void BaseFullScreenPanel::onEnter()
{
    BaseView::onEnter();
    observe(ManagerNotices::kUpdatePlayerInfo, [this] { updateInfo(); });
    observe(ModelNotices::kUpdatePlayerFortuneInfo, [this] { updateInfo(); });
    observe(ViewNotices::kHideFullScreenPanel, [this] { onHideView(); });
    if (closesOnGuideAutoRemove) {
        observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { onHideView(); });
    }
    scheduleUpdate();
    updateInfo();
    if (fadeIn) {
        // Starts fully black and clears in 0.4 seconds, then the mask is removed. Without a
        // running scene the panel simply opens with no fade.
        if (VLLayerColor* black = addMask(255)) {
            black->runAction(
                VLSequence::create(VLFadeOut::create(0.4f), VLCallFunc::create([this] { onRemoveMask(); }), nullptr));
        }
    }
    ViewNotices::kRemoveToolbar.post();
    setVisible(true);
}

void BaseFullScreenPanel::onExit()
{
    // Values that change while the panel is away are shown at once on its return.
    for (IconLabelItem* item : labels) {
        item->skipTween(true);
    }
    // The mask belongs to the scene and its callbacks capture this panel, so it must not stay
    // behind when the panel leaves.
    onRemoveMask();
    ViewNotices::kAddToolbar.post();
    BaseView::onExit();
}

// Each label is taken from its strip before the panel's own reference is released, so the pointer
// stays valid for both calls.
void BaseFullScreenPanel::clearLabels()
{
    for (IconLabelItem* item : labels) {
        item->removeFromParent();
        item->release();
    }
    labels.clear();
}

void BaseFullScreenPanel::showIconLabel(IconLabelTag a, IconLabelTag b, IconLabelTag c, IconLabelTag d)
{
    clearLabels();
    for (IconLabelTag tag : {a, b, c, d}) {
        if (tag == ICON_LABEL_NONE) {
            continue;
        }
        if (IconLabelItem* item = IconLabelItem::create(tag, IconLabelItem::kBaseImage)) {
            // The labels vector keeps raw pointers, so it needs a reference of its own beside the
            // strip's.
            item->retain();
            labels.push_back(item);
        }
    }
    // The strip's box from its bottom-left corner, where its labels stand.
    ui::Widget* strip = ui::Widget::create();
    strip->ignoreContentAdaptWithSize(false);
    strip->setAnchorPoint(VLPoint(0, 0));
    for (size_t i = 0; i < labels.size(); ++i) {
        const VLSize size = labels[i]->getContentSize();
        // Positions are centres, starting 110 in from the strip's left edge. For labels 97 wide
        // the step is 97 + 70 = 167, so the centres lie at 158.5, 325.5 and so on; that step
        // equals the 167 per label in the strip's width.
        labels[i]->setPosition(VLPoint(i * (size.width + 70) + size.width / 2 + 110, size.height / 2));
        strip->addNode(labels[i]);
    }
    strip->setSize(VLSize(labels.size() * 167.0f, 47));
    strip->setPosition(VLPoint(32, 32));
    addChild(strip, ViewDepths::kTopChild);
    updateInfo();
}

// Runs on entering, on both player notices and after new labels are made. With no labels it only
// logs; a label of a kind not listed in the switch keeps its value.
void BaseFullScreenPanel::updateInfo()
{
    PlayerInfoData* player = PlayerInfoData::getInstance();
    const int gold = player->getCharDef().gold();
    const int money = player->getCharDef().money();
    const int fightPower = player->getFightingPower().fightingpower();
    const int prestige = player->getCharDef().prestige();
    VLLog("BaseFullScreenPanel::updateInfo====>gold:%d, money:%d, fightPower:%d, prestige:%d", gold, money, fightPower,
          prestige);
    for (IconLabelItem* item : labels) {
        switch (item->getTag()) {
        case ICON_LABEL_GOLD:
            item->setValue(gold);
            break;
        case ICON_LABEL_MONEY:
            item->setValue(money);
            break;
        case ICON_LABEL_FIGHT_POWER:
            item->setValue(fightPower);
            break;
        case ICON_LABEL_PRESTIGE:
            item->setValue(prestige);
            break;
        default:
            break;
        }
    }
}

void BaseFullScreenPanel::addReturnBtn()
{
    returnButtonGroup = ui::TouchGroup::create();
    addChild(returnButtonGroup);
    ui::Button* button = ui::Button::create();
    button->setName(kReturnButton);
    button->setTouchEnabled(true);
    button->loadTextures(kReturnNormal, kReturnPressed, "");
    const VLSize size = button->getContentSize();
    // Measured from a fixed width of 1280, not the visible size: a button of 120 x 100 is centred
    // at (1220, 50). The size is that of the loaded textures, so loading comes first.
    button->setPosition(VLPoint(1280 - size.width / 2, size.height / 2));
    TouchRelay::listen(button, this,
                       [this](vela::VLObject* sender, vela::ui::TouchEventType type) { onReturn(sender, type); });
    returnButtonGroup->addWidget(button);
}

void BaseFullScreenPanel::onReturn(VLObject*, ui::TouchEventType type)
{
    // A second press during the black-out: the panel, hidden already, goes at once.
    if (!isVisible()) {
        close();
    }
    if (type == ui::TOUCH_EVENT_ENDED) {
        returnHandler();
    }
}

void BaseFullScreenPanel::returnHandler()
{
    AudioManager::sharedAudioManager()->playSound(kReturnSound);
    // Off the scene already (a second press): nothing is left to black out.
    if (!isRunning()) {
        return;
    }
    VLLayerColor* black = addMask(0);
    VL_RETURN_IF(!black, , "no black-out");
    // The panel is hidden at full black, 0.2 seconds in, so its disappearance is not seen. It is
    // removed only after the black has cleared, since leaving the scene takes the mask down and
    // would cut the second fade short.
    black->runAction(VLSequence::create(VLFadeTo::create(0.2f, 255), VLCallFunc::create([this] {
                                            VLKeepAlive alive(this);  // the call may take the last reference
                                            hideView();
                                        }),
                                        VLFadeTo::create(0.2f, 0), VLCallFunc::create([this] {
                                            VLKeepAlive alive(this);  // the call may take the last reference
                                            removeView();
                                        }),
                                        nullptr));
}

void BaseFullScreenPanel::onHideView()
{
    removeView();
}

void BaseFullScreenPanel::removeView()
{
    close();
}

void BaseFullScreenPanel::hideView()
{
    setVisible(false);
}

void BaseFullScreenPanel::onRemoveMask()
{
    // May be called at any time: the parent is checked because the scene may have dropped the mask
    // already, and the pointer is nulled so that a repeated call does nothing.
    if (mask) {
        if (mask->getParent()) {
            mask->removeFromParent();
        }
        vlReleaseNull(mask);
    }
}

void BaseFullScreenPanel::verticalCenterNode(std::initializer_list<VLNode*> nodes)
{
    const float visibleHeight = VLDirector::sharedDirector()->getVisibleSize().height;
    for (VLNode* node : nodes) {
        // A null ends the list, as it always did.
        if (!node) {
            break;
        }
        // In a visible height of 720 a node 100 high gets y = 310. The content size is used as it
        // is, without the node's scale.
        node->setPositionY((visibleHeight - node->getContentSize().height) / 2);
    }
}
