/*
 * Draws nodes into a texture through a framebuffer object and shows the result with an ordinary
 * sprite. Drawing goes between begin() and end(): the first redirects GL to the framebuffer and
 * sets matrices and viewport, the second returns to the previous framebuffer and the window's
 * viewport. Both flush the quad batch, so waiting quads land in the target they were meant for.
 * The beginWithClear() forms add a clear and still need an end(). Reading pixels back for an image
 * or a file runs through the same pair.
 */
#include "misc_nodes/VLRenderTexture.h"

#include "VLConfiguration.h"
#include "math/VLGLMatrix.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "platform/VLImage.h"
#include "platform/VLViewHost.h"
#include "sprite_nodes/VLSprite.h"
#include "support/VLUtils.h"
#include "textures/VLContentScale.h"
#include "textures/VLQuadBatch.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace vela {

namespace {

// GPUs of this family keep stale framebuffer memory unless it is cleared
// through a second texture.
const char* const kClearThroughCopyExtension = "GL_QCOM";

bool clearsThroughCopy()
{
    return VLConfiguration::sharedConfiguration()->checkForGLExtension(kClearThroughCopyExtension);
}

VLRenderTexture* made(VLRenderTexture* target, bool initialised)
{
    return vlAutoreleasedIfInit(target, initialised);
}

}  // namespace

VLRenderTexture* VLRenderTexture::create(int w, int h)
{
    // A depth-stencil format of 0 means colour only: no renderbuffer is made, and depth or stencil
    // clears on the target have no effect.
    return create(w, h, kVLTexture2DPixelFormat_RGBA8888, 0);
}

VLRenderTexture* VLRenderTexture::create(int w, int h, VLTexture2DPixelFormat format)
{
    return create(w, h, format, 0);
}

VLRenderTexture* VLRenderTexture::create(int w, int h, VLTexture2DPixelFormat format, GLuint depthStencilFormat)
{
    auto* target = new VLRenderTexture();
    return made(target, target->initWithWidthAndHeight(w, h, format, depthStencilFormat));
}

VLRenderTexture::~VLRenderTexture()
{
    vlReleaseNull(sprite);
    vlReleaseNull(texture);
    vlReleaseNull(textureCopy);
    // A failed init leaves its cleanup to this point: what it had generated is still held in the
    // two fields.
    if (fbo) {
        VL_CHECK_GL(glDeleteFramebuffers(1, &fbo));
    }
    if (depthRenderBuffer) {
        VL_CHECK_GL(glDeleteRenderbuffers(1, &depthRenderBuffer));
    }
}

bool VLRenderTexture::initWithWidthAndHeight(int w, int h, VLTexture2DPixelFormat format, GLuint depthStencilFormat)
{
    // The framebuffer bound now, and further down the renderbuffer, are noted and bound again
    // before init returns, so a target can be made while another one is bound.
    VL_CHECK_GL(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFBO));
    const float scale = vlContentScaleFactor();
    // The caller's size is in points, the texture's in pixels: at a scale of 2, 100 x 50 becomes
    // 200 x 100. The cast cuts fractions off, and a side that ends below one pixel is refused.
    w = static_cast<int>(w * scale);
    h = static_cast<int>(h * scale);
    VL_RETURN_FALSE_IF(w < 1 || h < 1, "a render texture of %d x %d pixels", w, h);
    unsigned int powW = static_cast<unsigned int>(w);
    unsigned int powH = static_cast<unsigned int>(h);
    // Without support for other sizes the storage grows to powers of two, 200 x 100 to 256 x 128,
    // while the content size keeps the 200 x 100 that is really used.
    if (!VLConfiguration::sharedConfiguration()->supportsNPOT()) {
        powW = vlNextPOT(powW);
        powH = vlNextPOT(powH);
    }
    // Zeroed memory makes the new texture start out fully transparent instead of with undefined
    // contents. It is needed only until the textures are uploaded and frees itself on every
    // return.
    std::unique_ptr<void, decltype(&std::free)> data(std::calloc(static_cast<size_t>(powW) * powH, 4), &std::free);
    VL_RETURN_FALSE_IF(!data, "cannot allocate %u x %u pixels", powW, powH);

    pixelFormat = format;
    const VLSize contentSize(static_cast<float>(w), static_cast<float>(h));
    auto* colour = new VLTexture2D();
    colour->initWithData(data.get(), format, powW, powH, contentSize);
    GLint oldRenderBuffer = 0;
    VL_CHECK_GL(glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRenderBuffer));
    // Made with the same size and format as the colour texture, because begin() puts it in that
    // texture's place in the framebuffer.
    if (clearsThroughCopy()) {
        vlReleaseNull(textureCopy);
        textureCopy = new VLTexture2D();
        textureCopy->initWithData(data.get(), format, powW, powH, contentSize);
    }

    VL_CHECK_GL(glGenFramebuffers(1, &fbo));
    VL_CHECK_GL(glBindFramebuffer(GL_FRAMEBUFFER, fbo));
    VL_CHECK_GL(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour->getName(), 0));
    if (depthStencilFormat != 0) {
        VL_CHECK_GL(glGenRenderbuffers(1, &depthRenderBuffer));
        VL_CHECK_GL(glBindRenderbuffer(GL_RENDERBUFFER, depthRenderBuffer));
        // Takes the storage size, not the content size: OpenGL ES 2 counts a framebuffer as
        // incomplete when its attachments differ in width or height.
        VL_CHECK_GL(glRenderbufferStorage(GL_RENDERBUFFER, depthStencilFormat, powW, powH));
        VL_CHECK_GL(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRenderBuffer));
        // This packed format carries depth and stencil together, so one renderbuffer serves both
        // attachment points. With another format the stencil attachment stays empty.
        if (depthStencilFormat == GL_DEPTH24_STENCIL8_OES) {
            VL_CHECK_GL(
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRenderBuffer));
        }
    }
    // The check concerns the framebuffer bound at the moment, so it has to come before the old
    // bindings return. These are then restored on success and failure alike.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    VL_CHECK_GL(glBindRenderbuffer(GL_RENDERBUFFER, oldRenderBuffer));
    VL_CHECK_GL(glBindFramebuffer(GL_FRAMEBUFFER, oldFBO));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The colour texture is still held only by the local variable here, so it must be released
        // by hand; the framebuffer and renderbuffer names are in fields already.
        colour->release();
        VL_RETURN_FALSE_IF(true, "the framebuffer is incomplete (0x%x) for %d x %d, format %d, depth 0x%x", status, w,
                           h, format, depthStencilFormat);
    }

    texture = colour;
    texture->setAliasTexParameters();
    // The render texture keeps its own reference: the framebuffer draws into
    // the texture even after setSprite replaced the sprite that shows it.
    setSprite(VLSprite::createWithTexture(texture));
    sprite->setScaleY(-1);  // framebuffer rows run bottom-up
    // The source colour is added as it stands, not multiplied by its alpha, because blending into
    // the texture has already weighted it. A source factor of GL_SRC_ALPHA would darken
    // translucent parts a second time.
    sprite->setBlendFunc({GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    addChild(sprite);
    return true;
}

void VLRenderTexture::setSprite(VLSprite* value)
{
    // Swaps the retained pointer and nothing more. The vertical flip, the blend function and the
    // addChild() done in init are not repeated, so a replacement sprite has to bring its own.
    vlSetRetained(sprite, value);
}

void VLRenderTexture::begin()
{
    vlGLFlushQuadBatch();
    VLViewHost* host = VLViewHost::current();
    // Leaves before anything is pushed or bound; end() makes the same test, so without a window
    // the pair stays balanced.
    VL_RETURN_IF(!host, , "no window to draw for");
    kmGLMatrixMode(kmGLProjectionMode);
    kmGLPushMatrix();
    kmGLMatrixMode(kmGLModelViewMode);
    kmGLPushMatrix();
    // Has to follow the two pushes, so that the pops in end() bring the earlier matrices back.
    host->setProjection(host->getProjection());

    // The window's coordinates map onto the texture, so nodes drawn at
    // their screen positions land at the same place in it.
    const VLSize texSize = texture->getContentSizeInPixels();
    const VLSize winSize = host->getWinSizeInPixels();
    // The bounds are symmetrical, so the matrix only scales about the origin. With a window 960
    // pixels wide and a texture of 480 the ratio is 2 and the bounds are -0.5 ... 0.5, which
    // doubles x: a point at 240 goes to 480, the middle of the window, and the 480 wide viewport
    // puts the middle at 240 again.
    const float widthRatio = winSize.width / texSize.width;
    const float heightRatio = winSize.height / texSize.height;
    VL_CHECK_GL(glViewport(0, 0, static_cast<GLsizei>(texSize.width), static_cast<GLsizei>(texSize.height)));
    kmMat4 orthographic;
    kmMat4OrthographicProjection(&orthographic, -1.0f / widthRatio, 1.0f / widthRatio, -1.0f / heightRatio,
                                 1.0f / heightRatio, -1, 1);
    kmGLMultMatrix(&orthographic);

    // There is one field for the previous framebuffer. A second begin() on the same target before
    // its end() would store this target's own framebuffer there, so the pairs must not nest.
    VL_CHECK_GL(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFBO));
    VL_CHECK_GL(glBindFramebuffer(GL_FRAMEBUFFER, fbo));
    // The clear hits the copy while it is attached, so the picture in the real texture survives.
    // The depth buffer is shared by both and does get cleared.
    if (textureCopy && clearsThroughCopy()) {
        VL_CHECK_GL(
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textureCopy->getName(), 0));
        VL_CHECK_GL(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
        VL_CHECK_GL(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0));
    }
}

void VLRenderTexture::end()
{
    // What was batched since begin() has to be drawn while this framebuffer and its matrices are
    // still in place.
    vlGLFlushQuadBatch();
    VLViewHost* host = VLViewHost::current();
    VL_RETURN_IF(!host, , "no window to draw for");
    VL_CHECK_GL(glBindFramebuffer(GL_FRAMEBUFFER, oldFBO));
    host->setViewport();
    kmGLMatrixMode(kmGLProjectionMode);
    kmGLPopMatrix();
    kmGLMatrixMode(kmGLModelViewMode);
    kmGLPopMatrix();
}

void VLRenderTexture::beginWithClear(float r, float g, float b, float a)
{
    // The zeros for depth and stencil are never used, since their bits are not in the flags.
    beginWithClear(r, g, b, a, 0, 0, GL_COLOR_BUFFER_BIT);
}

void VLRenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue)
{
    beginWithClear(r, g, b, a, depthValue, 0, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void VLRenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue)
{
    beginWithClear(r, g, b, a, depthValue, stencilValue,
                   GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void VLRenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue,
                                     GLbitfield flags)
{
    begin();
    GLfloat clearColor[4] = {0, 0, 0, 0};
    GLfloat clearDepth = 0;
    GLint clearStencil = 0;
    // For each buffer in the flags the current clear value is read before it is replaced and put
    // back after glClear(), so later clears elsewhere keep their own values. Buffers left out of
    // the flags are neither cleared nor queried.
    if (flags & GL_COLOR_BUFFER_BIT) {
        VL_CHECK_GL(glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor));
        VL_CHECK_GL(glClearColor(r, g, b, a));
    }
    if (flags & GL_DEPTH_BUFFER_BIT) {
        VL_CHECK_GL(glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clearDepth));
        VL_CHECK_GL(glClearDepthf(depthValue));
    }
    if (flags & GL_STENCIL_BUFFER_BIT) {
        VL_CHECK_GL(glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &clearStencil));
        VL_CHECK_GL(glClearStencil(stencilValue));
    }
    VL_CHECK_GL(glClear(flags));
    if (flags & GL_COLOR_BUFFER_BIT) {
        VL_CHECK_GL(glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]));
    }
    if (flags & GL_DEPTH_BUFFER_BIT) {
        VL_CHECK_GL(glClearDepthf(clearDepth));
    }
    if (flags & GL_STENCIL_BUFFER_BIT) {
        VL_CHECK_GL(glClearStencil(clearStencil));
    }
}

void VLRenderTexture::clear(float r, float g, float b, float a)
{
    // A complete pair, so it belongs outside begin() and end(); whatever was drawn into the
    // texture before is replaced by the colour.
    beginWithClear(r, g, b, a);
    end();
}

void VLRenderTexture::clearDepth(float depthValue)
{
    // Also a pair of its own. The colour drawn so far is kept, except on GPUs where begin() works
    // through the copy, and there too only the copy is cleared.
    begin();
    GLfloat saved = 0;
    VL_CHECK_GL(glGetFloatv(GL_DEPTH_CLEAR_VALUE, &saved));
    VL_CHECK_GL(glClearDepthf(depthValue));
    VL_CHECK_GL(glClear(GL_DEPTH_BUFFER_BIT));
    VL_CHECK_GL(glClearDepthf(saved));
    end();
}

void VLRenderTexture::clearStencil(int stencilValue)
{
    // Unlike clearDepth() this binds nothing: it clears the stencil of whatever framebuffer is
    // bound. To reach this target, call it between begin() and end().
    vlGLFlushQuadBatch();
    GLint saved = 0;
    VL_CHECK_GL(glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &saved));
    VL_CHECK_GL(glClearStencil(stencilValue));
    VL_CHECK_GL(glClear(GL_STENCIL_BUFFER_BIT));
    VL_CHECK_GL(glClearStencil(saved));
}

void VLRenderTexture::visit()
{
    if (!visible) {
        return;
    }
    kmGLPushMatrix();
    // Opened before the node's own transform and closed after its drawing, so the capture encloses
    // everything this node shows.
    VLGridBase* capturing = beginGridCapture(true);
    transform();
    // Only the sprite is visited; other children added to this node are not drawn from here.
    if (sprite) {
        sprite->visit();
    }
    draw();
    endGridCapture(capturing);
    kmGLPopMatrix();
    orderOfArrival = 0;
}

// Empty because the sprite shows the picture; visit() still calls it, after the sprite, so a
// subclass can draw on top.
void VLRenderTexture::draw() {}

// The caller owns the returned image and must release it, as both saveToFile() forms do. Null
// comes back when there is no texture, window or memory, or when the image refuses the pixels.
VLImage* VLRenderTexture::newVLImage(bool flipImage)
{
    VL_RETURN_NULL_IF(!texture, "no texture to read");
    // Without a window begin() binds nothing: the read would take whatever framebuffer is bound.
    VL_RETURN_NULL_IF(!VLViewHost::current(), "no window to read for");
    const VLSize size = texture->getContentSizeInPixels();
    const int w = static_cast<int>(size.width);
    const int h = static_cast<int>(size.height);
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    std::unique_ptr<uint8_t[]> read(new (std::nothrow) uint8_t[rowBytes * h]);
    std::unique_ptr<uint8_t[]> image(new (std::nothrow) uint8_t[rowBytes * h]);
    VL_RETURN_NULL_IF(!read || !image, "cannot allocate %d x %d pixels", w, h);

    begin();
    VL_CHECK_GL(glPixelStorei(GL_PACK_ALIGNMENT, 1));
    // Read between begin() and end(), so the pixels come from this target. Only the content area
    // is taken, from the bottom left corner, without the padding up to a power of two. Rows are
    // packed tightly at w x 4 bytes.
    VL_CHECK_GL(glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, read.get()));
    end();

    if (flipImage) {
        // GL delivers the bottom row first, so flipping puts the top row first: with 3 rows, image
        // rows 0, 1, 2 come from read rows 2, 1, 0.
        for (int row = 0; row < h; ++row) {
            std::memcpy(&image[row * rowBytes], &read[(h - 1 - row) * rowBytes], rowBytes);
        }
    } else {
        std::memcpy(image.get(), read.get(), rowBytes * h);
    }
    auto* result = new VLImage();
    if (!result->initWithImageData(image.get(), static_cast<int>(rowBytes * h), VLImage::kFmtRawData, w, h, 8)) {
        result->release();
        return nullptr;
    }
    return result;
}

bool VLRenderTexture::saveToFile(const char* path)
{
    VL_RETURN_FALSE_IF(!path, "no path");
    // Flipped, so that the picture is stored upright.
    VLImage* image = newVLImage(true);
    if (!image) {
        return false;
    }
    const bool saved = image->saveToFile(path, false);
    image->release();
    return saved;
}

bool VLRenderTexture::saveToFile(const char* name, eImageFormat)
{
    VL_RETURN_FALSE_IF(!name, "no name");
    const std::string fullPath = VLFileUtils::sharedFileUtils()->writablePathForCheckedName(name);
    // An empty path means the name yielded no place to write, and the pixels are not read at all.
    if (fullPath.empty()) {
        return false;
    }
    VLImage* image = newVLImage(true);
    if (!image) {
        return false;
    }
    const bool saved = image->saveToFile(fullPath.c_str(), true);
    image->release();
    return saved;
}

}  // namespace vela
