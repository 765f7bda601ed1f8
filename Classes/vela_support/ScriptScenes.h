#pragma once

#include "seams/InstalledSeam.h"

namespace vela {
class VLDirector;
class VLScene;
}  // namespace vela

// Where the scripts' scene switches go: the game's scene manager, the one
// way the program switches scenes (the start-up installs GameScriptScenes).
// The director's runWithScene, replaceScene, pushScene and popScene, as the
// bindings give them to scripts, come here; while nothing is installed they
// switch nothing and log. Main thread only.
class ScriptScenes : public InstalledSeam<ScriptScenes> {
public:
    virtual ~ScriptScenes() = default;
    // Each false when the switch is refused (a null scene, nothing to switch from).
    virtual bool replaceScene(vela::VLScene* next);
    virtual bool pushScene(vela::VLScene* scene);
    virtual bool popScene();
};

// The director's switches as scripts call them (bound in VLServices.pkg). A
// script never runs the first scene: runWithScene replaces the running one.
bool scriptRunWithScene(vela::VLDirector* director, vela::VLScene* scene);
bool scriptReplaceScene(vela::VLDirector* director, vela::VLScene* scene);
bool scriptPushScene(vela::VLDirector* director, vela::VLScene* scene);
bool scriptPopScene(vela::VLDirector* director);
