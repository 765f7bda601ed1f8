/*
 * Shows a one-line message on a band and takes it away again without help from the caller. init
 * builds the sprites and the label, show only swaps the label's string, and entering the scene
 * starts the entrance and the timer that leads through hide to clear.
 */
#include "tips/CommonAlert.h"

#include "VLDirector.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "cocoa/VLKeepAlive.h"
#include "label_nodes/VLLabelTTF.h"
#include "sprite_nodes/VLSprite.h"

using namespace vela;

namespace {

constexpr const char* kLineImage = "ui/common/image/seperate_line.png";
constexpr const char* kBandImage = "ui/common/image/tiled_base.png";

}  // namespace

CommonAlert* CommonAlert::create()
{
    return vlCreate<CommonAlert>();
}

bool CommonAlert::init()
{
    if (!VLLayerColor::init()) {
        return false;
    }
    // Every child fades with the alert.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    const float width = VLDirector::sharedDirector()->getVisibleSize().width;
    VLSprite* upper = VLSprite::create(kLineImage);
    VLSprite* band = VLSprite::create(kBandImage, VLRect(0, 0, width, kBandHeight));
    VLSprite* lower = VLSprite::create(kLineImage);
    const VLSize size(width, kBandHeight);
    setContentSize(size);
    const VLPoint centre(width / 2, kBandHeight / 2);
    // A picture that fails to load gives a null sprite, which is skipped here and when adding, so
    // the text still appears.
    if (band) {
        band->setContentSize(size);
        band->setPosition(centre);
    }
    if (upper) {
        upper->setPosition(VLPoint(centre.x, centre.y + 30));
    }
    if (lower) {
        lower->setPosition(VLPoint(centre.x, centre.y - 28));
    }
    text = VLLabelTTF::create("Alert Test", "Arial", 30);
    text->setColor(vlc3(255, 250, 188));
    text->setPosition(centre);
    // Children are drawn in the order added, so the text must come after the band or it would be
    // covered.
    for (VLNode* child : {static_cast<VLNode*>(upper), static_cast<VLNode*>(band), static_cast<VLNode*>(lower),
                          static_cast<VLNode*>(text)}) {
        if (child) {
            addChild(child);
        }
    }
    // Comes after the children are added, so that the cascade reaches them too.
    setOpacity(255);
    return true;
}

void CommonAlert::show(const char* line)
{
    text->setString(line ? line : "");
}

void CommonAlert::onEnter()
{
    BaseView::onEnter();
    // The fade-in ends at 0.4 s, which leaves the line fully visible for 0.6 s.
    scheduleOnce([this](float dt) { hide(dt); }, 1.0f, "hide");
    runAction(VLSpawn::create(VLMoveBy::create(0.1f, VLPoint(0, kRise)), VLFadeIn::create(0.4f), nullptr));
}

void CommonAlert::hide(float)
{
    // The sequence holds the removal back until the fade has finished.
    runAction(VLSequence::create(VLFadeOut::create(1.0f), VLCallFunc::create([this] {
                                     VLKeepAlive alive(this);  // the call may take the last reference
                                     clear();
                                 }),
                                 nullptr));
}

void CommonAlert::clear()
{
    close();
}
