/*
 * Builds the flying tip, starts its halo and runs the flight. initTip lays out the dimmed
 * background, halo, picture and button and fixes the landing point; onEnter begins the turning; a
 * release on the button leads to onGoTo, which sends the picture off and removes the tip at the
 * end. The init overrides supply just a picture and an offset.
 */
#include "view/pve/PVEStarShopUpgradeIco.h"

#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "base/BaseButton.h"
#include "cocoa/VLKeepAlive.h"
#include "sprite_nodes/VLSprite.h"

using namespace vela;

namespace {

constexpr const char* kHalo = "module/RookieGuide/halo.png";
constexpr const char* kGoButton = "module/RookieGuide/button.png";
constexpr float kButtonBelow = 50;
constexpr float kLandingScale = 0.5f;
constexpr int kHaloTurnTag = 1;

}  // namespace

bool PveFlyingTip::initTip(const char* picture, VLPoint fromTopRight)
{
    if (!TouchGroup::init()) {
        return false;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    const VLPoint centre(visible.width / 2, visible.height / 2);
    // The offset counts left and down from the top right corner: in a visible area of 1280 by 720,
    // (100, 230) gives (1180, 490).
    target = VLPoint(visible.width - fromTopRight.x, visible.height - fromTopRight.y);
    addDimLayer(-1);
    halo = VLSprite::create(kHalo);
    tip = VLSprite::create(picture);
    button = BaseButton::create(
        kGoButton, kGoButton, this,
        [this](VLObject*, VLTouchEventType type) {
            if (type == VL_TOUCH_EVENT_ENDED) {
                onGoTo();
            }
        },
        kTouchPriority);
    VL_RETURN_FALSE_IF(!halo || !tip || !button, "%s: its pictures are missing", picture);
    halo->setPosition(centre);
    addChild(halo);
    tip->setPosition(centre);
    addChild(tip);
    // The button hangs on the picture, so it flies and shrinks with it, and its position counts
    // from the picture's lower left corner.
    button->setPosition(VLPoint(tip->getContentSize().width / 2, tip->getContentSize().height / 2 - kButtonBelow));
    tip->addChild(button);
    setTouchPriority(kTouchPriority);
    return true;
}

void PveFlyingTip::onEnter()
{
    BaseView::onEnter();
    // Turned from the entry: an action begun in init would hold a tip that is made and never shown.
    if (!halo->getActionByTag(kHaloTurnTag)) {
        VLAction* turn = VLRepeatForever::create(VLRotateBy::create(kHaloTurnSeconds, 360));
        turn->setTag(kHaloTurnTag);
        halo->runAction(turn);
    }
}

void PveFlyingTip::onGoTo()
{
    if (flying) {
        return;  // a second release during the flight
    }
    flying = true;
    halo->setVisible(false);
    tip->runAction(VLScaleTo::create(kFlightSeconds, kLandingScale));
    tip->runAction(VLSequence::create(VLMoveTo::create(kFlightSeconds, target), VLCallFunc::create([this] {
                                          // Removal can drop the last reference to the tip, which
                                          // owns the picture running this action, so the tip is
                                          // held until the callback returns.
                                          VLKeepAlive alive(this);
                                          removeFromParent();
                                      }),
                                      nullptr));
}

bool PVEMysteryAwardActivationIco::init()
{
    return initTip("module/PVEView/mystery_award_tip.png", VLPoint(100, 230));
}

bool PVEStarShopUpgradeIco::init()
{
    return initTip("module/PVEView/star_shop_tip.png", VLPoint(100, 100));
}
