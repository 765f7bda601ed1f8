#pragma once

#include "cocoa/VLTypes.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"

namespace vela {

// A layer that fills its content size with one colour: four corners drawn
// as a triangle strip with the position-colour program, blended by
// (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA) unless told otherwise. The corner
// colours follow setColor, setOpacity and updateColor; a value that only
// cascades down from a parent shows at the next of those calls.
//
//     VLLayerColor* shade = VLLayerColor::create(vlc4(0, 0, 0, 128), 1280, 720);
class VLLayerColor : public VLLayerRGBA, public VLBlendProtocol {
public:
    VLLayerColor();

    // Transparent black over the window.
    static VLLayerColor* create();
    static VLLayerColor* create(const vlColor4B& color, float width, float height);
    // The window's size.
    static VLLayerColor* create(const vlColor4B& color);

    bool init() override;
    // Always true.
    virtual bool initWithColor(const vlColor4B& color, float width, float height);
    virtual bool initWithColor(const vlColor4B& color);

    vlBlendFunc getBlendFunc() override;
    void setBlendFunc(vlBlendFunc blendFunc) override;
    // Every corner gets the displayed colour and opacity.
    virtual void updateColor();

    void draw() override;
    void setContentSize(const VLSize& size) override;
    void setColor(const vlColor3B& color) override;
    void setOpacity(uint8_t opacity) override;

    void changeWidthAndHeight(float width, float height);
    void changeWidth(float width);
    void changeHeight(float height);

    // Corners (0, 0), (w, 0), (0, h), (w, h).
    const vlVertex2F* getSquareVertices() const { return squareVertices; }
    const vlColor4F* getSquareColors() const { return squareColors; }

protected:
    vlVertex2F squareVertices[4] = {};
    vlColor4F squareColors[4] = {};
    vlBlendFunc blendFunc;

private:
    // The corners as the frame's quad batch takes them, made again at the
    // draw after they change; whether the batch may draw them: a layer of
    // one colour, of whole bytes, looks the same split along either diagonal.
    void updateQuad();
    vlV3F_C4B_T2F_Quad quad{};
    bool quadDirty = true;
    bool quadBatched = false;
};

// A colour layer whose corners blend from the start colour (the layer's own
// colour, at the vector's tail) to the end colour (at its head) along a
// direction. With compressed interpolation the gradient spans the whole
// layer whatever the direction; a zero vector shows the plain colour.
//
//     VLLayerGradient::create(vlc4(255, 0, 0, 255), vlc4(0, 0, 255, 255), vlp(0, -1));  // red top, blue bottom
class VLLayerGradient : public VLLayerColor {
public:
    // Opaque black to opaque black.
    static VLLayerGradient* create();
    // Downwards, vector (0, -1).
    static VLLayerGradient* create(const vlColor4B& start, const vlColor4B& end);
    static VLLayerGradient* create(const vlColor4B& start, const vlColor4B& end, const VLPoint& vector);

    bool init() override;
    virtual bool initWithColor(const vlColor4B& start, const vlColor4B& end);
    virtual bool initWithColor(const vlColor4B& start, const vlColor4B& end, const VLPoint& vector);
    using VLLayerColor::initWithColor;

    void updateColor() override;

    virtual const vlColor3B& getStartColor();
    virtual void setStartColor(const vlColor3B& color);
    virtual const vlColor3B& getEndColor() const;
    virtual void setEndColor(const vlColor3B& color);
    virtual uint8_t getStartOpacity() const;
    virtual void setStartOpacity(uint8_t opacity);
    virtual uint8_t getEndOpacity() const;
    virtual void setEndOpacity(uint8_t opacity);
    virtual const VLPoint& getVector() const;
    virtual void setVector(const VLPoint& vector);
    virtual void setCompressedInterpolation(bool compressed);
    virtual bool isCompressedInterpolation() const;

private:
    vlColor3B endColor = vlBLACK;
    uint8_t startOpacity = 255;
    uint8_t endOpacity = 255;
    VLPoint alongVector = VLPoint(0, -1);
    bool compressedInterpolation = true;
};

}  // namespace vela
