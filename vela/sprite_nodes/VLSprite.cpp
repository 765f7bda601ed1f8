/*
 * Builds and keeps one textured, tinted quad per sprite, and either draws it or copies it into a
 * batch node's atlas. The create functions end in the three-argument initWithTexture, which resets
 * the state, picks a texture and fills the quad through setTextureRect. Later changes of frame,
 * flip or rectangle pass through setTextureRect again, while colour changes pass through
 * updateColor. Without a batch node the vertices stay in the sprite's own space and draw submits
 * them; with one, setters raise the dirty flag and updateTransform writes vertices in batch space,
 * parent before child.
 */
#include "sprite_nodes/VLSprite.h"

#include "cocoa/VLArray.h"
#include "platform/VLCommon.h"
#include "platform/VLGL.h"
#include "platform/VLImage.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "sprite_nodes/VLAnimation.h"
#include "sprite_nodes/VLAnimationCache.h"
#include "sprite_nodes/VLSpriteBatchNode.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLContentScale.h"
#include "textures/VLDrawClip.h"
#include "textures/VLQuadBatch.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureAtlas.h"
#include "textures/VLTextureCache.h"

#include <cstddef>
#include <iterator>
#include <utility>

namespace vela {

const char* const kVLWhiteTextureKey = "vl_2x2_white_image";
const unsigned char vl_2x2_white_image[16] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                              0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

namespace {

// Premultiplied texels already carry their alpha in the colour, so the source factor is one; the
// straight form below multiplies by alpha while blending.
constexpr vlBlendFunc kPremultipliedBlend = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
constexpr vlBlendFunc kStraightAlphaBlend = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

void setQuadPositions(vlV3F_C4B_T2F_Quad* quad, float x1, float y1, float x2, float y2, float z)
{
    quad->bl.vertices = vertex3(x1, y1, z);
    quad->br.vertices = vertex3(x2, y1, z);
    quad->tl.vertices = vertex3(x1, y2, z);
    quad->tr.vertices = vertex3(x2, y2, z);
}

// Applies the 2D affine matrix to x and y and passes z through. With a = d = 1, b = c = 0 and a
// translation of (10, 5), the point (2, 3) becomes (12, 8).
vlVertex3F applyTransform(const VLAffineTransform& t, float x, float y, float z)
{
    return vertex3(t.a * x + t.c * y + t.tx, t.b * x + t.d * y + t.ty, z);
}

}  // namespace

// ---- creation ----

VLSprite::VLSprite() = default;

VLSprite::~VLSprite()
{
    // The texture is the one object the sprite retains itself; the batch node and the atlas are
    // borrowed pointers and are not released here.
    vlReleaseNull(texture);
}

VLSprite* VLSprite::create()
{
    auto* sprite = new VLSprite();
    return vlAutoreleasedIfInit(sprite, sprite->init());
}

VLSprite* VLSprite::create(const char* file)
{
    auto* sprite = new VLSprite();
    return vlAutoreleasedIfInit(sprite, sprite->initWithFile(file));
}

VLSprite* VLSprite::create(const char* file, const VLRect& rect)
{
    auto* sprite = new VLSprite();
    return vlAutoreleasedIfInit(sprite, sprite->initWithFile(file, rect));
}

VLSprite* VLSprite::createWithTexture(VLTexture2D* value)
{
    auto* sprite = new VLSprite();
    return vlAutoreleasedIfInit(sprite, sprite->initWithTexture(value));
}

VLSprite* VLSprite::createWithTexture(VLTexture2D* value, const VLRect& rect)
{
    // Refused here because the three-argument initialiser would take a null texture and show the
    // white one instead.
    VL_RETURN_NULL_IF(!value, "no texture");
    auto* sprite = new VLSprite();
    return vlAutoreleasedIfInit(sprite, sprite->initWithTexture(value, rect));
}

VLSprite* VLSprite::createWithSpriteFrame(VLSpriteFrame* frame)
{
    VL_RETURN_NULL_IF(!frame, "no sprite frame");
    auto* sprite = new VLSprite();
    return vlAutoreleasedIfInit(sprite, sprite->initWithSpriteFrame(frame));
}

VLSprite* VLSprite::createWithSpriteFrameName(const char* name)
{
    return createWithSpriteFrame(VLSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
}

bool VLSprite::init()
{
    return initWithTexture(nullptr, VLRectZero, false);
}

bool VLSprite::initWithTexture(VLTexture2D* value, const VLRect& rect, bool rotated)
{
    if (!VLNodeRGBA::init()) {
        return false;
    }
    // Must be cleared before setTexture below, which returns at once while a batch node is set.
    batchNode = nullptr;
    recursiveDirty = false;
    setDirty(false);
    opacityModifyRGB = true;
    blendFunc = kPremultipliedBlend;
    flipX = flipY = false;
    setAnchorPoint(VLPoint(0.5f, 0.5f));
    offsetPosition = VLPointZero;
    hasChildren = false;
    quad = {};
    const vlColor4B white = {255, 255, 255, 255};
    quad.tl.colors = quad.bl.colors = quad.tr.colors = quad.br.colors = white;
    setShaderProgram(VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColor));
    // Needs to precede setTextureRect: texture coordinates are fractions of the texture's pixel
    // size, and setTextureCoords leaves the quad alone when there is no texture. It can also
    // change the blend function and the quad's colours set above.
    setTexture(value);
    VL_RETURN_FALSE_IF(!texture, "no texture, not even the white one");
    setTextureRect(rect, rotated, rect.size);
    // Drops the atlas slot and the dirty flag, and rebuilds the local vertices.
    setBatchNode(nullptr);
    return true;
}

bool VLSprite::initWithTexture(VLTexture2D* value, const VLRect& rect)
{
    return initWithTexture(value, rect, false);
}

bool VLSprite::initWithTexture(VLTexture2D* value)
{
    VL_RETURN_FALSE_IF(!value, "no texture");
    const VLSize size = value->getContentSize();
    return initWithTexture(value, VLRect(0, 0, size.width, size.height));
}

bool VLSprite::initWithSpriteFrame(VLSpriteFrame* frame)
{
    VL_RETURN_FALSE_IF(!frame, "no sprite frame");
    VLTexture2D* frameTexture = frame->getTexture();
    VL_RETURN_FALSE_IF(!frameTexture, "the sprite frame has no texture");
    // The first pass sets the sprite up with the plain rectangle; setDisplayFrame then lays the
    // frame's offset, rotation and untrimmed size over it.
    const bool result = initWithTexture(frameTexture, frame->getRect());
    setDisplayFrame(frame);
    return result;
}

bool VLSprite::initWithSpriteFrameName(const char* name)
{
    return initWithSpriteFrame(VLSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
}

bool VLSprite::initWithFile(const char* file)
{
    VL_RETURN_FALSE_IF(!file, "no file name");
    VLTexture2D* loaded = VLTextureCache::sharedTextureCache()->addImage(file);
    VL_RETURN_FALSE_IF(!loaded, "cannot load the image %s", file);
    // The content size is in points, the unit setTextureRect expects, so the rectangle covers the
    // whole image.
    const VLSize size = loaded->getContentSize();
    return initWithTexture(loaded, VLRect(0, 0, size.width, size.height));
}

bool VLSprite::initWithFile(const char* file, const VLRect& rect)
{
    VL_RETURN_FALSE_IF(!file, "no file name");
    VLTexture2D* loaded = VLTextureCache::sharedTextureCache()->addImage(file);
    VL_RETURN_FALSE_IF(!loaded, "cannot load the image %s", file);
    return initWithTexture(loaded, rect);
}

// ---- texture ----

VLTexture2D* VLSprite::whiteTexture()
{
    VLTextureCache* cache = VLTextureCache::sharedTextureCache();
    // Every sprite made without a picture asks for it: looked up by its key alone.
    if (VLTexture2D* white = cache->textureForMadeKey(kVLWhiteTextureKey)) {
        return white;
    }
    auto* image = new VLImage();
    // A writable copy of the constant pixels: 2 x 2 pixels of four 8-bit channels make the 16
    // bytes.
    unsigned char pixels[sizeof vl_2x2_white_image];
    std::copy(std::begin(vl_2x2_white_image), std::end(vl_2x2_white_image), pixels);
    const bool decoded = image->initWithImageData(pixels, sizeof pixels, VLImage::kFmtRawData, 2, 2, 8);
    VLTexture2D* white = decoded ? cache->addUIImage(image, kVLWhiteTextureKey) : nullptr;
    // Gives up the reference from new whether or not the texture was made; a failed decode yields
    // null, which initWithTexture reports.
    image->release();
    return white;
}

void VLSprite::setTexture(VLTexture2D* value)
{
    if (batchNode) {
        // A batched sprite draws with its batch node's texture.
        return;
    }
    if (!value) {
        value = whiteTexture();
    }
    // Setting the texture already shown is a no-op, so a blend function chosen through
    // setBlendFunc survives it. A different texture picks the blend function afresh.
    if (value != texture) {
        vlSetRetained(texture, value);
        updateBlendFunc();
    }
}

// Keeps the blend function and the vertex colours in step: with premultiplied texels the tint has
// to be scaled by opacity too, or a fading sprite would grow too bright. A null texture counts as
// not premultiplied.
void VLSprite::updateBlendFunc()
{
    const bool premultiplied = texture && texture->hasPremultipliedAlpha();
    blendFunc = premultiplied ? kPremultipliedBlend : kStraightAlphaBlend;
    setOpacityModifyRGB(premultiplied);
}

// ---- geometry ----

void VLSprite::setTextureRect(const VLRect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void VLSprite::setTextureRect(const VLRect& rect, bool rotated, const VLSize& untrimmedSize)
{
    // Rotation, content size and rectangle are stored first because the coordinates and the offset
    // below are computed from them.
    textureRectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    // The frame offset runs from the centre of the untrimmed frame to the centre of the trimmed
    // one, so a flip mirrors it by changing its sign.
    VLPoint relative = frameOffset;
    if (flipX) {
        relative.x = -relative.x;
    }
    if (flipY) {
        relative.y = -relative.y;
    }
    // Turns the centre-based offset into the trimmed rectangle's lower-left corner. With an
    // untrimmed size of 100 x 80, a rectangle of 60 x 40 and an offset of (5, -10), the corner is
    // (5 + 20, -10 + 20) = (25, 10); with flipX it is (15, 10).
    offsetPosition = VLPoint(relative.x + (contentSize.width - textureRect.size.width) / 2,
                             relative.y + (contentSize.height - textureRect.size.height) / 2);
    // Batched vertices also depend on the parents' transforms, so they wait for updateTransform;
    // standalone ones need just the offset and size and are rebuilt now.
    if (batchNode) {
        setDirty(true);
    } else {
        setLocalVertexPositions();
    }
}

void VLSprite::setVertexRect(const VLRect& rect)
{
    textureRect = rect;
}

// The node's own transform is left out, since the shader's matrix applies it when a standalone
// sprite draws.
void VLSprite::setLocalVertexPositions()
{
    const float x1 = offsetPosition.x;
    const float y1 = offsetPosition.y;
    setQuadPositions(&quad, x1, y1, x1 + textureRect.size.width, y1 + textureRect.size.height, 0);
}

void VLSprite::setTextureCoords(VLRect rect)
{
    // The parameter is taken by value so that it can be converted to pixels in place, matching the
    // pixel sizes that divide it.
    rect = vlRectPointsToPixels(rect);
    // A batched sprite samples the atlas's texture, which can differ from its own, so the
    // fractions must be of that one.
    VLTexture2D* tex = batchNode ? textureAtlas->getTexture() : texture;
    if (!tex) {
        return;
    }
    const float W = static_cast<float>(tex->getPixelsWide());
    const float H = static_cast<float>(tex->getPixelsHigh());
    const float x = rect.origin.x;
    const float y = rect.origin.y;
    // For the pixel rectangle at (10, 20), 30 wide and 40 high, on a 100 x 200 texture, left is
    // 0.1, right (10 + 40) / 100 = 0.5, top 0.1 and bottom (20 + 30) / 200 = 0.25.
    if (textureRectRotated) {
        // Stored turned clockwise: the rectangle's width runs down the texture.
        float left = x / W;
        float right = (x + rect.size.height) / W;
        float top = y / H;
        float bottom = (y + rect.size.width) / H;
        // The sprite's horizontal axis lies along the texture's vertical one here, so flipX swaps
        // top and bottom, and flipY swaps left and right.
        if (flipX) {
            std::swap(top, bottom);
        }
        if (flipY) {
            std::swap(left, right);
        }
        quad.bl.texCoords = tex2(left, top);
        quad.br.texCoords = tex2(left, bottom);
        quad.tl.texCoords = tex2(right, top);
        quad.tr.texCoords = tex2(right, bottom);
    } else {
        // The same rectangle unrotated gives left 0.1, right 0.4, top 0.1 and bottom 0.3. The
        // texture's vertical coordinate grows downwards, so the quad's bottom corners take the
        // larger value.
        float left = x / W;
        float right = (x + rect.size.width) / W;
        float top = y / H;
        float bottom = (y + rect.size.height) / H;
        if (flipX) {
            std::swap(left, right);
        }
        if (flipY) {
            std::swap(top, bottom);
        }
        quad.bl.texCoords = tex2(left, bottom);
        quad.br.texCoords = tex2(right, bottom);
        quad.tl.texCoords = tex2(left, top);
        quad.tr.texCoords = tex2(right, top);
    }
}

void VLSprite::setFlipX(bool flip)
{
    if (flip != flipX) {
        flipX = flip;
        // A full pass is needed, not just new coordinates: the offset of a trimmed frame changes
        // sides as well. The stored rectangle, rotation and size are fed back unchanged.
        setTextureRect(textureRect, textureRectRotated, contentSize);
    }
}

void VLSprite::setFlipY(bool flip)
{
    if (flip != flipY) {
        flipY = flip;
        setTextureRect(textureRect, textureRectRotated, contentSize);
    }
}

// ---- frames ----

void VLSprite::setDisplayFrame(VLSpriteFrame* frame)
{
    VL_RETURN_IF(!frame, , "no sprite frame");
    // Has to be stored before setTextureRect, which computes the offset position from it.
    frameOffset = frame->getOffset();
    VLTexture2D* frameTexture = frame->getTexture();
    // For a batched sprite this call changes nothing, so the frame's rectangle is then applied to
    // the batch node's texture.
    if (frameTexture != texture) {
        setTexture(frameTexture);
    }
    textureRectRotated = frame->isRotated();
    setTextureRect(frame->getRect(), textureRectRotated, frame->getOriginalSize());
}

bool VLSprite::isFrameDisplayed(VLSpriteFrame* frame)
{
    // Compares the rectangle, the GL texture name and the offset; rotation and untrimmed size are
    // not looked at. Two texture objects with one GL name count as equal, and a missing texture
    // counts as name 0.
    if (!frame) {
        return false;
    }
    VLTexture2D* frameTexture = frame->getTexture();
    const GLuint frameName = frameTexture ? frameTexture->getName() : 0;
    const GLuint ownName = texture ? texture->getName() : 0;
    return frame->getRect().equals(textureRect) && frameName == ownName && frame->getOffset().equals(frameOffset);
}

VLSpriteFrame* VLSprite::displayFrame()
{
    // The stored geometry is in points, so it is converted back to pixels. The content size stands
    // for the untrimmed size, as setTextureRect stored it.
    return VLSpriteFrame::createWithTexture(texture, vlRectPointsToPixels(textureRect), textureRectRotated,
                                            vlPointPointsToPixels(frameOffset), vlSizePointsToPixels(contentSize));
}

void VLSprite::setDisplayFrameWithAnimationName(const char* animationName, int frameIndex)
{
    VLAnimation* animation = VLAnimationCache::sharedAnimationCache()->animationByName(animationName);
    VL_RETURN_IF(!animation, , "no animation named %s", animationName ? animationName : "(null)");
    VLArray* frames = animation->getFrames();
    VL_RETURN_IF(frameIndex < 0 || !frames || static_cast<unsigned int>(frameIndex) >= frames->count(), ,
                 "animation %s has no frame %d", animationName, frameIndex);
    // The list holds VLAnimationFrame objects that wrap the sprite frames; a wrapper with a null
    // frame is turned away by setDisplayFrame.
    setDisplayFrame(static_cast<VLAnimationFrame*>(frames->objectAtIndex(frameIndex))->getSpriteFrame());
}

// ---- batch mode ----

void VLSprite::setBatchNode(VLSpriteBatchNode* node)
{
    // Neither the node nor its atlas is retained, so the node has to call this with null before it
    // goes away. The call does not touch the atlas's slots; taking the quad out is the caller's
    // job.
    batchNode = node;
    if (node) {
        batchTransform = VLAffineTransformIdentity;
        textureAtlas = node->getTextureAtlas();
        return;
    }
    // The quad may still hold vertices in batch space, so leaving the batch also rebuilds them in
    // local space.
    textureAtlas = nullptr;
    atlasIndex = kVLSpriteIndexNotInitialized;
    recursiveDirty = false;
    setDirty(false);
    setLocalVertexPositions();
}

void VLSprite::onTransformChanged()
{
    // The recursiveDirty flag limits the walk to one per update: a sprite moved three times before
    // the next visit marks its subtree once. updateTransform lowers the flag again.
    if (batchNode && !recursiveDirty) {
        recursiveDirty = true;
        setDirty(true);
        if (hasChildren) {
            setDirtyRecursively(true);
        }
    }
}

void VLSprite::setDirtyRecursively(bool value)
{
    recursiveDirty = value;
    setDirty(value);
    // Children are marked even when value is false, because their quads are built from this
    // sprite's batch transform.
    if (hasChildren) {
        for (VLObject* child : *children) {
            if (auto* sprite = dynamic_cast<VLSprite*>(child)) {
                sprite->setDirtyRecursively(true);
            }
        }
    }
}

void VLSprite::setReorderChildDirtyRecursively()
{
    // A raised flag ends the call without walking the ancestors again.
    if (reorderChildDirty) {
        return;
    }
    reorderChildDirty = true;
    // Every sprite up to the batch node, so that its sort reaches this one.
    for (VLNode* node = parent; node && node != batchNode; node = node->getParent()) {
        if (auto* sprite = dynamic_cast<VLSprite*>(node)) {
            sprite->reorderChildDirty = true;
        }
    }
}

void VLSprite::updateTransform()
{
    if (isDirty()) {
        // A direct child of the batch node has no parent sprite; its node-to-parent transform
        // already leads into batch space.
        VLSprite* parentSprite = parent != batchNode ? dynamic_cast<VLSprite*>(parent) : nullptr;
        // A hidden parent hides its children here, since they are separate quads in the same draw
        // call and would otherwise still show.
        if (!visible || (parentSprite && parentSprite->hiddenInBatch)) {
            // A degenerate quad keeps the slot and draws nothing.
            setQuadPositions(&quad, 0, 0, 0, 0, 0);
            hiddenInBatch = true;
        } else {
            hiddenInBatch = false;
            // The child's transform comes first, then the parent's. With a parent moved by (10, 0)
            // and a child by (5, 0), the child's point (1, 0) lands on (16, 0). The parent's
            // batchTransform must be current, hence the order parent before child.
            batchTransform = parentSprite
                                 ? VLAffineTransformConcat(nodeToParentTransform(), parentSprite->batchTransform)
                                 : nodeToParentTransform();
            const float x1 = offsetPosition.x;
            const float y1 = offsetPosition.y;
            const float x2 = x1 + textureRect.size.width;
            const float y2 = y1 + textureRect.size.height;
            quad.bl.vertices = applyTransform(batchTransform, x1, y1, vertexZ);
            quad.br.vertices = applyTransform(batchTransform, x2, y1, vertexZ);
            quad.tl.vertices = applyTransform(batchTransform, x1, y2, vertexZ);
            quad.tr.vertices = applyTransform(batchTransform, x2, y2, vertexZ);
        }
        if (textureAtlas) {
            textureAtlas->updateQuad(&quad, atlasIndex);
        }
        recursiveDirty = false;
        setDirty(false);
    }
    // Runs even when this sprite was clean, as a child may have moved on its own.
    if (hasChildren) {
        VLNode::updateTransform();
    }
}

// ---- children ----

void VLSprite::addChild(VLNode* child, int z, int childTag)
{
    VL_RETURN_IF(!child, , "refusing a null child");
    VL_RETURN_IF(child->getParent(), , "the child already has a parent");
    if (batchNode) {
        auto* sprite = dynamic_cast<VLSprite*>(child);
        VL_RETURN_IF(!sprite, , "a batched sprite takes sprites only");
        // Takes the slots before the child enters the tree, so a child the atlas cannot hold is
        // not added at all.
        if (!batchNode->appendChild(sprite)) {
            return;
        }
        // The new quads sit at the end of the atlas until the next sort; flagging the path lets
        // that sort reach them.
        if (!reorderChildDirty) {
            setReorderChildDirtyRecursively();
        }
    }
    VLNodeRGBA::addChild(child, z, childTag);
    hasChildren = true;
}

void VLSprite::removeChild(VLNode* child, bool cleanup)
{
    // The slot goes first, while the child list still holds the child; the base call may drop the
    // last reference. Membership in the list also justifies the static cast.
    if (batchNode && children && children->containsObject(child)) {
        batchNode->removeSpriteFromAtlas(static_cast<VLSprite*>(child));
    }
    VLNodeRGBA::removeChild(child, cleanup);
}

void VLSprite::removeAllChildrenWithCleanup(bool cleanup)
{
    if (batchNode && children) {
        // removeSpriteFromAtlas takes out grandchildren too, so direct children are enough here.
        for (VLObject* child : *children) {
            if (auto* sprite = dynamic_cast<VLSprite*>(child)) {
                batchNode->removeSpriteFromAtlas(sprite);
            }
        }
    }
    VLNodeRGBA::removeAllChildrenWithCleanup(cleanup);
    hasChildren = false;
}

void VLSprite::reorderChild(VLNode* child, int z)
{
    // An unchanged z keeps the child's place among its equals and costs no sort.
    if (!child || z == child->getZOrder()) {
        return;
    }
    // Moving a child changes slots across the atlas, so the batch node is told to sort as well as
    // the sprites above this one.
    if (batchNode && !reorderChildDirty) {
        setReorderChildDirtyRecursively();
        batchNode->reorderBatch(true);
    }
    VLNodeRGBA::reorderChild(child, z);
}

void VLSprite::sortAllChildren()
{
    if (!reorderChildDirty) {
        return;
    }
    VLNodeRGBA::sortAllChildren();
    // Children whose own flag is down return at once, so the recursion follows just the branches
    // marked by setReorderChildDirtyRecursively.
    if (batchNode && children) {
        for (VLObject* child : *children) {
            static_cast<VLNode*>(child)->sortAllChildren();
        }
    }
}

// ---- drawing ----

void VLSprite::draw()
{
    if (VLDrawClip::hides(quad)) {
        return;
    }
    // A refused quad falls through and is drawn alone below.
    if (drawsInQuadBatch && VLQuadBatch::shared()->add(texture, shaderProgram, blendFunc, &quad, 1)) {
        return;
    }
    // Quads waiting in the shared batch were submitted earlier, so they must be drawn before this
    // one to keep the painting order.
    vlGLFlushQuadBatch();
    vlGLEnable(static_cast<vlGLServerState>(glServerState));
    shaderProgram->use();
    shaderProgram->setUniformsForBuiltins();
    vlGLBlendFunc(blendFunc.src, blendFunc.dst);
    vlGLBindTexture2D(texture->getName());
    vlGLEnableVertexAttribs(kVLVertexAttribFlag_PosColorTex);

    constexpr GLsizei stride = sizeof(vlV3F_C4B_T2F);
    // The attribute pointers are addresses inside this object, which GL reads as such just while
    // no array buffer is bound. Position, colour and texture coordinate are interleaved, hence the
    // common stride.
    const auto* base = reinterpret_cast<const char*>(&quad.tl);
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                                      base + offsetof(vlV3F_C4B_T2F, vertices)));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                                      base + offsetof(vlV3F_C4B_T2F, texCoords)));
    // Normalised, so byte values 0 to 255 reach the shader as 0.0 to 1.0.
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                      base + offsetof(vlV3F_C4B_T2F, colors)));
    // Top-left, bottom-left, top-right, bottom-right form the strip.
    VL_CHECK_GL(glDrawArrays(GL_TRIANGLE_STRIP, 0, 4));
    ++g_uNumberOfDraws;
}

// ---- colour ----

void VLSprite::setColor(const vlColor3B& color)
{
    // The base class has to settle the displayed colour first, because updateColor reads that and
    // not the argument. The three setters below follow the same order.
    VLNodeRGBA::setColor(color);
    updateColor();
}

void VLSprite::setOpacity(uint8_t opacity)
{
    VLNodeRGBA::setOpacity(opacity);
    updateColor();
}

void VLSprite::updateDisplayedColor(const vlColor3B& parentColor)
{
    VLNodeRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void VLSprite::updateDisplayedOpacity(uint8_t parentOpacity)
{
    VLNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void VLSprite::setOpacityModifyRGB(bool value)
{
    if (value != opacityModifyRGB) {
        opacityModifyRGB = value;
        updateColor();
    }
}

void VLSprite::updateColor()
{
    vlColor4B color = {displayedColor.r, displayedColor.g, displayedColor.b, displayedOpacity};
    // Scales the tint by opacity and drops the fraction: (200, 100, 50) at opacity 128 becomes
    // (100, 50, 25) with alpha still 128. At 255 the factor is exactly 1 and the colour is
    // unchanged.
    if (opacityModifyRGB) {
        const float alpha = displayedOpacity / 255.0f;
        color.r = static_cast<uint8_t>(color.r * alpha);
        color.g = static_cast<uint8_t>(color.g * alpha);
        color.b = static_cast<uint8_t>(color.b * alpha);
    }
    quad.tl.colors = quad.bl.colors = quad.tr.colors = quad.br.colors = color;
    if (batchNode) {
        // With a slot the quad is copied at once, without waiting for updateTransform. Without one
        // there is nowhere to write, so the dirty flag carries the change to the next update.
        if (atlasIndex != kVLSpriteIndexNotInitialized) {
            textureAtlas->updateQuad(&quad, atlasIndex);
        } else {
            setDirty(true);
        }
    }
}

}  // namespace vela
