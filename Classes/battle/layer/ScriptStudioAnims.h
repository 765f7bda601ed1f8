#pragma once

#include "cocoa/VLObject.h"

#include <vector>

namespace vela {
class VLNode;
}
class CStudioAnim;

// The armature animations a battle's story script has put on screen, in the
// order they were added, found by name (an animation's name is its
// armature's, so several may share one). One that plays its count through
// takes itself off; the script removes the others by name, and the battle's
// end (clear) takes off what is left. The pause of the battle pauses them
// all. Main thread only.
//
//     ScriptStudioAnims* anims = ScriptStudioAnims::create();
//     anims->add(CStudioAnim::create("flag", "wave", "Animation/flag/flag.ExportJson", x, y, 2), mapView, 10000);
//     anims->remove("flag");
class ScriptStudioAnims : public vela::VLObject {
public:
    static ScriptStudioAnims* create();
    ~ScriptStudioAnims() override;

    // Puts the animation on the parent at that z-order and keeps it; a null
    // animation or parent adds nothing.
    void add(CStudioAnim* anim, vela::VLNode* parent, int zOrder);
    // The first animation of that name, or null.
    CStudioAnim* find(const char* name) const;
    // Takes the first animation of that name off its parent and stops it;
    // nothing when none has the name.
    void remove(const char* name);
    void pauseAll();
    void resumeAll();
    // Takes every animation off.
    void clear();
    // In the order they were added.
    const std::vector<CStudioAnim*>& all() const { return anims; }
    size_t count() const { return anims.size(); }

    // The end of an animation's play count.
    void onStudioAnimComplete(vela::VLObject* sender);

private:
    void drop(CStudioAnim* anim);

    std::vector<CStudioAnim*> anims;  // retained
};
