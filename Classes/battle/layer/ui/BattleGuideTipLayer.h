#pragma once

#include "layers_scenes_transitions_nodes/VLLayer.h"

class BattleRoot;

// The guide picture some battles open with ("battle/guide/" + name) and its
// OK button: the battle stays paused from the tip's making until OK is
// pressed and the tip has shrunk away; then the battle resumes and its root
// is told to start. Main thread only.
//
//     if (CBattleGuideTipLayer* tip = CBattleGuideTipLayer::create(name, root)) {
//         root->getRootNode()->addChild(tip, 10);
//     }
class CBattleGuideTipLayer : public vela::VLLayer {
public:
    // Null when the picture cannot be loaded (the battle then is not paused).
    static CBattleGuideTipLayer* create(const char* name, BattleRoot* battle);

    using VLLayer::init;
    virtual bool init(const char* name, BattleRoot* battle);
    void onClickOK(vela::VLObject* sender);
    void actionComplete();

private:
    BattleRoot* battle = nullptr;
};
