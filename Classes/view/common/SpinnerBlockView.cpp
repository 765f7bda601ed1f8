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
    text->setPosition(VLPoint(128, 60));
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
    halo->stopAllActions();
    unscheduleAllSelectors();
    BaseTouchLayer::onExit();
}
