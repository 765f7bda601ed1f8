#pragma once

#include "Armature/animation/VLProcessBase.h"
#include "Armature/datas/VLDatas.h"
#include "Armature/utils/VLTweenFunction.h"

namespace vela {
namespace extension {

class VLArmatureAnimation;
class VLBone;

// Animates one bone through the key frames of the playing movement: finds
// the interval the played frame falls in, eases it, and writes position,
// skew, scale and colour into the bone's tween data (offsets from the
// bone's rest pose). Reaching a key frame switches the bone's display, z
// order and blend function, starts a nested armature's movement and raises
// the frame's event. Before the first key frame it blends from the bone's
// current pose with a sine ease-out. Main thread only.
class VLTween : public VLProcessBase {
public:
    static VLTween* create(VLBone* bone);
    ~VLTween() override;
    virtual bool init(VLBone* bone);

    // The record must hold at least one key frame.
    virtual void play(VLMovementBoneData* movementBoneData, int durationTo, int durationTween, int loop,
                      int tweenEasing);
    virtual void gotoAndPlay(int frameIndex);
    virtual void gotoAndPause(int frameIndex);

    void setAnimation(VLArmatureAnimation* value) { animation = value; }
    VLArmatureAnimation* getAnimation() { return animation; }
    virtual VLMovementBoneData* getMovementBoneData() { return movementBoneData; }
    virtual void setMovementBoneData(VLMovementBoneData* data) { movementBoneData = data; }

protected:
    void updateHandler() override;
    // The eased percent of the key-frame interval the played percent falls in.
    virtual float updateFrameData(float currentPercent);
    virtual void setBetween(VLFrameData* from, VLFrameData* to, bool limit = true);
    // Writes from + percent x between into node (the tween data when null).
    virtual VLFrameData* tweenNodeTo(float percent, VLFrameData* node = nullptr);
    virtual void tweenColorTo(float percent, VLFrameData* node);
    virtual void arriveKeyFrame(VLFrameData* keyFrameData);

private:
    // The clock's own start is reached through the play above only.
    using VLProcessBase::play;
    void resetIntervalSearch();

    VLMovementBoneData* movementBoneData = nullptr;
    VLFrameData* tweenData = nullptr;
    VLFrameData* from = nullptr;
    VLFrameData* between = nullptr;
    VLBone* bone = nullptr;
    int frameTweenEasing = EASE_LINEAR;
    int betweenDuration = 0;
    int totalDuration = 0;
    int fromIndex = 0;
    int toIndex = 0;
    VLArmatureAnimation* animation = nullptr;
    bool passLastFrame = false;
};

}  // namespace extension
}  // namespace vela
