/*
 * Darkens the screen around one spot during the guide, points at it, and closes once the player
 * taps there. setArrowData places the hole, the armatures and the text; the touch methods then
 * read the same arrow data to decide who gets each touch. A touch in an open spot is refused by
 * the mask so the widget beneath can take it, and ArrowSpotWatch passes its moves and end back to
 * the mask. touchBeganInHollow links those steps: began sets it, a large move clears it, and the
 * end closes the mask if it still holds.
 */
#include "view/guide/ArrowMaskView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "VLDirector.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "cocoa/VLKeepAlive.h"
#include "draw_nodes/VLDrawNode.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "manager/LanguageManager.h"
#include "misc_nodes/VLClippingNode.h"
#include "model/data/RookieGuideData.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "touch_dispatcher/VLTouch.h"
#include "touch_dispatcher/VLTouchDelegateProtocol.h"
#include "touch_dispatcher/VLTouchDispatcher.h"
#include "view/general/GeneralNotices.h"
#include "view/guide/GuideNotices.h"
#include "view/guide/GuideRecords.h"
#include "view/pve/PveViewNotices.h"

#include <climits>
#include <cmath>
#include <vector>

using namespace vela;
using extension::VLArmature;

namespace {

constexpr int kTop = INT_MAX;
// Each edge spans 0.75 degrees, so the polygon looks round.
constexpr int kHoleEdges = 480;
// Guide positions are given for this height; getOffset shifts them on taller or shorter screens.
constexpr float kDesignHeight = 720;
constexpr float kMoveSlop = 4;  // points a touch may move and still count as a tap on the spot

}  // namespace

// Claims, without swallowing, the touches that begin in the mask's spot, so
// that the dispatcher tells the mask their moves and end while the widget
// under the spot still takes them. It comes after the mask at the mask's
// priority; the mask detaches it when it leaves.
class ArrowSpotWatch : public VLObject, public VLTouchDelegate {
public:
    explicit ArrowSpotWatch(ArrowMaskView* watched) : mask(watched) {}
    // Called from the mask's onExit. The watch may still be held elsewhere during a dispatch, so
    // each method tests mask before using it.
    void detach() { mask = nullptr; }

    // Asks the same test as the mask's own vlTouchBegan, so a touch the mask lets through is the
    // one claimed here.
    bool vlTouchBegan(VLTouch* touch, VLEvent*) override { return mask && mask->passesThroughSpot(touch); }
    void vlTouchMoved(VLTouch* touch, VLEvent* event) override
    {
        if (mask) {
            mask->vlTouchMoved(touch, event);
        }
    }
    void vlTouchEnded(VLTouch* touch, VLEvent* event) override
    {
        // The mask may close itself: it and this watch stay for the call.
        if (ArrowMaskView* told = mask) {
            VLKeepAlive keep(told);
            VLKeepAlive self(this);
            told->vlTouchEnded(touch, event);
        }
    }

private:
    ArrowMaskView* mask;
};

bool ArrowMaskView::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    postViewNotices(false, false);  // the guide's own overlay is no view of the guide's conditions
    clipper = VLClippingNode::create();
    // Inverted, the clipper draws the dark layer everywhere except where the stencil is drawn. The
    // stencil stays empty until setArrowData.
    clipper->setInverted(true);
    clipper->addChild(VLLayerColor::create(vlc4(0, 0, 0, 128)), 0);
    stencil = VLDrawNode::create();
    clipper->setStencil(stencil);
    addChild(clipper);
    ringArmature = addArmature("xinshouyindaoquan");
    handArmature = addArmature("shouzhi");
    arrowSprite = VLSprite::create("module/RookieGuide/arrow.png");
    textFrame = VLSprite::create("module/RookieGuide/text_frame.png");
    if (!arrowSprite || !textFrame) {
        VLLog("ArrowMaskView: the arrow's images are missing");
        return false;
    }
    arrowSprite->setAnchorPoint(VLPoint(0.5f, 1));
    // Though hidden, the arrow is needed: setArrowData works out the text frame's place from its
    // position and size.
    arrowSprite->setVisible(false);
    addChild(arrowSprite);
    textFrame->setVisible(false);
    addChild(textFrame);
    textLabel =
        VLLabelTTF::create("", "", 28, VLSize(210, 120), kVLTextAlignmentCenter, kVLVerticalTextAlignmentCenter);
    const VLSize frame = textFrame->getContentSize();
    textLabel->setPosition(VLPoint(frame.width / 2, frame.height / 2));
    // As a child of the frame, the label moves and hides with it.
    textFrame->addChild(textLabel);
    return true;
}

// Returns null when the armature cannot be made. init carries on in that case, so users of
// ringArmature and handArmature must check them.
VLArmature* ArrowMaskView::addArmature(const char* name)
{
    const std::string file = std::string("Animation/") + name + "/" + name + ".ExportJson";
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file.c_str());
    VLArmature* armature = VLArmature::create(name);
    if (armature) {
        armature->getAnimation()->playWithIndex(0);
        addChild(armature, kTop);
    }
    return armature;
}

// Shifts a design position by the height the screen has beyond 720. At a visible height of 960 the
// rise is 240: "top" moves up 240, "center" 120, and any other layout stays put.
VLPoint ArrowMaskView::getOffset(const std::string& layout)
{
    const float rise = VLDirector::sharedDirector()->getVisibleSize().height - kDesignHeight;
    if (layout == "top") {
        return VLPoint(0, rise);
    }
    if (layout == "center") {
        return VLPoint(0, rise / 2);
    }
    return VLPoint(0, 0);
}

// The arrow must not be null, and it is kept as a plain pointer that later touches read, so it
// must outlive its use here. Call it after init, which makes the nodes it moves.
void ArrowMaskView::setArrowData(GuideArrowData* arrow)
{
    arrowData = arrow;
    const VLPoint off = getOffset(arrow->layout);
    if (const GuideHandData* hand = arrow->hand.get()) {
        if (VLSprite* slider = VLSprite::create("module/RookieGuide/hand.png")) {
            const VLPoint start = VLPoint(hand->startX, hand->startY) + off;
            slider->setPosition(start);
            // Slides for 1.4 s to the end point, then jumps back in 0.1 s, so each round takes 1.5
            // s.
            slider->runAction(VLRepeatForever::create(
                VLSequence::create(VLMoveTo::create(1.4f, VLPoint(hand->endX, hand->endY) + off),
                                   VLMoveTo::create(0.1f, start), nullptr)));
            addChild(slider, kTop);
        }
    }
    if (const HollowRectangle* box = arrow->rectangle.get()) {
        // An opaque polygon: the clipper keeps the dark layer out of it. A
        // dot would stencil its whole square.
        std::vector<VLPoint> rim;
        for (int i = 0; i < kHoleEdges; ++i) {
            const double angle = 2 * M_PI * i / kHoleEdges;
            rim.emplace_back(kHoleRadius * static_cast<float>(std::cos(angle)),
                             kHoleRadius * static_cast<float>(std::sin(angle)));
        }
        const vlColor4F solid{1, 1, 1, 1};
        stencil->drawPolygon(rim.data(), kHoleEdges, solid, 0, solid);
        // A box at (100, 200) sized 80 by 60, with an offset of 240 upwards, centres the hole at
        // (140, 470). The hole's radius does not depend on the box, while touches are tested
        // against the box itself.
        const VLPoint centre = VLPoint(box->x + box->width / 2, box->y + box->height / 2) + off;
        stencil->setPosition(centre);
        for (VLArmature* armature : {handArmature, ringArmature}) {
            if (armature) {
                armature->setPosition(centre);
            }
        }
    }
    arrowSprite->setRotation(static_cast<float>(arrow->rotation));
    arrowSprite->setPosition(arrow->position + off);
    if (!arrow->text.empty()) {
        textFrame->setVisible(true);
        const VLPoint a = arrowSprite->getPosition();
        const VLSize arrowSize = arrowSprite->getContentSize();
        const VLSize frame = textFrame->getContentSize();
        // Puts the frame beside the arrow by half of each one's size. At rotation 0, with the
        // arrow at y 400 and heights of 60 and 140, the frame goes to 400 - 30 - 70 = 300. Sizes
        // are the unrotated ones, hence width for 90 and 270.
        switch (arrow->rotation) {
        case 0:
            textFrame->setPosition(VLPoint(a.x, a.y - arrowSize.height / 2 - frame.height / 2));
            break;
        case 90:
            textFrame->setPosition(VLPoint(a.x - arrowSize.width / 2 - frame.width / 2, a.y));
            break;
        case 180:
            textFrame->setPosition(VLPoint(a.x, a.y + arrowSize.height / 2 + frame.height / 2));
            break;
        case 270:
            textFrame->setPosition(VLPoint(a.x + arrowSize.width / 2 + frame.width / 2, a.y));
            break;
        default:
            break;  // stays at the overlay's origin
        }
        textLabel->setString(LanguageManager::translate(arrow->text).c_str());
    }
}

void ArrowMaskView::onEnter()
{
    BaseTouchLayer::onEnter();
    // The new object's own reference is the one onExit releases.
    spotWatch = new ArrowSpotWatch(this);
    VLDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(spotWatch, viewDepth().touchPriority,
                                                                            false);
    scheduleUpdate();
    // The chapter map locks its scrolling and the lists stop sliding while the mask is up.
    PveViewNotices::kPveViewLockScroll.post(true);
    GeneralNotices::kSetSlidingFlag.post(false);
    RookieGuideData::getInstance()->m_bArrowMaskShowing = true;
}

void ArrowMaskView::onExit()
{
    // Held from onEnter: the dispatcher may drop its delegates first.
    if (spotWatch) {
        // Detached before removal, so a touch event still on its way to the watch no longer
        // reaches the mask.
        spotWatch->detach();
        VLDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(spotWatch);
        vlReleaseNull(spotWatch);
    }
    unscheduleUpdate();
    PveViewNotices::kPveViewLockScroll.post(false);
    GeneralNotices::kSetSlidingFlag.post(true);
    BaseTouchLayer::onExit();
    // Called through a copy, so the listener may replace or clear hidListener while it runs. It
    // comes after the base's onExit and before the showing flag is cleared.
    if (const std::function<void(ArrowMaskView*)> told = hidListener) {
        told(this);
    }
    RookieGuideData::getInstance()->m_bArrowMaskShowing = false;
}

void ArrowMaskView::update(float)
{
    for (auto pulse = pulses.begin(); pulse != pulses.end();) {
        if ((*pulse)->getAnimation()->getIsComplete()) {
            (*pulse)->removeFromParent();
            // The vector holds plain pointers, so the entry goes in the same step as the node;
            // erase gives the next one to look at.
            pulse = pulses.erase(pulse);
        } else {
            ++pulse;
        }
    }
}

void ArrowMaskView::playPulse()
{
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "Animation/xinshouyindaoquan2/xinshouyindaoquan2.ExportJson");
    VLArmature* pulse = VLArmature::create("xinshouyindaoquan2");
    if (!pulse) {
        return;
    }
    // The hand armature sits on the hole's centre, so the pulse draws the eye there and not to
    // where the player touched.
    pulse->setPosition(handArmature ? handArmature->getPosition() : VLPoint(0, 0));
    pulse->getAnimation()->playWithIndex(0, -1, -1, 0);  // once, then it is taken away
    addChild(pulse, kTop);
    pulses.push_back(pulse);
}

bool ArrowMaskView::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    // Posted for every touch that reaches the mask, whatever is decided below.
    GuideNotices::kTouchScreen.post();
    const HollowRectangle* box = arrowData ? arrowData->rectangle.get() : nullptr;
    // Without a spot the mask claims nothing and the touch passes on.
    if (!box) {
        return false;
    }
    // A blocking spot makes the mask claim touches everywhere, inside the box too.
    // touchBeganInHollow is not set on this path.
    if (box->block) {
        return true;
    }
    touchBeganInHollow = passesThroughSpot(touch);
    if (touchBeganInHollow) {
        return false;  // the widget under the spot takes it; the spot watch tells this layer its end
    }
    // Reached only outside an open spot: the pulse shows where to tap, and the claim keeps the
    // touch.
    playPulse();
    return true;
}

bool ArrowMaskView::passesThroughSpot(VLTouch* touch) const
{
    // Touches can arrive before setArrowData has been called, hence the null test.
    const HollowRectangle* box = arrowData ? arrowData->rectangle.get() : nullptr;
    if (!box || box->block) {
        return false;
    }
    const VLPoint point = VLDirector::sharedDirector()->convertToGL(touch->getLocationInView());
    const VLPoint off = getOffset(arrowData->layout);
    // Uses the same offset as setArrowData, so the touch area follows the drawn hole on every
    // screen height.
    return VLRect(box->x + off.x, box->y + off.y, box->width, box->height).containsPoint(point);
}

// Either axis alone can end the tap: a delta of (3, 3) keeps it, (5, 0) does not. Once cleared,
// the flag is not set again until another touch begins, so a drag across the spot leaves the mask
// up.
void ArrowMaskView::vlTouchMoved(VLTouch* touch, VLEvent*)
{
    const VLPoint delta = touch->getDelta();
    if (touchBeganInHollow && (std::fabs(delta.x) > kMoveSlop || std::fabs(delta.y) > kMoveSlop)) {
        touchBeganInHollow = false;
    }
}

// Touches claimed outside the open spot end here as well, but began left the flag false for them,
// so they do not close the mask.
void ArrowMaskView::vlTouchEnded(VLTouch*, VLEvent*)
{
    if (touchBeganInHollow) {
        close();
    }
}

// A cancelled touch is no tap, so the mask stays up.
void ArrowMaskView::vlTouchCancelled(VLTouch*, VLEvent*) {}
