#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLTypes.h"

#include <string>

// How one piece of text is rendered into a texture: font, size, box,
// alignment, fill colour, shadow and stroke. Labels fill it in and
// VLTexture2D::initWithString hands it to the image renderer.

namespace vela {

enum VLTextAlignment {
    kVLTextAlignmentLeft = 0,
    kVLTextAlignmentCenter = 1,
    kVLTextAlignmentRight = 2,
};

enum VLVerticalTextAlignment {
    kVLVerticalTextAlignmentTop = 0,
    kVLVerticalTextAlignmentCenter = 1,
    kVLVerticalTextAlignmentBottom = 2,
};

struct _vlFontShadow {
    bool shadowEnabled = false;
    VLSize shadowOffset;
    float shadowBlur = 0;
    float shadowOpacity = 0;
};

struct _vlFontStroke {
    bool strokeEnabled = false;
    vlColor3B strokeColor = vlBLACK;
    float strokeSize = 0;
};

struct _vlFontDefinition {
    std::string fontName;
    int fontSize = 0;
    VLTextAlignment alignment = kVLTextAlignmentCenter;
    VLVerticalTextAlignment vertAlignment = kVLVerticalTextAlignmentTop;
    // (0, 0): one line as wide as the text.
    VLSize dimensions;
    vlColor3B fontFillColor = vlWHITE;
    _vlFontShadow shadow;
    _vlFontStroke stroke;
};

}  // namespace vela
