#pragma once

#include "label_nodes/VLLabelProtocol.h"
#include "sprite_nodes/VLSprite.h"
#include "textures/VLFontDefinition.h"

#include <string>

namespace vela {

// A sprite whose texture is its text, rendered by the platform's fonts.
//
// Every change of text or style renders the whole string again into a new
// texture, at once; setting the value a label already has costs nothing.
// Style setters on a label without text only store the value. The label's
// content size is the rendered text's size in points.
//
//     VLLabelTTF* title = VLLabelTTF::create("Hello", "DejaVu Sans", 24);
//     title->setFontFillColor(vlYELLOW, true);
//     layer->addChild(title);
class VLLabelTTF : public VLSprite, public VLLabelProtocol {
public:
    // Larger than any texture a label can render into.
    static constexpr float kMaxFontSize = 4096;

    VLLabelTTF();
    ~VLLabelTTF() override;

    // Autoreleased, null when the sprite cannot initialise.
    // create(): empty text, "Helvetica" 12, left, top.
    static VLLabelTTF* create();
    // One line, centred horizontally.
    static VLLabelTTF* create(const char* string, const char* fontName, float fontSize);
    static VLLabelTTF* create(const char* string, const char* fontName, float fontSize, const VLSize& dimensions,
                              VLTextAlignment hAlignment);
    static VLLabelTTF* create(const char* string, const char* fontName, float fontSize, const VLSize& dimensions,
                              VLTextAlignment hAlignment, VLVerticalTextAlignment vAlignment);
    static VLLabelTTF* createWithFontDefinition(const char* string, _vlFontDefinition& textDefinition);

    bool init() override;
    // One line aligned left.
    bool initWithString(const char* string, const char* fontName, float fontSize);
    bool initWithString(const char* string, const char* fontName, float fontSize, const VLSize& dimensions,
                        VLTextAlignment hAlignment);
    bool initWithString(const char* string, const char* fontName, float fontSize, const VLSize& dimensions,
                        VLTextAlignment hAlignment, VLVerticalTextAlignment vAlignment);
    bool initWithStringAndTextDefinition(const char* string, _vlFontDefinition& textDefinition);

    // VLLabelProtocol.
    void setString(const char* label) override;
    const char* getString() override { return string.c_str(); }

    VLTextAlignment getHorizontalAlignment() const { return hAlignment; }
    void setHorizontalAlignment(VLTextAlignment alignment);
    VLVerticalTextAlignment getVerticalAlignment() const { return vAlignment; }
    void setVerticalAlignment(VLVerticalTextAlignment alignment);
    // The wrapping box in points; (0, 0) is one line as wide as the text.
    VLSize getDimensions() const { return dimensions; }
    void setDimensions(const VLSize& value);
    // The font size in points, held within 0..kMaxFontSize: a NaN or a
    // negative size is 0, a larger one kMaxFontSize.
    float getFontSize() const { return fontSize; }
    void setFontSize(float size);
    const char* getFontName() const { return fontName.c_str(); }
    void setFontName(const char* name);

    // These render again only when something changed and updateTexture is
    // true, even for an empty text. Offsets and sizes are in points.
    void enableShadow(const VLSize& shadowOffset, float shadowOpacity, float shadowBlur, bool updateTexture = true);
    void enableStroke(const vlColor3B& strokeColor, float strokeSize, bool updateTexture = true);
    void setFontFillColor(const vlColor3B& tintColor, bool updateTexture = true);

protected:
    // Renders the text into a new texture and shows all of it.
    void updateTexture();
    // The label's style; sizes in pixels when adjustForResolution.
    _vlFontDefinition _prepareTextDefinition(bool adjustForResolution) const;
    void _updateWithTextDefinition(const _vlFontDefinition& definition, bool mustUpdateTexture);

private:
    // Stores the value and renders again when it changed and there is text.
    template <typename Value>
    void setStyle(Value* field, const Value& value, bool changed);

    VLSize dimensions;
    VLTextAlignment hAlignment = kVLTextAlignmentCenter;
    VLVerticalTextAlignment vAlignment = kVLVerticalTextAlignmentTop;
    std::string fontName;
    float fontSize = 0;
    std::string string;

    bool shadowEnabled = false;
    VLSize shadowOffset;
    float shadowOpacity = 0;
    float shadowBlur = 0;

    bool strokeEnabled = false;
    vlColor3B strokeColor = vlBLACK;
    float strokeSize = 0;

    vlColor3B textFillColor = vlWHITE;
};

}  // namespace vela
