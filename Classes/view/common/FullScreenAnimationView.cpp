/*
 * Loads an armature by path, plays it and uses removal from the scene as the one signal that it is
 * over. Completion of the movement only removes the view; the listener is called from onExit, so
 * an early removal reaches it as well. The listener is used up by that call and must be added
 * again before another showing.
 */
#include "view/common/FullScreenAnimationView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "VLDirector.h"
#include "platform/VLCommon.h"

using namespace vela;
using extension::VLArmature;

FullScreenAnimationView* FullScreenAnimationView::create(const std::string& path, float x, float y)
{
    auto* view = new FullScreenAnimationView();
    // Nothing else holds the view yet, so a failed one is deleted directly instead of going
    // through autorelease.
    if (!view->init(path, x, y)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool FullScreenAnimationView::init(const std::string& path, float x, float y)
{
    if (!VLLayer::init()) {
        return false;
    }
    // Any listener set earlier is dropped here, so it has to be added after create.
    onComplete = nullptr;
    // "Animation/dengjitisheng" gives the name "dengjitisheng" and the file
    // "Animation/dengjitisheng/dengjitisheng.ExportJson". A path without a slash is its own name.
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    VLLog("FullScreenAnimationView::init---->this:%p animation:%s", static_cast<void*>(this), name.c_str());
    const std::string file = path + "/" + name + ".ExportJson";
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file.c_str());
    VLArmature* armature = VLArmature::create(name.c_str());
    VL_RETURN_FALSE_IF(!armature, "FullScreenAnimationView: no armature %s in %s", name.c_str(), file.c_str());
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    // The offset counts from the centre: a visible size of 960 x 640 with (0, 120) puts the
    // armature at (480, 440).
    armature->setPosition(VLPoint(visible.width / 2 + x, visible.height / 2 + y));
    armature->getAnimation()->playWithIndex(0, -1, -1, 0, 10000);
    armature->getAnimation()->setMovementEventListener(
        this, [this](vela::extension::VLArmature* armature, vela::extension::MovementEventType type, const char* id) {
            onMovementEventHandler(armature, type, id);
        });
    addChild(armature);
    return true;
}

void FullScreenAnimationView::onMovementEventHandler(VLArmature*, extension::MovementEventType type, const char*)
{
    // Other movement events, such as the start, are ignored.
    if (type == extension::MOVEMENT_COMPLETE) {
        removeFromParent();
    }
}

void FullScreenAnimationView::onExit()
{
    // Taken first: a listener may add another view, or this one again.
    const std::function<void()> listener = std::move(onComplete);
    // A moved-from std::function has no specified content, so it is cleared explicitly; a later
    // exit then cannot call the listener twice.
    onComplete = nullptr;
    if (listener) {
        listener();
    }
    VLLayer::onExit();
}
