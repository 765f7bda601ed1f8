/*
 * Builds sprite frames and keeps their point and pixel values together. The factories call an
 * initialiser, and every initialiser ends in the pixel-based initWithTexture, so a rectangle given
 * in points is converted first. A frame made from a file name takes the same path with a null
 * texture; its image is looked up later, when getTexture is called.
 */
#include "sprite_nodes/VLSpriteFrame.h"

#include "base_nodes/VLNode.h"
#include "textures/VLContentScale.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureCache.h"

namespace vela {

VLSpriteFrame::~VLSpriteFrame()
{
    vlReleaseNull(texture);
}

VLSpriteFrame* VLSpriteFrame::create(const char* filename, const VLRect& rect)
{
    auto* frame = new VLSpriteFrame();
    return vlAutoreleasedIfInit(frame, frame->initWithTextureFilename(filename, rect));
}

VLSpriteFrame* VLSpriteFrame::create(const char* filename, const VLRect& rectInPixels, bool rotated,
                                     const VLPoint& offsetInPixels, const VLSize& originalSizeInPixels)
{
    auto* frame = new VLSpriteFrame();
    return vlAutoreleasedIfInit(
        frame, frame->initWithTextureFilename(filename, rectInPixels, rotated, offsetInPixels, originalSizeInPixels));
}

VLSpriteFrame* VLSpriteFrame::createWithTexture(VLTexture2D* texture, const VLRect& rect)
{
    auto* frame = new VLSpriteFrame();
    return vlAutoreleasedIfInit(frame, frame->initWithTexture(texture, rect));
}

VLSpriteFrame* VLSpriteFrame::createWithTexture(VLTexture2D* texture, const VLRect& rectInPixels, bool rotated,
                                                const VLPoint& offsetInPixels, const VLSize& originalSizeInPixels)
{
    auto* frame = new VLSpriteFrame();
    return vlAutoreleasedIfInit(
        frame, frame->initWithTexture(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels));
}

// A rectangle alone means an upright, untrimmed picture: zero offset, and an original size equal
// to the rectangle's. At a content scale factor of 2, a 32 x 32 point rectangle gives 64 x 64
// pixels for both.
bool VLSpriteFrame::initWithTexture(VLTexture2D* value, const VLRect& pointRect)
{
    const VLRect pixels = vlRectPointsToPixels(pointRect);
    return initWithTexture(value, pixels, false, VLPointZero, pixels.size);
}

bool VLSpriteFrame::initWithTextureFilename(const char* filename, const VLRect& pointRect)
{
    const VLRect pixels = vlRectPointsToPixels(pointRect);
    return initWithTextureFilename(filename, pixels, false, VLPointZero, pixels.size);
}

bool VLSpriteFrame::initWithTexture(VLTexture2D* value, const VLRect& pixelRect, bool isRotated,
                                    const VLPoint& pixelOffset, const VLSize& pixelOriginalSize)
{
    setTexture(value);
    setRectInPixels(pixelRect);
    setOffsetInPixels(pixelOffset);
    // Both units of the original size are assigned here because its setters do not convert, unlike
    // those of the rectangle and the offset.
    originalSizeInPixels = pixelOriginalSize;
    originalSize = vlSizePixelsToPoints(pixelOriginalSize);
    rotated = isRotated;
    return true;
}

bool VLSpriteFrame::initWithTextureFilename(const char* filename, const VLRect& pixelRect, bool isRotated,
                                            const VLPoint& pixelOffset, const VLSize& pixelOriginalSize)
{
    setTexture(nullptr);
    // A null name is stored as empty, which getTexture answers with null.
    textureFilename = filename ? filename : "";
    return initWithTexture(nullptr, pixelRect, isRotated, pixelOffset, pixelOriginalSize);
}

VLObject* VLSpriteFrame::copyWithZone(VLZone*)
{
    auto* frame = new VLSpriteFrame();
    frame->initWithTextureFilename(textureFilename.c_str(), rectInPixels, rotated, offsetInPixels,
                                   originalSizeInPixels);
    // Has to follow the init, which clears the texture.
    frame->setTexture(texture);
    return frame;
}

void VLSpriteFrame::setRect(const VLRect& value)
{
    rect = value;
    rectInPixels = vlRectPointsToPixels(value);
}

void VLSpriteFrame::setRectInPixels(const VLRect& value)
{
    rectInPixels = value;
    rect = vlRectPixelsToPoints(value);
}

void VLSpriteFrame::setOffset(const VLPoint& value)
{
    offset = value;
    offsetInPixels = vlPointPointsToPixels(value);
}

void VLSpriteFrame::setOffsetInPixels(const VLPoint& value)
{
    offsetInPixels = value;
    offset = vlPointPixelsToPoints(value);
}

VLTexture2D* VLSpriteFrame::getTexture()
{
    if (texture) {
        return texture;
    }
    if (!textureFilename.empty()) {
        // The result is not stored, so the frame holds no reference to it and the next call asks
        // the cache again.
        return VLTextureCache::sharedTextureCache()->addImage(textureFilename.c_str());
    }
    return nullptr;
}

void VLSpriteFrame::setTexture(VLTexture2D* value)
{
    // Setting the same texture again leaves its reference count alone. The file name is not
    // touched, so clearing the texture makes getTexture fall back to the name.
    if (value != texture) {
        vlSetRetained(texture, value);
    }
}

}  // namespace vela
