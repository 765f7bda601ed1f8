/*
 * Passes scene switches asked for by scripts to the current ScriptScenes object and hands back its
 * answer. The ScriptScenes methods defined here refuse each switch, logging it and returning
 * false.
 */
#include "vela_support/ScriptScenes.h"

#include "platform/VLCommon.h"

namespace {

bool refused()
{
    vela::VLLog("scripts switch no scene: nothing takes their switches");
    return false;
}

}  // namespace

bool ScriptScenes::replaceScene(vela::VLScene* /*next*/)
{
    return refused();
}

bool ScriptScenes::pushScene(vela::VLScene* /*scene*/)
{
    return refused();
}

bool ScriptScenes::popScene()
{
    return refused();
}

// Running a scene is treated as replacing one; the director argument is not used.
bool scriptRunWithScene(vela::VLDirector* /*director*/, vela::VLScene* scene)
{
    return ScriptScenes::current().replaceScene(scene);
}

bool scriptReplaceScene(vela::VLDirector* /*director*/, vela::VLScene* scene)
{
    return ScriptScenes::current().replaceScene(scene);
}

bool scriptPushScene(vela::VLDirector* /*director*/, vela::VLScene* scene)
{
    return ScriptScenes::current().pushScene(scene);
}

bool scriptPopScene(vela::VLDirector* /*director*/)
{
    return ScriptScenes::current().popScene();
}
