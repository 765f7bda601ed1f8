/*
 * Passes each view request of the model to the std::function member of the same purpose, if view
 * code has assigned one. The requests that return nothing go through one template, callHook, which
 * tests the function object and forwards the arguments. The two overlay requests make that test
 * themselves because they must hand a node, or null, back to the caller. Callers share the single
 * object from shared(), so an assigned hook serves later requests until it is replaced or cleared.
 */
#include "model/ViewHooks.h"

#include "platform/VLCommon.h"

namespace {

// Calls the hook, or logs that no view has installed it.
template <typename Hook, typename... Args>
void callHook(const Hook& hook, const char* name, Args&&... args)
{
    // Calling an empty std::function throws std::bad_function_call, so this test has to come
    // before the call.
    if (!hook) {
        vela::VLLog("view hook %s is not installed", name);
        return;
    }
    // The hook runs before this returns, so arguments passed by reference are valid only during
    // the call; a hook that works later must copy them.
    hook(std::forward<Args>(args)...);
}

}  // namespace

ViewHooks& ViewHooks::shared()
{
    // Built on the first call, so hooks can be installed even from another static initialiser.
    static ViewHooks hooks;
    return hooks;
}

void ViewHooks::showPopAttributeText(const std::vector<int>& codes, const std::vector<int>& amounts) const
{
    callHook(popAttributeText, "popAttributeText", codes, amounts);
}

void ViewHooks::showDropItems(const std::vector<DropItem>& items, vela::VLPoint from, int fallHeight,
                              int touchPriority) const
{
    callHook(dropItems, "dropItems", items, from, fallHeight, touchPriority);
}

void ViewHooks::showAlert(const std::string& text) const
{
    callHook(alert, "alert", text);
}

void ViewHooks::showConfirmBox(const std::string& text, vela::VLObject* target, SEL_ConfirmBoxHandler handler) const
{
    callHook(confirmBox, "confirmBox", text, target, handler);
}

void ViewHooks::showBlockingView() const
{
    // One hook serves both directions and nothing is counted here: two shows and one hide send
    // true, true, false.
    callHook(blockingView, "blockingView", true);
}

void ViewHooks::hideBlockingView() const
{
    callHook(blockingView, "blockingView", false);
}

void ViewHooks::showVipLevelUp(int vipLevel) const
{
    callHook(vipLevelUp, "vipLevelUp", vipLevel);
}

void ViewHooks::replaceScene(const std::string& scene) const
{
    callHook(switchScene, "switchScene", scene);
}

void ViewHooks::showGeneralActivated(int templateId) const
{
    callHook(generalActivated, "generalActivated", templateId);
}

void ViewHooks::showDrawCardEffect(bool advanced, const std::vector<CardInfoStruct>& cards) const
{
    callHook(drawCardEffect, "drawCardEffect", advanced, cards);
}

void ViewHooks::playFullScreenAnimation(const std::string& path, float x, float y) const
{
    callHook(fullScreenAnimation, "fullScreenAnimation", path, x, y);
}

vela::VLNode* ViewHooks::playOverlayAnimation(const std::string& armatureFile, const std::string& armature,
                                              const std::string& movement, MovementEvents events) const
{
    if (!overlayAnimation) {
        vela::VLLog("view hook overlayAnimation is not installed");
        return nullptr;
    }
    // The move spares a copy of the callable and its captures; events must not be used after it.
    return overlayAnimation(armatureFile, armature, movement, std::move(events));
}

vela::VLNode* ViewHooks::playLoopOverlay(const std::string& armatureFile, const std::string& armature) const
{
    if (!loopOverlay) {
        vela::VLLog("view hook loopOverlay is not installed");
        return nullptr;
    }
    return loopOverlay(armatureFile, armature);
}
