#pragma once

#include "vela_support/ScriptScenes.h"

// The scripts' scene switches through the scene manager, without the fade
// the game's own switches have (a script brings its transition scene).
class GameScriptScenes : public ScriptScenes {
public:
    bool replaceScene(vela::VLScene* next) override;
    bool pushScene(vela::VLScene* scene) override;
    bool popScene() override;
};
