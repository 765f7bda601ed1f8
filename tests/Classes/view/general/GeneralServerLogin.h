#pragma once

#include "../../model/proxy/GameServerSession.h"
#include "PostRecorder.h"
#include "ViewStage.h"

#include "VLDirector.h"
#include "layers_scenes_transitions_nodes/VLTransition.h"
#include "model/login/LoginManager.h"
#include "model/proxy/RookieGuideProxy.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"

namespace vela::test {

// The logged-in player's record taken through the login's handler, as the
// game takes it: the handler activates the modules of the player's level,
// and the guide's first reply switches to the interlude, whose scene is
// then given back to the stage. False when a reply did not come.
inline bool takeRecordAsTheGameDoes(ViewStage& stage)
{
    bool stored = false;
    Watcher watcher(messageNotice(pb::GET_PLAYER_INFO), [&](VLObject*) { stored = true; });
    LoginManager::getInstance();
    RookieGuideProxy* guide = RookieGuideProxy::getInstance();
    NetConnection::getInstance()->sendMessage(pb::GET_PLAYER_INFO);
    if (!stage.stepUntil([&] { return stored && guide->isGuideInfoReceived(); })) {
        return false;
    }
    // The switch runs through a fade from the next frames on: the stage's scene comes back once it is in.
    stage.step(2);
    const bool switched = stage.stepUntil(
        [] { return !dynamic_cast<VLTransitionScene*>(VLDirector::sharedDirector()->getRunningScene()); });
    stage.takeBackScene();
    return switched;
}

}  // namespace vela::test
