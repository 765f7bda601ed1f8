#include "manager/ViewManager.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "base_nodes/VLNode.h"
#include "keypad_dispatcher/VLKeypadDispatcher.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "platform/VLCommon.h"
#include "touch_dispatcher/VLTouch.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

#include <climits>

using namespace vela;
using extension::MovementEventType;
using extension::VLArmature;
using extension::VLArmatureDataManager;

namespace {

// A child of an alert box: leaving the scene with it, however the box
// closed, it calls the handler with CONFIRM_BOX_CLOSE.
class BoxExitWatch : public VLNode {
public:
    static BoxExitWatch* create(VLObject* target, SEL_ConfirmBoxHandler handler)
    {
        auto* watch = new BoxExitWatch(target, handler);
        watch->init();
        watch->autorelease();
        return watch;
    }
    ~BoxExitWatch() override { target->release(); }

    void onExit() override
    {
        VLNode::onExit();
        (target->*handler)(nullptr, CONFIRM_BOX_CLOSE);
    }

private:
    BoxExitWatch(VLObject* target, SEL_ConfirmBoxHandler handler) : target(target), handler(handler)
    {
        target->retain();
    }

    VLObject* target;
    SEL_ConfirmBoxHandler handler;
};

}  // namespace

bool ViewManager::isEnableKeyBack = true;
ConfirmBoxPresenter* ViewManager::confirmBoxPresenter = nullptr;

namespace {
ViewManager* s_instance = nullptr;
}  // namespace

ViewManager* ViewManager::instance()
{
    if (!s_instance) {
        s_instance = new ViewManager();
    }
    return s_instance;
}

void ViewManager::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void ViewManager::centerChild(VLNode* parent, VLNode* child)
{
    VL_RETURN_IF(!parent || !child, , "no parent or child to centre");
    const VLSize outer = parent->getContentSize();
    const VLSize inner = child->getContentSize();
    child->setPosition(VLPoint((outer.width - inner.width) / 2, (outer.height - inner.height) / 2));
}

void ViewManager::autoFit(VLNode* node, VLSize box)
{
    VL_RETURN_IF(!node, , "no node to fit");
    const VLSize size = node->getContentSize();
    // A zero size has no ratio: it would scale by infinity (or to nothing).
    VL_RETURN_IF(!(size.width > 0 && size.height > 0 && box.width > 0 && box.height > 0), ,
                 "cannot fit %gx%g into %gx%g", size.width, size.height, box.width, box.height);
    const float ratioX = size.width / box.width;
    const float ratioY = size.height / box.height;
    if (size.width > box.width || size.height > box.height) {
        node->setScale(ratioX > ratioY ? box.width / size.width : box.height / size.height);
    } else if (size.width < box.width || size.height < box.height) {
        node->setScale(ratioX < ratioY ? box.width / size.width : box.height / size.height);
    }
}

void ViewManager::showAsynchronousBlockView(bool show)
{
    ManagerNotices::kShowAsynchronousBlockView.post(show);
}

void ViewManager::runPopupViewAction(VLNode* node, SEL_CallFunc callback)
{
    VL_RETURN_IF(!node, , "no node to pop up");
    node->setScale(0);
    VLFiniteTimeAction* grow = VLScaleTo::create(0.2f, 1.2f);
    VLFiniteTimeAction* settle = VLScaleTo::create(0.1f, 1.0f);
    if (callback) {
        node->runAction(VLSequence::create(grow, settle, VLCallFunc::create(node, callback), nullptr));
    } else {
        node->runAction(VLSequence::create(grow, settle, nullptr));
    }
}

void ViewManager::addClickBackEvent()
{
    ExitGameKeypadDelegate* delegate = new ExitGameKeypadDelegate();
    VLDirector::sharedDirector()->getKeypadDispatcher()->addDelegate(delegate);
    delegate->release();  // the dispatcher keeps it
}

void ViewManager::addTouchEvent()
{
    GameTouchedShowDelegate* delegate = new GameTouchedShowDelegate();
    VLDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(delegate, INT_MIN, false);
    delegate->release();  // the dispatcher keeps it
}

void ExitGameKeypadDelegate::keyBackClicked()
{
    if (!ViewManager::isEnableKeyBack) {
        return;
    }
    ConfirmBoxPresenter* presenter = ViewManager::getConfirmBoxPresenter();
    VL_RETURN_IF(!presenter, , "no alert box to ask with");
    ViewManager::isEnableKeyBack = false;
    VLLog("keyBackClicked");
    VLNode* box = presenter->showAlertBox(LanguageManager::translate("DO_YOU_WANT_EXIT_GAME"), this,
                                          CONFIRM_BOX_SELECTOR(ExitGameKeypadDelegate::onContinueFleeGame));
    if (!box) {
        // Nothing is open to wait for.
        ViewManager::isEnableKeyBack = true;
        return;
    }
    box->addChild(BoxExitWatch::create(this, CONFIRM_BOX_SELECTOR(ExitGameKeypadDelegate::onLayerExitCall)));
}

void ExitGameKeypadDelegate::keyMenuClicked()
{
    VLLog("keyMenuClicked");
}

void ExitGameKeypadDelegate::onContinueFleeGame(VLObject*, ConfirmBoxResultType result)
{
    if (result == CONFIRM_BOX_CONFIRM) {
        VLDirector::sharedDirector()->end();
    }
}

void ExitGameKeypadDelegate::onLayerExitCall(VLObject*, ConfirmBoxResultType)
{
    ViewManager::isEnableKeyBack = true;
}

bool GameTouchedShowDelegate::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    began = touch->getLocationInView();
    return true;
}

void GameTouchedShowDelegate::vlTouchEnded(VLTouch* touch, VLEvent*)
{
    // Measured in view coordinates: the same distance as in GL coordinates,
    // without the rounding of the projection's inverse.
    if (touch->getLocationInView().getDistance(began) < kDragDistance) {
        showRipple(touch->getLocation());
    }
}

void GameTouchedShowDelegate::showRipple(const VLPoint& location)
{
    VLScene* scene = VLDirector::sharedDirector()->getRunningScene();
    if (!scene) {
        return;
    }
    // Registering a file already loaded costs nothing.
    VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kRippleFile);
    VLArmature* armature = VLArmature::create(kRippleName);
    VL_RETURN_IF(!armature, , "no tap ripple: no armature %s in %s", kRippleName, kRippleFile);
    armature->getAnimation()->playByIndex(0);
    armature->setPosition(location);
    armature->getAnimation()->setMovementEventCallFunc(
        this, VL_MOVEMENTEVENT_SELECTOR(GameTouchedShowDelegate::overAnimCallback));
    VLLayer* layer = VLLayer::create();
    layer->addChild(armature);
    scene->addChild(layer, INT_MAX);
}

void GameTouchedShowDelegate::overAnimCallback(VLArmature* armature, MovementEventType type, const char*)
{
    if ((type == extension::MOVEMENT_COMPLETE || type == extension::MOVEMENT_LOOP_COMPLETE) && armature->getParent()) {
        armature->getParent()->removeFromParentAndCleanup(true);
    }
}
