#pragma once

#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"
#include "cocoa/VLTypes.h"

#include <string>
#include <vector>

namespace vela {
namespace extension {

// The records of an armature as read from its file: armatures with their
// bones and displays, animations with their movements and key frames, and
// textures with their contours. A record owns its children (the embedded
// arrays and dictionaries retain them). Angles are radians.

enum DisplayType { DISPLAY_SPRITE = 0, DISPLAY_ARMATURE, DISPLAY_PARTICLE, DISPLAY_NONE };

// A transform and colour: the base of bones and key frames, and a working
// value of the tweens (current, start and difference).
class VLBaseData : public VLObject {
public:
    VLBaseData() = default;
    VLBaseData(const VLBaseData& other);
    VLBaseData& operator=(const VLBaseData& other);

    virtual void copy(const VLBaseData* node);
    // This record becomes to minus from; with limit, skews are brought into
    // [-pi, pi] before the extra turns of to's tweenRotation are added.
    virtual void subtract(VLBaseData* from, VLBaseData* to, bool limit);
    virtual void setColor(const vlColor4B& color);
    virtual vlColor4B getColor();

    float x = 0;
    float y = 0;
    int zOrder = 0;
    float skewX = 0;
    float skewY = 0;
    float scaleX = 1;
    float scaleY = 1;
    float tweenRotation = 0;
    bool useColor = false;
    int alpha = 255;
    int red = 255;
    int green = 255;
    int blue = 255;
};

class VLDisplayData : public VLObject {
public:
    static VLDisplayData* create();
    virtual void copy(VLDisplayData* displayData);

    int displayType = DISPLAY_NONE;
    std::string displayName;
};

class VLSpriteDisplayData : public VLDisplayData {
public:
    VLSpriteDisplayData() { displayType = DISPLAY_SPRITE; }
    static VLSpriteDisplayData* create();
    void copy(VLDisplayData* displayData) override;

    VLBaseData skinData;
};

class VLArmatureDisplayData : public VLDisplayData {
public:
    VLArmatureDisplayData() { displayType = DISPLAY_ARMATURE; }
    static VLArmatureDisplayData* create();
};

class VLParticleDisplayData : public VLDisplayData {
public:
    VLParticleDisplayData() { displayType = DISPLAY_PARTICLE; }
    static VLParticleDisplayData* create();
};

class VLBoneData : public VLBaseData {
public:
    virtual bool init();
    void addDisplayData(VLDisplayData* displayData);
    VLDisplayData* getDisplayData(int index);

    std::string name;
    std::string parentName;
    VLArray displayDataList;
};

class VLArmatureData : public VLObject {
public:
    bool init() { return true; }
    void addBoneData(VLBoneData* boneData);
    VLBoneData* getBoneData(const char* boneName);

    std::string name;
    VLDictionary boneDataDictionary;
    float dataVersion = 0.1f;
};

class VLFrameData : public VLBaseData {
public:
    // The base fields, then (from a frame) duration, display index, easing
    // with its parameters, blend function and tweenFrame; not the frame
    // index nor the names.
    void copy(const VLBaseData* baseData) override;
    void setEasingParams(const std::vector<float>& params) { easingParams = params; }

    int frameIndex = 0;
    int duration = 1;
    int tweenEasing = 0;
    std::vector<float> easingParams;
    bool tweenFrame = true;
    int displayIndex = 0;
    struct BlendFunc {
        unsigned int src;
        unsigned int dst;
    } blendFunc = {1, 771};
    std::string event;
    std::string movement;
    std::string sound;
    std::string soundEffect;
};

class VLMovementBoneData : public VLObject {
public:
    virtual bool init();
    void addFrameData(VLFrameData* frameData);
    VLFrameData* getFrameData(int index);

    float delay = 0;
    float scale = 1;
    float duration = 0;
    std::string name;
    VLArray frameList;
};

class VLMovementData : public VLObject {
public:
    void addMovementBoneData(VLMovementBoneData* movBoneData);
    VLMovementBoneData* getMovementBoneData(const char* boneName);

    std::string name;
    int duration = 0;
    float scale = 1;
    int durationTo = 0;
    int durationTween = 0;
    bool loop = true;
    int tweenEasing = 0;
    VLDictionary movementBoneDataDictionary;
};

class VLAnimationData : public VLObject {
public:
    void addMovement(VLMovementData* movData);
    VLMovementData* getMovement(const char* movementName);
    int getMovementCount();

    std::string name;
    VLDictionary movementDataDictionary;
    std::vector<std::string> movementNames;
};

class VLContourVertex2 : public VLObject {
public:
    VLContourVertex2(float xx, float yy) : x(xx), y(yy) {}
    float x;
    float y;
};

class VLContourData : public VLObject {
public:
    virtual bool init();
    virtual void addVertex(VLPoint* vertex);

    VLArray vertexList;
};

class VLTextureData : public VLObject {
public:
    virtual bool init();
    void addContourData(VLContourData* contourData);
    VLContourData* getContourData(int index);

    float height = 0;
    float width = 0;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    std::string name;
    VLArray contourDataList;
};

}  // namespace extension
}  // namespace vela
