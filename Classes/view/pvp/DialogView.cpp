/*
 * Runs one piece of talk through its stages: the band rises on onEnter, the name and the line
 * animate, the end of the line's animation brings up the hint, and a touch then ends the talk. The
 * hint's visibility is the only state that says whether the talk may be closed. The contents are
 * children of the band and therefore move with it.
 */
#include "view/pvp/DialogView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "VLDirector.h"
#include "actions/VLActionEase.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "battle/layer/ui/LiterallyLabel.h"
#include "cocoa/VLKeepAlive.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"

#include <climits>

using namespace vela;
using extension::VLArmature;

namespace {

constexpr const char* kPortrait = "Common/yindaoyuan.png";
constexpr int kDialogTweenEasing = 10000;
const VLPoint kHintAt(980, 30);

}  // namespace

CDialogView::~CDialogView()
{
    vlReleaseNull(listenerOwner);
}

bool CDialogView::init()
{
    if (!VLLayer::init()) {
        return false;
    }
    band = VLLayerColor::create(vlc4(0, 0, 0, 221), VLDirector::sharedDirector()->getVisibleSize().width, kBandHeight);
    // The band waits one full height below the layer's origin, out of sight; onEnter lifts the
    // whole layer by the same 192, which brings the band's lower edge to the bottom of the screen.
    band->setPosition(VLPoint(0, -kBandHeight));
    addChild(band);
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "Animation/juqingdianjijixu/juqingdianjijixu.ExportJson");
    hint = VLArmature::create("juqingdianjijixu");
    VL_RETURN_FALSE_IF(!hint, "CDialogView: no continue hint");
    hint->setVisible(false);
    hint->setPosition(kHintAt);
    hint->getAnimation()->playWithIndex(0, -1, -1, -1, kDialogTweenEasing);
    band->addChild(hint);
    return true;
}

void CDialogView::showDiaglogContent(bool speakerOnRight, const std::string& speaker, const std::string& text)
{
    portrait = VLSprite::create(kPortrait);
    if (portrait) {
        band->addChild(portrait);
    }
    if (!name) {
        name = CLiterallyLabel::create();
        name->initLiterally(speaker.c_str());
        name->setFontSize(34);
        name->setColor(vlc3(248, 208, 129));
        name->setFontName(kFontName);
        band->addChild(name);
    }
    if (!line) {
        // The wrapping box follows the layer's size: a layer of 1280 by 720 gives about 914 by
        // 480.
        const VLSize box(getContentSize().width * 5 / 7, getContentSize().height * 2 / 3);
        line = CLiterallyLabel::create(text.c_str(), kFontName, 28, box, kVLTextAlignmentLeft,
                                       kVLVerticalTextAlignmentTop);
        band->addChild(line);
        // The hint stays hidden until this call, and until then touches are swallowed without
        // closing the talk.
        line->addAnimationOverCall(this, [this] { showCloseButton(); });
    }
    if (portrait) {
        portrait->setPosition(speakerOnRight ? VLPoint(1080, 180) : VLPoint(200, 180));
    }
    name->setAnchorPoint(VLPoint(0, 1));
    name->setPosition(speakerOnRight ? VLPoint(900, 180) : VLPoint(280, 180));
    line->setAnchorPoint(VLPoint(0, 1));
    line->setPosition(speakerOnRight ? VLPoint(100, 134) : VLPoint(310, 120));
    name->startAnimation();
    line->startAnimation();
}

void CDialogView::addDialogCompleteEventListener(VLObject* owner, std::function<void()> completed)
{
    vlSetRetained(listenerOwner, owner);
    listener = std::move(completed);
}

void CDialogView::showCloseButton()
{
    if (hint) {
        hint->setVisible(true);
    }
}

void CDialogView::onViewHid()
{
    // The listener may drop the last reference to the view or to its owner, so both are held until
    // the removal below is done.
    VLKeepAlive alive(this, listenerOwner);
    // A copy is called, so the running function survives if the listener registers another one
    // meanwhile.
    if (const std::function<void()> call = listener) {
        call();
    }
    removeFromParent();
}

void CDialogView::onEnter()
{
    VLLayer::onEnter();
    // The lowest number is served first, which puts this layer ahead of other touch handlers.
    setTouchPriority(INT_MIN);
    setTouchMode(kVLTouchesOneByOne);
    setTouchEnabled(true);
    // The target is absolute, so the layer ends at y = 192 wherever it started.
    runAction(VLEaseIn::create(VLMoveTo::create(0.2f, VLPoint(0, kBandHeight)), 0.2f));
}

void CDialogView::onExit()
{
    setTouchEnabled(false);
    VLLayer::onExit();
}

bool CDialogView::vlTouchBegan(VLTouch*, VLEvent*)
{
    // Before the hint shows, or once the view has left its parent, the touch has no effect beyond
    // being swallowed.
    if (hint && hint->isVisible() && getParent()) {
        onViewHid();
    }
    return true;  // nothing under the talk takes a touch
}
