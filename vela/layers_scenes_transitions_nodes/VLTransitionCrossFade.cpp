/*
 * Replaces both live scenes by still images taken on entry and fades the outgoing image out over
 * the incoming one. onEnter draws each scene into its own texture, hangs both under one tagged
 * layer and runs the fade on the outgoing sprite, in a sequence that ends in finish(). onExit
 * finds the layer again by its tag.
 */
#include "layers_scenes_transitions_nodes/VLTransitionCrossFade.h"

#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "misc_nodes/VLRenderTexture.h"
#include "platform/VLCommon.h"
#include "platform/VLGL.h"
#include "sprite_nodes/VLSprite.h"

namespace vela {

namespace {

// The scene drawn into a new snapshot; null when none can be made.
VLRenderTexture* snapshotOf(VLRenderTexture* texture, VLScene* scene)
{
    if (texture) {
        texture->begin();
        scene->visit();
        texture->end();
    }
    return texture;
}

}  // namespace

VLTransitionCrossFade* VLTransitionCrossFade::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionCrossFade>(duration, scene);
}

void VLTransitionCrossFade::onEnter()
{
    VLTransitionScene::onEnter();
    VLLayerColor* layer = VLLayerColor::create(vlc4(0, 0, 0, 0));
    VLRenderTexture* inTexture = snapshotOf(snapshotTexture(), inScene);
    VLRenderTexture* outTexture = inTexture ? snapshotOf(snapshotTexture(), outScene) : nullptr;
    // The second snapshot is tried only after the first succeeded, so this one test covers both.
    if (!outTexture) {
        VLLog("VLTransitionCrossFade: no render texture for a snapshot, the transition ends at once");
        finish();
        return;
    }
    inTexture->getSprite()->setBlendFunc({GL_ONE, GL_ONE});
    outTexture->getSprite()->setBlendFunc({GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    // Added first, the incoming image lies under the outgoing one, whose fade to 0 uncovers it.
    layer->addChild(inTexture);
    layer->addChild(outTexture);
    inTexture->getSprite()->setOpacity(255);
    outTexture->getSprite()->setOpacity(255);
    outTexture->getSprite()->runAction(VLSequence::create(
        VLFadeTo::create(duration, 0), VLCallFunc::create(this, VL_CALLFUNC_SELECTOR(VLTransitionScene::hideOutShowIn)),
        finishAction(), nullptr));
    addChild(layer, 2, kTransitionFadeLayerTag);
}

void VLTransitionCrossFade::onExit()
{
    // Has to come before the removal, which passes false for cleanup and so does not itself stop
    // the fade sequence that refers to this transition.
    stopLayerBeforeSwitch();
    removeChildByTag(kTransitionFadeLayerTag, false);
    VLTransitionScene::onExit();
}

void VLTransitionCrossFade::draw() {}

}  // namespace vela
