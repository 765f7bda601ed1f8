#pragma once

#include "Studio/Armature/animation/VLArmatureAnimation.h"
#include "battle/view/BattleControlAnim.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"

namespace vela {
class VLString;
}

// One skeletal animation the battle's scripts play on the map or over the
// HUD, found by its name: it plays one movement a given number of times at
// a point, then stops, hides and tells its owner (whose target is not
// retained). A play count of 0 or less plays until the owner stops it. Its
// armature is the battle's, so it stands still while a cast pauses the
// battle's animations. Main thread only.
//
//     CStudioAnim* mark = CStudioAnim::create("flag", "wave", "Animation/flag/flag.ExportJson", x, y, 2);
//     mark->setCompleteCallback(this, VL_CALLFUNCO_SELECTOR(Owner::onAnimDone));
class CStudioAnim : public vela::VLLayer {
public:
    static CStudioAnim* create(const char* name, const char* movement, const char* exportFile, float x, float y,
                               int playCount);
    // The three-file form of the armature data; plays the first movement.
    static CStudioAnim* create(const char* name, const char* exportFile, const char* plistFile, const char* imageFile,
                               float x, float y, int playCount);
    ~CStudioAnim() override;

    using VLLayer::init;
    bool init(const char* name, const char* movement, const char* exportFile, float x, float y, int playCount);
    bool init(const char* name, const char* exportFile, const char* plistFile, const char* imageFile, float x, float y,
              int playCount);

    void setCompleteCallback(vela::VLObject* target, vela::SEL_CallFuncO selector);
    vela::VLString* getName() const { return name; }
    BattleControlAnim* getArmature() const { return armature; }
    void pause();
    void resume();
    void stop();

    void onMovementEventHandler(vela::extension::VLArmature* played, vela::extension::MovementEventType type,
                                const char* movement);

private:
    // The armature of the loaded data, placed and heard; false when it cannot be made.
    bool place(const char* name, float x, float y, int playCount);

    vela::VLString* name = nullptr;
    BattleControlAnim* armature = nullptr;
    int playCount = -1;
    int completed = 0;
    vela::VLObject* completeTarget = nullptr;
    vela::SEL_CallFuncO completeSelector = nullptr;
};
