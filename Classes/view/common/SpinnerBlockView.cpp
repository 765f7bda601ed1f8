/*
 * Builds and animates the waiting panel shared by the blocking views. A derived view calls
 * initSpinner from its init, before the layer enters a scene, because onEnter and onExit use the
 * halo unchecked. Halo and text are children of the plate, so hiding the plate hides all three.
 */
#include "view/common/SpinnerBlockView.h"

#include "VLDirector.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "label_nodes/VLLabelTTF.h"
#include "manager/LanguageManager.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"

using namespace vela;

namespace {

constexpr const char* kPanelImage = "Common/base.png";
constexpr const char* kHaloImage = "Common/rotation_halo.png";
constexpr float kTextLeft = 128;   // past the halo
constexpr float kTextMargin = 24;  // kept clear at the plate's right end

}  // namespace

bool SpinnerBlockView::initSpinner(const char* textKey)
{
    base = VLSprite::create(kPanelImage);
    halo = VLSprite::create(kHaloImage);
    VL_RETURN_FALSE_IF(!base || !halo, "%s: no %s or %s", viewName(), kPanelImage, kHaloImage);
    VLDirector* director = VLDirector::sharedDirector();
    const VLSize visible = director->getVisibleSize();
    const VLPoint origin = director->getVisibleOrigin();
    base->setPosition(VLPoint(origin.x + visible.width / 2, origin.y + visible.height / 2));
    halo->setPosition(VLPoint(70, 60));
    base->addChild(halo);
    VLLabelTTF* text = VLLabelTTF::create(LanguageManager::translate(textKey).c_str(), "Arial", 32);
    text->setAnchorPoint(VLPoint(0, 0.5f));
    text->setPosition(VLPoint(kTextLeft, 60));
    // A text longer than the plate leaves room for is drawn smaller, to end inside it.
    const float room = base->getContentSize().width - kTextLeft - kTextMargin;
    // On a plate 600 wide the room is 600 - 128 - 24 = 448, so a text 560 wide is scaled to 0.8.
    // The left anchor keeps its start at 128 while it shrinks.
    if (text->getContentSize().width > room) {
        text->setScale(room / text->getContentSize().width);
    }
    base->addChild(text);
    addChild(base);
    return true;
}

void SpinnerBlockView::onEnter()
{
    BaseTouchLayer::onEnter();
    halo->runAction(VLRepeatForever::create(VLRotateBy::create(1, 360)));
}

void SpinnerBlockView::onExit()
{
    // Each entering starts a new endless rotation, so the old one must end here or they would add
    // up. Pending time-outs go too, and cannot fire off screen.
    halo->stopAllActions();
    unscheduleAllSelectors();
    BaseTouchLayer::onExit();
}
