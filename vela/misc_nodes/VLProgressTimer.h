#pragma once

#include "base_nodes/VLNodeRGBA.h"
#include "cocoa/VLTypes.h"

namespace vela {

class VLSprite;

enum VLProgressTimerType {
    kVLProgressTimerTypeRadial = 0,
    kVLProgressTimerTypeBar = 1,
};

// Shows part of a sprite's image as progress: a pie sweeping clockwise
// from twelve o'clock around the midpoint (radial), or a rectangle growing
// from the midpoint along x, y or both (bar). Points inside the sprite are
// given in 0 ... 1 of its rectangle, (0, 0) bottom left. The vertices exist
// only after a percentage change: changing the type, sprite or direction
// drops them until the next change of percentage.
//
//     VLProgressTimer* timer = VLProgressTimer::create(VLSprite::create("bar.png"));
//     timer->setType(kVLProgressTimerTypeBar);
//     timer->setPercentage(40);
class VLProgressTimer : public VLNodeRGBA {
public:
    // The sprite must not be null.
    static VLProgressTimer* create(VLSprite* sprite);
    VLProgressTimer() = default;
    ~VLProgressTimer() override;

    bool initWithSprite(VLSprite* sprite);

    float getPercentage() const { return percentage; }
    // Clamped to 0 ... 100; the same value again changes nothing.
    void setPercentage(float value);
    VLProgressTimerType getType() const { return type; }
    void setType(VLProgressTimerType value);
    VLSprite* getSprite() const { return sprite; }
    void setSprite(VLSprite* value);
    bool isReverseDirection() const { return reverseDirection; }
    // Radial: counter-clockwise; bar: the parts beside the bar's rectangle.
    void setReverseDirection(bool value);
    void setReverseProgress(bool value) { setReverseDirection(value); }

    virtual VLPoint getMidpoint() { return midpoint; }
    // Clamped into (0, 0) ... (1, 1).
    virtual void setMidpoint(VLPoint value);
    // Bar only: 0 keeps an axis at full size, 1 grows it with the percentage.
    virtual VLPoint getBarChangeRate() { return barChangeRate; }
    virtual void setBarChangeRate(VLPoint value) { barChangeRate = value; }

    // The sprite's colour and opacity.
    void setColor(const vlColor3B& color) override;
    const vlColor3B& getColor() override;
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() override;

    // A bar (one rectangle) goes to the frame's quad batch; the rest draws at once.
    void draw() override;
    // A bar's one rectangle as a quad, in the timer's space: false for a
    // radial timer, a reversed bar (two rectangles) or no vertices yet.
    bool barQuad(vlV3F_C4B_T2F_Quad& quad) const;

    // Rebuilds the vertices for the percentage.
    void updateProgress();
    // The sprite's displayed colour and opacity onto every vertex.
    void updateColor();
    // Where an alpha point falls in the sprite's texture and in its quad.
    vlTex2F textureCoordFromAlphaPoint(VLPoint alpha);
    vlVertex2F vertexFromAlphaPoint(VLPoint alpha);
    // The boundary corner of the index (0 ... 3) in sweep order; (0, 0) beyond.
    VLPoint boundaryTexCoord(char index);

protected:
    void updateRadial();
    void updateBar();
    void freeVertices();
    // Allocates count vertices unless that many are there; true when new.
    bool ensureVertices(int count);
    void setVertex(int index, const VLPoint& alpha);

    VLProgressTimerType type = kVLProgressTimerTypeRadial;
    float percentage = 0;
    VLSprite* sprite = nullptr;
    int vertexDataCount = 0;
    vlV2F_C4B_T2F* vertexData = nullptr;
    VLPoint midpoint;
    VLPoint barChangeRate;
    bool reverseDirection = false;
};

}  // namespace vela
