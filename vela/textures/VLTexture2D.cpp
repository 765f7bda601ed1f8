/*
 * Creates GL textures from raw pixels, images, rendered text and PVR or ETC files, and draws or
 * adjusts them. Text becomes an image, an image is converted to a suitable format, and both end in
 * the raw-pixel upload; the compressed files come through readers whose GL name is taken over. The
 * members record pixel size, the part of the texture the content fills, alpha properties and
 * mipmaps, which later drawing and filter choices rely on. Drawing and parameter changes flush the
 * quad batch first, because waiting quads refer to the texture object and not to a copy of its
 * state.
 */
#include "textures/VLTexture2D.h"

#include "VLConfiguration.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "platform/VLImage.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "textures/VLContentScale.h"
#include "textures/VLFontDefinition.h"
#include "textures/VLPixelConversion.h"
#include "textures/VLQuadBatch.h"
#include "textures/VLTextureETC.h"
#include "textures/VLTexturePVR.h"

#include <cstdlib>

namespace vela {

namespace {

// Used for images with alpha that are loaded after it is set; images without alpha pick their
// format by bit depth.
VLTexture2DPixelFormat g_defaultAlphaPixelFormat = kVLTexture2DPixelFormat_RGBA8888;
// Read when a PVR file is loaded, so a change does not affect textures that already exist.
bool PVRHaveAlphaPremultiplied_ = false;

struct FormatInfo {
    int bitsPerPixel;
    const char* text;
    GLenum glFormat;  // 0: not uploaded by initWithData
    GLenum glType;
};

// Indexed by VLTexture2DPixelFormat.
const FormatInfo kFormats[] = {
    {32, "RGBA8888", GL_RGBA, GL_UNSIGNED_BYTE},
    {32, "RGB888", GL_RGB, GL_UNSIGNED_BYTE},
    {16, "RGB565", GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {8, "A8", GL_ALPHA, GL_UNSIGNED_BYTE},
    {8, "I8", GL_LUMINANCE, GL_UNSIGNED_BYTE},
    {16, "AI88", GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE},
    {16, "RGBA4444", GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {16, "RGB5A1", GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
    {4, "PVRTC4", 0, 0},
    {2, "PVRTC2", 0, 0},
};

const FormatInfo* formatInfo(VLTexture2DPixelFormat format)
{
    // The cast turns a negative value into a very large one, so a single comparison rejects both
    // ends of the range.
    const unsigned index = static_cast<unsigned>(format);
    return index < sizeof(kFormats) / sizeof(kFormats[0]) ? &kFormats[index] : nullptr;
}

// The largest alignment (8, 4, 2, 1) that divides a row.
GLint unpackAlignment(unsigned long rowBytes)
{
    // GL assumes each row starts at a multiple of this alignment. An RGB888 row of 5 pixels has 15
    // bytes and needs 1, one of 4 pixels has 12 and gets 4; too large a value would make GL skip
    // bytes that are not there and shear the picture.
    for (GLint alignment : {8, 4, 2}) {
        if (rowBytes % alignment == 0) {
            return alignment;
        }
    }
    return 1;
}

// Whether the pixels that initWithData uploads all have full alpha.
bool isOpaqueData(const void* data, VLTexture2DPixelFormat format, size_t pixels)
{
    // The first three formats store no alpha, so no scan is needed. RGBA8888 is scanned, and
    // without data it counts as not opaque. The remaining formats report false without a look at
    // their pixels, which may understate opacity but never overstates it.
    switch (format) {
    case kVLTexture2DPixelFormat_RGB888:
    case kVLTexture2DPixelFormat_RGB565:
    case kVLTexture2DPixelFormat_I8:
        return true;
    case kVLTexture2DPixelFormat_RGBA8888:
        return data != nullptr && vlRGBA8888IsOpaque(static_cast<const unsigned char*>(data), pixels);
    default:
        return false;
    }
}

// Rows of the table are vertical positions and columns horizontal ones: vertical 1 with horizontal
// 0 gives kAlignLeft. An unknown vertical value clears `known`, while a horizontal value other
// than 0 or 1 counts as right.
VLImage::ETextAlign textAlign(int vertical, int horizontal, bool* known)
{
    static const VLImage::ETextAlign table[3][3] = {
        {VLImage::kAlignTopLeft, VLImage::kAlignTop, VLImage::kAlignTopRight},
        {VLImage::kAlignLeft, VLImage::kAlignCenter, VLImage::kAlignRight},
        {VLImage::kAlignBottomLeft, VLImage::kAlignBottom, VLImage::kAlignBottomRight},
    };
    *known = vertical >= 0 && vertical <= 2;
    const int column = horizontal == 0 ? 0 : horizontal == 1 ? 1 : 2;
    return *known ? table[vertical][column] : VLImage::kAlignCenter;
}

}  // namespace

VLConfiguration* vlTextureGPUConfiguration()
{
    VLConfiguration* conf = VLConfiguration::sharedConfiguration();
    // A maximum size of 0 means the limits have not been read yet, so they are gathered on first
    // need.
    if (conf->getMaxTextureSize() == 0) {
        conf->gatherGPUInfo();
    }
    return conf;
}

VLTexture2D::VLTexture2D() = default;

VLTexture2D::~VLTexture2D()
{
    vlReleaseNull(shaderProgram);
    // A name of 0 means that no GL texture was ever taken on.
    if (name != 0) {
        vlGLDeleteTexture(name);
    }
}

const char* VLTexture2D::description()
{
    return VLString::createWithFormat("<VLTexture2D | Name = %u | Dimensions = %u x %u | Coordinates = (%.2f, %.2f)>",
                                      name, pixelsWide, pixelsHigh, maxS, maxT)
        ->getCString();
}

void VLTexture2D::releaseData(void* data)
{
    // The data must come from malloc or a relative of it, since it is handed to free.
    std::free(data);
}

// Returns the pointer itself, not a copy, so the data lives as long as its owner keeps it.
void* VLTexture2D::keepData(void* data, unsigned int)
{
    return data;
}

bool VLTexture2D::initWithData(const void* data, VLTexture2DPixelFormat format, unsigned int wide, unsigned int high,
                               const VLSize& size)
{
    const FormatInfo* info = formatInfo(format);
    // The table lists 32 bits for RGB888, but the uploaded rows hold three bytes a pixel, so the
    // row length is worked out with 24.
    const int bits = format == kVLTexture2DPixelFormat_RGB888 ? 24 : info ? info->bitsPerPixel : 0;
    VL_CHECK_GL(glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment(static_cast<unsigned long>(wide) * bits / 8)));

    // Waiting quads look up this texture's name when they are drawn, so they must go out before
    // the name is deleted and replaced.
    vlGLFlushQuadBatch();
    if (name != 0) {
        vlGLDeleteTexture(name);
    }
    VL_CHECK_GL(glGenTextures(1, &name));
    vlGLBindTexture2D(name);
    // GL's default minifying filter expects mipmaps, and a texture without them would be
    // incomplete; a linear filter makes the single level usable.
    VL_CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    VL_CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    // Clamping is also what OpenGL ES 2 requires for sizes that are not powers of two.
    VL_CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    VL_CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    if (info && info->glFormat != 0) {
        VL_CHECK_GL(glTexImage2D(GL_TEXTURE_2D, 0, info->glFormat, wide, high, 0, info->glFormat, info->glType, data));
    }

    contentSize = size;
    pixelFormat = format;
    pixelsWide = wide;
    pixelsHigh = high;
    // The share of the texture that the content covers: 100 pixels in a width of 128 give 0.78125.
    // A zero dimension gives 0 and avoids the division.
    maxS = wide ? size.width / wide : 0;
    maxT = high ? size.height / high : 0;
    // Reset on each upload, so callers that know better must set it after this call.
    premultipliedAlpha = false;
    mipmaps = false;
    opaque = isOpaqueData(data, format, static_cast<size_t>(wide) * high);
    setShaderProgram(VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTexture));
    return true;
}

bool VLTexture2D::initWithImage(VLImage* image)
{
    if (image == nullptr) {
        return false;
    }
    const unsigned width = image->getWidth();
    const unsigned height = image->getHeight();
    // An oversized image is refused before any conversion work or GL call.
    const int maxSize = vlTextureGPUConfiguration()->getMaxTextureSize();
    VL_RETURN_FALSE_IF(static_cast<int>(width) > maxSize || static_cast<int>(height) > maxSize,
                       "image %u x %u is larger than the maximum texture size %d", width, height, maxSize);
    return initPremultipliedATextureWithImage(image, width, height);
}

bool VLTexture2D::initPremultipliedATextureWithImage(VLImage* image, unsigned int width, unsigned int height)
{
    VLTexture2DPixelFormat format = g_defaultAlphaPixelFormat;
    // Without alpha the default format is ignored: 8 or more bits a component give RGB888, fewer
    // give RGB565.
    if (!image->hasAlpha()) {
        format = image->getBitsPerComponent() >= 8 ? kVLTexture2DPixelFormat_RGB888 : kVLTexture2DPixelFormat_RGB565;
    }
    // Decoded images always hold RGBA8888 pixels, with or without alpha.
    const std::unique_ptr<unsigned char[]> converted =
        vlConvertRGBA8888(image->pixels(), static_cast<size_t>(width) * height, format);
    const void* pixels = converted ? converted.get() : image->pixels();
    // No conversion means the source bytes go up unchanged, so the format must say RGBA8888 even
    // if the default asked for something else. Otherwise GL would misread the pixels.
    if (!converted) {
        format = kVLTexture2DPixelFormat_RGBA8888;
    }
    initWithData(pixels, format, width, height, VLSize(image->getWidth(), image->getHeight()));
    // Must follow initWithData, which has just cleared the flag.
    premultipliedAlpha = image->isPremultipliedAlpha();
    return true;
}

// Renders the text into a temporary image and uploads that. Null arguments or an unknown vertical
// alignment fail before anything is allocated.
bool VLTexture2D::initWithString(const char* text, _vlFontDefinition* definition)
{
    if (text == nullptr || definition == nullptr) {
        return false;
    }
    bool known = false;
    const VLImage::ETextAlign align = textAlign(definition->vertAlignment, definition->alignment, &known);
    if (!known) {
        return false;
    }
    const _vlFontShadow& shadow = definition->shadow;
    const _vlFontStroke& stroke = definition->stroke;
    const bool hasShadow = shadow.shadowEnabled;
    const bool hasStroke = stroke.strokeEnabled;

    VLImage* image = new VLImage();
    // Colours go from 0..255 to 0..1, box sizes lose their fraction, and the values of a disabled
    // shadow or stroke are passed as zero whatever the definition holds.
    bool done = image->initWithStringShadowStroke(
        text, static_cast<int>(definition->dimensions.width), static_cast<int>(definition->dimensions.height), align,
        definition->fontName.c_str(), definition->fontSize, definition->fontFillColor.r / 255.0f,
        definition->fontFillColor.g / 255.0f, definition->fontFillColor.b / 255.0f, hasShadow,
        hasShadow ? shadow.shadowOffset.width : 0, hasShadow ? shadow.shadowOffset.height : 0,
        hasShadow ? shadow.shadowOpacity : 0, hasShadow ? shadow.shadowBlur : 0, hasStroke,
        hasStroke ? stroke.strokeColor.r / 255.0f : 0, hasStroke ? stroke.strokeColor.g / 255.0f : 0,
        hasStroke ? stroke.strokeColor.b / 255.0f : 0, hasStroke ? stroke.strokeSize : 0);
    done = done && initWithImage(image);
    // Released whether rendering and upload worked or not; the texture has its own copy of the
    // pixels by then.
    image->release();
    return done;
}

bool VLTexture2D::initWithPVRFile(const char* file)
{
    VLTexturePVR* pvr = new VLTexturePVR();
    // A failed load returns before any member changes, so the texture keeps what it had.
    if (!pvr->initWithContentsOfFile(file)) {
        return false;  // the reader has released itself
    }
    // Tells the reader to leave the GL texture alive when it is released below, since this object
    // takes the name over and deletes it in its destructor.
    pvr->setRetainName(true);
    if (name != 0) {
        vlGLDeleteTexture(name);
    }
    name = pvr->getName();
    pixelsWide = pvr->getWidth();
    pixelsHigh = pvr->getHeight();
    contentSize = VLSize(pixelsWide, pixelsHigh);
    // The file's picture fills the whole texture, so the coordinates run to 1.
    maxS = maxT = 1;
    pixelFormat = pvr->getFormat();
    mipmaps = pvr->getNumberOfMipmaps() > 1;
    premultipliedAlpha = PVRHaveAlphaPremultiplied_;
    // The pixels are not examined, so the texture is reported as not opaque even if it happens to
    // be.
    opaque = false;
    setShaderProgram(VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTexture));
    pvr->release();
    return true;
}

bool VLTexture2D::initWithETCFile(const char* file)
{
    VLTextureETC* etc = new VLTextureETC();
    const bool done = etc->initWithFile(file);
    // On failure the members stay as they were. Unlike the PVR reader, this one is released here
    // in both cases.
    if (done) {
        name = etc->getName();
        pixelsWide = etc->getWidth();
        pixelsHigh = etc->getHeight();
        contentSize = VLSize(pixelsWide, pixelsHigh);
        maxS = maxT = 1;
        premultipliedAlpha = true;
        opaque = false;
    }
    etc->release();
    return done;
}

void VLTexture2D::drawAtPoint(const VLPoint& point)
{
    // Gives back the content size in pixels: 128 * 0.78125 = 100.
    const GLfloat width = pixelsWide * maxS;
    const GLfloat height = pixelsHigh * maxT;
    const GLfloat vertices[8] = {point.x, point.y,          width + point.x, point.y,
                                 point.x, height + point.y, width + point.x, height + point.y};
    drawQuad(vertices);
}

void VLTexture2D::drawInRect(const VLRect& rect)
{
    const GLfloat vertices[8] = {rect.origin.x, rect.origin.y,  rect.getMaxX(), rect.origin.y,
                                 rect.origin.x, rect.getMaxY(), rect.getMaxX(), rect.getMaxY()};
    drawQuad(vertices);
}

// Expects four x, y pairs in strip order: low left, low right, high left, high right. A shader
// program must have been set, as initWithData does.
void VLTexture2D::drawQuad(const GLfloat vertices[8])
{
    vlGLFlushQuadBatch();
    // The vertices with the lower y get maxT and the others 0, because the first row of the pixels
    // is the top of the picture while y grows upwards.
    const GLfloat coordinates[8] = {0, maxT, maxS, maxT, 0, 0, maxS, 0};
    vlGLEnableVertexAttribs(kVLVertexAttribFlag_Position | kVLVertexAttribFlag_TexCoords);
    shaderProgram->use();
    shaderProgram->setUniformsForBuiltins();
    vlGLBindTexture2D(name);
    // Plain memory pointers work here because the flush leaves no vertex buffer bound; the local
    // arrays need to last just until the draw call below.
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, coordinates));
    VL_CHECK_GL(glDrawArrays(GL_TRIANGLE_STRIP, 0, 4));
}

void VLTexture2D::setTexParameters(vlTexParams* params)
{
    // Quads already handed over must be drawn with the old filter and wrap modes, since GL applies
    // the parameters in force at draw time.
    vlGLFlushQuadBatch();
    vlGLBindTexture2D(name);
    VL_CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, params->minFilter));
    VL_CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, params->magFilter));
    VL_CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, params->wrapS));
    VL_CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, params->wrapT));
}

void VLTexture2D::setAntiAliasTexParameters()
{
    vlGLFlushQuadBatch();
    vlGLBindTexture2D(name);
    // A mipmap filter is chosen only if the levels exist, as the texture would be incomplete
    // without them. Magnifying has no mipmap variants.
    VL_CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR));
    VL_CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
}

void VLTexture2D::setAliasTexParameters()
{
    vlGLFlushQuadBatch();
    vlGLBindTexture2D(name);
    VL_CHECK_GL(
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST));
    VL_CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
}

void VLTexture2D::generateMipmap()
{
    vlGLFlushQuadBatch();
    vlGLBindTexture2D(name);
    VL_CHECK_GL(glGenerateMipmap(GL_TEXTURE_2D));
    // Does not change the filter by itself: the levels come into use once one of the filter
    // setters, which read this flag, is called.
    mipmaps = true;
}

unsigned int VLTexture2D::bitsPerPixelForFormat()
{
    return static_cast<unsigned int>(bitsPerPixelForFormat(pixelFormat));
}

int VLTexture2D::bitsPerPixelForFormat(VLTexture2DPixelFormat format)
{
    const FormatInfo* info = formatInfo(format);
    // Returns -1 for a value outside the table, and 32 for RGB888 although its upload uses 24.
    return info ? info->bitsPerPixel : -1;
}

const char* VLTexture2D::stringForFormat()
{
    const FormatInfo* info = formatInfo(pixelFormat);
    return info ? info->text : nullptr;
}

void VLTexture2D::setDefaultAlphaPixelFormat(VLTexture2DPixelFormat format)
{
    g_defaultAlphaPixelFormat = format;
}

VLTexture2DPixelFormat VLTexture2D::defaultAlphaPixelFormat()
{
    return g_defaultAlphaPixelFormat;
}

void VLTexture2D::PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied)
{
    PVRHaveAlphaPremultiplied_ = haveAlphaPremultiplied;
}

VLSize VLTexture2D::getContentSize()
{
    // The stored size is in pixels and the result is divided by the content scale: 200 pixels at a
    // scale of 2 give 100.
    const float scale = vlContentScaleFactor();
    return VLSize(contentSize.width / scale, contentSize.height / scale);
}

void VLTexture2D::setShaderProgram(VLGLProgram* program)
{
    // The texture holds a reference to its program, which the destructor gives back.
    vlSetRetained(shaderProgram, program);
}

}  // namespace vela
