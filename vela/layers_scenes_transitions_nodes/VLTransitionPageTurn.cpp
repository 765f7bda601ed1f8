/*
 * Plays a page curl on whichever scene lies on top: the outgoing one going forwards, the incoming
 * one, in reverse, going backwards. The direction flag drives the draw order, the choice of action
 * and the scene it runs on, so it has to be set before the base initialisation asks for the order.
 */
#include "layers_scenes_transitions_nodes/VLTransitionPageTurn.h"

#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionGrid.h"
#include "actions/VLActionInstant.h"
#include "actions/VLActionPageTurn3D.h"

namespace vela {

VLTransitionPageTurn* VLTransitionPageTurn::create(float duration, VLScene* scene, bool backwards)
{
    auto* transition = new VLTransitionPageTurn();
    // sceneOrder, which the initialisation calls, already sees the direction.
    transition->back = backwards;
    transition->VLTransitionScene::initWithDuration(duration, scene);
    transition->autorelease();
    return transition;
}

bool VLTransitionPageTurn::initWithDuration(float seconds, VLScene* scene, bool backwards)
{
    back = backwards;
    VLTransitionScene::initWithDuration(seconds, scene);
    return true;
}

void VLTransitionPageTurn::sceneOrder()
{
    isInSceneOnTop = back;
}

VLActionInterval* VLTransitionPageTurn::actionWithSize(const VLSize& gridSize)
{
    // Takes its length from the stored duration, so the transition must be initialised first.
    VLActionInterval* curl = VLPageTurn3D::create(duration, gridSize);
    return back ? VLReverseTime::create(curl) : curl;
}

void VLTransitionPageTurn::onEnter()
{
    VLTransitionScene::onEnter();
    const VLSize size = winSize();
    // A square window counts as not landscape and gets 12 x 16.
    const VLSize grid = size.width > size.height ? VLSize(16, 12) : VLSize(12, 16);
    VLActionInterval* curl = actionWithSize(grid);
    VLCallFunc* finishCall = finishAction();
    if (back) {
        // Hidden until its curl starts.
        inScene->setVisible(false);
        runEffect(inScene, VLSequence::create(VLShow::create(), curl, finishCall, VLStopGrid::create(), nullptr));
    } else {
        // finish() leaves the switch to the next scheduler tick, so the grid stop can still follow
        // it.
        runEffect(outScene, VLSequence::create(curl, finishCall, VLStopGrid::create(), nullptr));
    }
}

}  // namespace vela
