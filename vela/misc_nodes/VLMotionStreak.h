#pragma once

#include "base_nodes/VLNodeRGBA.h"
#include "base_nodes/VLTextureProtocol.h"
#include "cocoa/VLTypes.h"

namespace vela {

class VLTexture2D;

// A fading textured ribbon behind a moving point. Each update appends the
// head (given by setPosition, in the parent's space; the node itself stays
// at the origin) once it has moved far enough, ages every point and drops
// the expired ones; the points draw as one triangle strip whose alpha runs
// from 255 at the newest point towards 0 at the oldest. All arrays are
// sized once from the fade time: at most (int)(fade x 60) + 2 points.
//
//     VLMotionStreak* streak = VLMotionStreak::create(0.5f, -1, 8, vlWHITE, "streak.png");
//     streak->setPosition(hero->getPosition());  // every frame
class VLMotionStreak : public VLNodeRGBA, public VLTextureProtocol {
public:
    // minSeg -1: a fifth of the stroke. Null when the arrays cannot be made.
    static VLMotionStreak* create(float fade, float minSeg, float stroke, const vlColor3B& color, const char* path);
    static VLMotionStreak* create(float fade, float minSeg, float stroke, const vlColor3B& color, VLTexture2D* texture);
    VLMotionStreak() = default;
    ~VLMotionStreak() override;

    // False when fade is not positive or the arrays cannot be allocated.
    bool initWithFade(float fade, float minSeg, float stroke, const vlColor3B& color, VLTexture2D* texture);

    // New points take the colour; the live points take it too, keeping their fading.
    void tintWithColor(vlColor3B color);
    // Drops every point at once.
    void reset();

    void update(float delta) override;
    // Moves the head; the node keeps its own position.
    void setPosition(const VLPoint& position) override;
    using VLNodeRGBA::setPosition;
    void draw() override;

    // Opacity takes no part: the points fade on their own.
    uint8_t getOpacity() override { return 0; }
    void setOpacity(uint8_t) override {}
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() override { return false; }

    VLTexture2D* getTexture() override { return texture; }
    void setTexture(VLTexture2D* value) override;
    void setBlendFunc(vlBlendFunc value) override { blendFunc = value; }
    vlBlendFunc getBlendFunc() override { return blendFunc; }

    bool isFastMode() const { return fastMode; }
    void setFastMode(bool value) { fastMode = value; }
    bool isStartingPositionInitialized() const { return startingPositionInitialized; }
    void setStartingPositionInitialized(bool value) { startingPositionInitialized = value; }

protected:
    // Ages the points, dropping the expired ones; then appends the head.
    void agePoints(float delta);
    void appendHead();
    void freeArrays();

    bool fastMode = false;
    bool startingPositionInitialized = false;
    VLTexture2D* texture = nullptr;
    vlBlendFunc blendFunc = {0, 0};
    VLPoint positionR;
    float stroke = 0;
    float fadeDelta = 0;
    float minSeg = 0;
    unsigned int maxPoints = 0;
    unsigned int nuPoints = 0;
    unsigned int previousNuPoints = 0;
    VLPoint* pointVertexes = nullptr;
    float* pointState = nullptr;
    vlVertex2F* vertices = nullptr;
    uint8_t* colorPointer = nullptr;
    vlTex2F* texCoords = nullptr;
};

}  // namespace vela
