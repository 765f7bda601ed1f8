/*
 * Draws a run of textured quads from an atlas with one uniform colour. initWithTexture sets up the
 * atlas, blending, grid size and shader, after which draw binds that state and issues the first
 * quadsToDraw quads. Colour and opacity are linked: while opacityModifyRGB is set, the colour
 * passed on to VLNodeRGBA is scaled by the opacity, and colorUnmodified keeps the value the caller
 * gave. The atlas must exist before the texture methods run, as they use it unchecked.
 */
#include "base_nodes/VLAtlasNode.h"

#include "platform/VLCommon.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureAtlas.h"
#include "textures/VLTextureCache.h"

namespace vela {

VLAtlasNode* VLAtlasNode::create(const char* tileFile, unsigned int tileWidth, unsigned int tileHeight,
                                 unsigned int itemsToRender)
{
    VLAtlasNode* node = new VLAtlasNode();
    return vlAutoreleasedIfInit(node, node->initWithTileFile(tileFile, tileWidth, tileHeight, itemsToRender));
}

VLAtlasNode::VLAtlasNode() = default;

VLAtlasNode::~VLAtlasNode()
{
    vlReleaseNull(textureAtlas);
}

bool VLAtlasNode::initWithTileFile(const char* tileFile, unsigned int tileWidth, unsigned int tileHeight,
                                   unsigned int itemsToRender)
{
    // A null name skips the cache and ends in the null-texture refusal of initWithTexture.
    VLTexture2D* texture = tileFile ? VLTextureCache::sharedTextureCache()->addImage(tileFile) : nullptr;
    return initWithTexture(texture, tileWidth, tileHeight, itemsToRender);
}

bool VLAtlasNode::initWithTexture(VLTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                                  unsigned int itemsToRender)
{
    VL_RETURN_FALSE_IF(texture == nullptr, "no texture");
    VL_RETURN_FALSE_IF(tileWidth == 0 || tileHeight == 0, "empty cell %u x %u", tileWidth, tileHeight);
    VLNodeRGBA::init();
    itemWidth = tileWidth;
    itemHeight = tileHeight;
    colorUnmodified = vlWHITE;
    opacityModifyRGB = true;
    blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};

    VLTextureAtlas* atlas = new VLTextureAtlas();
    if (!atlas->initWithTexture(texture, itemsToRender)) {
        atlas->release();
        return false;
    }
    // setTextureAtlas retains the atlas, so the reference from new is given up right after and the
    // node's own one remains.
    setTextureAtlas(atlas);
    atlas->release();

    updateBlendFunc();
    opacityModifyRGB = texture->hasPremultipliedAlpha();
    calculateMaxItems();
    quadsToDraw = itemsToRender;
    setShaderProgram(VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTexture_uColor));
    return true;
}

void VLAtlasNode::setShaderProgram(VLGLProgram* program)
{
    VLNodeRGBA::setShaderProgram(program);
    // A location belongs to its program: another program (a grey one) has
    // "u_color" elsewhere or not at all (-1, which draw skips).
    uniformColor = program ? glGetUniformLocation(program->getProgram(), "u_color") : -1;
}

void VLAtlasNode::calculateMaxItems()
{
    VLTexture2D* texture = textureAtlas->getTexture();
    const VLSize size = ignoreContentScaleFactor ? texture->getContentSizeInPixels() : texture->getContentSize();
    // Truncates to whole cells: a texture 250 wide with cells 16 wide gives 15 per row. The cell
    // size is a divisor here, hence the zero check in initWithTexture.
    itemsPerColumn = static_cast<unsigned int>(size.height / itemHeight);
    itemsPerRow = static_cast<unsigned int>(size.width / itemWidth);
}

void VLAtlasNode::draw()
{
    vlGLEnable(static_cast<vlGLServerState>(glServerState));
    shaderProgram->use();
    shaderProgram->setUniformsForBuiltins();
    vlGLBlendFunc(blendFunc.src, blendFunc.dst);
    const GLfloat colour[4] = {displayedColor.r / 255.0f, displayedColor.g / 255.0f, displayedColor.b / 255.0f,
                               displayedOpacity / 255.0f};
    shaderProgram->setUniformLocationWith4fv(uniformColor, colour, 1);
    textureAtlas->drawNumberOfQuads(quadsToDraw, 0);
}

const vlColor3B& VLAtlasNode::getColor()
{
    return opacityModifyRGB ? colorUnmodified : VLNodeRGBA::getColor();
}

void VLAtlasNode::setColor(const vlColor3B& color)
{
    colorUnmodified = color;
    vlColor3B shown = color;
    // Premultiplied colours carry the opacity in their channels, so the tint must too: 200 at
    // opacity 128 becomes 200 * 128 / 255 = 100.
    if (opacityModifyRGB) {
        shown.r = static_cast<uint8_t>(shown.r * displayedOpacity / 255);
        shown.g = static_cast<uint8_t>(shown.g * displayedOpacity / 255);
        shown.b = static_cast<uint8_t>(shown.b * displayedOpacity / 255);
    }
    VLNodeRGBA::setColor(shown);
}

void VLAtlasNode::setOpacity(uint8_t opacity)
{
    VLNodeRGBA::setOpacity(opacity);
    if (opacityModifyRGB) {
        // Rescales from the caller's colour, not from the already scaled one, so repeated fades do
        // not darken it. It follows the base call because setColor reads displayedOpacity.
        setColor(colorUnmodified);
    }
}

void VLAtlasNode::setOpacityModifyRGB(bool value)
{
    // Read before the flag changes, because getColor picks its source by that flag.
    const vlColor3B oldColor = getColor();
    opacityModifyRGB = value;
    setColor(oldColor);
}

bool VLAtlasNode::isOpacityModifyRGB()
{
    return opacityModifyRGB;
}

void VLAtlasNode::setTextureAtlas(VLTextureAtlas* atlas)
{
    vlSetRetained(textureAtlas, atlas);
}

VLTexture2D* VLAtlasNode::getTexture()
{
    return textureAtlas->getTexture();
}

void VLAtlasNode::setTexture(VLTexture2D* texture)
{
    textureAtlas->setTexture(texture);
    updateBlendFunc();
    opacityModifyRGB = texture->hasPremultipliedAlpha();
}

void VLAtlasNode::updateBlendFunc()
{
    if (!textureAtlas->getTexture()->hasPremultipliedAlpha()) {
        blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
}

}  // namespace vela
