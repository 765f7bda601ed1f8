#pragma once

#include "base_nodes/VLNodeRGBA.h"
#include "base_nodes/VLTextureProtocol.h"
#include "platform/VLGL.h"

// A node that draws quads from its own texture atlas over a texture cut
// into a grid of equal cells (characters, tiles), tinted by the node's
// colour and opacity through the program's "u_color" uniform. Subclasses
// (character-map labels, the tile map atlas) fill the quads in
// updateAtlasValues.
//
//     VLAtlasNode* node = VLAtlasNode::create("digits.png", 16, 24, 10);
//     node->getTextureAtlas()->updateQuad(&quad, 0);

namespace vela {

class VLTextureAtlas;

class VLAtlasNode : public VLNodeRGBA, public VLTextureProtocol {
public:
    // Autoreleased; null when the file gives no texture.
    static VLAtlasNode* create(const char* tileFile, unsigned int tileWidth, unsigned int tileHeight,
                               unsigned int itemsToRender);

    VLAtlasNode();
    ~VLAtlasNode() override;

    bool initWithTileFile(const char* tileFile, unsigned int tileWidth, unsigned int tileHeight,
                          unsigned int itemsToRender);
    // False for a null texture, an empty cell or an atlas that cannot hold
    // itemsToRender quads.
    bool initWithTexture(VLTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                         unsigned int itemsToRender);

    void draw() override;
    // Also finds the new program's "u_color", the tint draw sets.
    void setShaderProgram(VLGLProgram* program) override;

    const vlColor3B& getColor() override;
    void setColor(const vlColor3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override;

    virtual VLTextureAtlas* getTextureAtlas() { return textureAtlas; }
    virtual void setTextureAtlas(VLTextureAtlas* atlas);
    vlBlendFunc getBlendFunc() override { return blendFunc; }
    void setBlendFunc(vlBlendFunc value) override { blendFunc = value; }
    virtual unsigned int getQuadsToDraw() { return quadsToDraw; }
    virtual void setQuadsToDraw(unsigned int count) { quadsToDraw = count; }
    // Subclasses fill the quads; this one has none.
    virtual void updateAtlasValues() {}
    VLTexture2D* getTexture() override;
    void setTexture(VLTexture2D* texture) override;

    void setIgnoreContentScaleFactor(bool ignore) { ignoreContentScaleFactor = ignore; }
    unsigned int getItemsPerRow() const { return itemsPerRow; }
    unsigned int getItemsPerColumn() const { return itemsPerColumn; }

protected:
    // Cells across and down the texture, in points (pixels when the content
    // scale factor is ignored).
    void calculateMaxItems();

    unsigned int itemsPerRow = 0;
    unsigned int itemsPerColumn = 0;
    unsigned int itemWidth = 0;
    unsigned int itemHeight = 0;
    vlColor3B colorUnmodified = vlWHITE;
    VLTextureAtlas* textureAtlas = nullptr;
    bool opacityModifyRGB = false;
    vlBlendFunc blendFunc = {0, 0};
    unsigned int quadsToDraw = 0;
    GLint uniformColor = -1;
    bool ignoreContentScaleFactor = false;

private:
    // Straight alpha blends by its alpha; premultiplied colours by one.
    void updateBlendFunc();
};

}  // namespace vela
