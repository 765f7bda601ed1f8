/*
 * Tracks the atlas in use and flushes it before the pass turns to another.
 */
#include "Armature/display/VLAtlasPass.h"

#include "Armature/VLArmature.h"
#include "textures/VLQuadBatch.h"
#include "textures/VLTextureAtlas.h"

namespace vela {
namespace extension {

void VLAtlasPass::flush()
{
    if (atlas) {
        VLQuadBatch::shared()->add(atlas, owner->getShaderProgram());
    }
}

void VLAtlasPass::moveTo(VLTextureAtlas* next, bool alone)
{
    // Before the first quad there is no atlas, so nothing is flushed.
    if (atlas && (atlas != next || alone)) {
        flush();
    }
    atlas = next;
}

void VLAtlasPass::drawArmature(VLArmature* armature, void (VLArmature::*step)())
{
    moveTo(armature->getTextureAtlas());
    (armature->*step)();
    // The step may have switched the armature's atlas, so it is read again.
    atlas = armature->getTextureAtlas();
}

}  // namespace extension
}  // namespace vela
