#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"

#include <string>

namespace vela {

class VLTexture2D;

// One picture inside a texture: its rectangle, whether it is stored turned
// 90 degrees clockwise, and how it was trimmed (the offset of the trimmed
// centre from the untrimmed one, and the untrimmed size). Every value is
// kept in points and in pixels; the converting setters hold each pair in
// step through the content scale factor.
//
// A frame has either a texture (retained) or the file name of its image,
// loaded through the texture cache whenever it is asked for.
//
//     VLSpriteFrame* f = VLSpriteFrame::createWithTexture(sheet, VLRect(0, 0, 32, 32));
//     sprite->setDisplayFrame(f);
class VLSpriteFrame : public VLObject {
public:
    ~VLSpriteFrame() override;

    // Autoreleased. The short forms take the rectangle in points, the long
    // forms everything in pixels.
    static VLSpriteFrame* create(const char* filename, const VLRect& rect);
    static VLSpriteFrame* create(const char* filename, const VLRect& rectInPixels, bool rotated,
                                 const VLPoint& offsetInPixels, const VLSize& originalSizeInPixels);
    static VLSpriteFrame* createWithTexture(VLTexture2D* texture, const VLRect& rect);
    static VLSpriteFrame* createWithTexture(VLTexture2D* texture, const VLRect& rectInPixels, bool rotated,
                                            const VLPoint& offsetInPixels, const VLSize& originalSizeInPixels);

    // All return true.
    bool initWithTexture(VLTexture2D* texture, const VLRect& rect);
    bool initWithTextureFilename(const char* filename, const VLRect& rect);
    bool initWithTexture(VLTexture2D* texture, const VLRect& rectInPixels, bool rotated, const VLPoint& offsetInPixels,
                         const VLSize& originalSizeInPixels);
    bool initWithTextureFilename(const char* filename, const VLRect& rectInPixels, bool rotated,
                                 const VLPoint& offsetInPixels, const VLSize& originalSizeInPixels);

    // A new frame owned by the caller, sharing the texture.
    VLObject* copyWithZone(VLZone* zone) override;

    const VLRect& getRect() const { return rect; }
    const VLRect& getRectInPixels() const { return rectInPixels; }
    bool isRotated() const { return rotated; }
    const VLPoint& getOffset() const { return offset; }
    const VLPoint& getOffsetInPixels() const { return offsetInPixels; }
    const VLSize& getOriginalSize() const { return originalSize; }
    const VLSize& getOriginalSizeInPixels() const { return originalSizeInPixels; }

    // Converting: each also sets the value in the other unit.
    void setRect(const VLRect& value);
    void setRectInPixels(const VLRect& value);
    void setOffset(const VLPoint& value);
    void setOffsetInPixels(const VLPoint& value);
    // Plain: the value in the other unit is left as it was.
    void setOriginalSize(const VLSize& value) { originalSize = value; }
    void setOriginalSizeInPixels(const VLSize& value) { originalSizeInPixels = value; }
    void setRotated(bool value) { rotated = value; }

    // The texture, or the image named at creation through the texture cache
    // (not kept in the frame), or null.
    VLTexture2D* getTexture();
    void setTexture(VLTexture2D* value);
    const std::string& getTextureFilename() const { return textureFilename; }

private:
    VLPoint offset;
    VLSize originalSize;
    VLRect rectInPixels;
    bool rotated = false;
    VLRect rect;
    VLPoint offsetInPixels;
    VLSize originalSizeInPixels;
    VLTexture2D* texture = nullptr;
    std::string textureFilename;
};

}  // namespace vela
