/*
 * Keeps a retained, ordered list of armature animations and lets each one leave by a single path,
 * drop, whether it is removed by name, reaches the end of its play count or goes when the whole
 * list is cleared.
 */
#include "battle/layer/ScriptStudioAnims.h"

#include "battle/layer/ui/StudioAnim.h"
#include "cocoa/VLKeepAlive.h"
#include "cocoa/VLString.h"

#include <algorithm>
#include <cstring>

using vela::VLObject;

ScriptStudioAnims* ScriptStudioAnims::create()
{
    auto* anims = new ScriptStudioAnims();
    anims->autorelease();
    return anims;
}

ScriptStudioAnims::~ScriptStudioAnims()
{
    clear();
}

void ScriptStudioAnims::add(CStudioAnim* anim, vela::VLNode* parent, int zOrder)
{
    if (anim == nullptr || parent == nullptr) {
        return;
    }
    anim->retain();
    anims.push_back(anim);
    anim->setCompleteCallback(this, VL_CALLFUNCO_SELECTOR(ScriptStudioAnims::onStudioAnimComplete));
    parent->addChild(anim, zOrder);
}

CStudioAnim* ScriptStudioAnims::find(const char* name) const
{
    if (name == nullptr) {
        return nullptr;
    }
    // An animation without a name is skipped, so it can leave only by its play count or by clear.
    const auto found = std::find_if(anims.begin(), anims.end(), [name](CStudioAnim* anim) {
        return anim->getName() != nullptr && std::strcmp(anim->getName()->getCString(), name) == 0;
    });
    return found != anims.end() ? *found : nullptr;
}

void ScriptStudioAnims::remove(const char* name)
{
    if (CStudioAnim* anim = find(name)) {
        drop(anim);
    }
}

void ScriptStudioAnims::pauseAll()
{
    for (CStudioAnim* anim : anims) {
        anim->pause();
    }
}

void ScriptStudioAnims::resumeAll()
{
    for (CStudioAnim* anim : anims) {
        anim->resume();
    }
}

void ScriptStudioAnims::clear()
{
    // drop erases from the vector, which would invalidate the iterators of a range loop, so the
    // front is taken until none is left.
    while (!anims.empty()) {
        drop(anims.front());
    }
}

void ScriptStudioAnims::onStudioAnimComplete(VLObject* sender)
{
    // Looked up by address, since names may repeat; a sender no longer in the list is ignored.
    const auto found = std::find(anims.begin(), anims.end(), sender);
    if (found != anims.end()) {
        drop(*found);
    }
}

// Out of the list first, so that nothing its leaving sets off finds it there.
void ScriptStudioAnims::drop(CStudioAnim* anim)
{
    anims.erase(std::find(anims.begin(), anims.end(), anim));
    // Cleared before stop, so that stopping cannot report a completion back here. The list's own
    // reference goes last, because the parent's may already be gone.
    anim->setCompleteCallback(nullptr, nullptr);
    anim->removeFromParent();
    anim->stop();
    anim->release();
}
