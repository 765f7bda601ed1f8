/*
 * Keeps a queue of messages and paints the front one as textured quads: a border, a panel over it
 * and the text on top. show() and dismiss() change only the queue and a flag, while textures are
 * made in draw(), so a GL context must be current there and in the destructor. The text texture is
 * kept from frame to frame until dismiss() clears textReady. The quads share one shader and differ
 * in texture and colour, border and panel both stretching a single white pixel.
 */
#include "platform/VLMessageBoxOverlay.h"

#include "math/VLMatrix.h"
#include "platform/VLImage.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "textures/VLQuadBatch.h"

#include <algorithm>

namespace vela {

namespace {

constexpr int kFontSize = 20;
constexpr float kPadding = 24;
constexpr float kBorder = 2;
// Colours, premultiplied.
constexpr float kBorderColor[4] = {0.8f, 0.8f, 0.8f, 1.0f};
constexpr float kPanelColor[4] = {0.07f, 0.07f, 0.09f, 0.92f};
constexpr float kTextColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};

GLuint uploadTexture(int width, int height, const void* rgba)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    vlGLBindTexture2D(texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's default minifying filter expects mipmaps, and only level 0 is uploaded here, so the
    // texture would be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    VL_CHECK_GL(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba));
    return texture;
}

// GL switches the overlay turns off, restored when it is done.
class SavedState {
public:
    SavedState()
    {
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        // Each switch is read before it is turned off, so the destructor turns back on just those
        // that were on.
        for (int i = 0; i < 3; ++i) {
            enabled[i] = glIsEnabled(kSwitches[i]) == GL_TRUE;
            glDisable(kSwitches[i]);
        }
    }
    ~SavedState()
    {
        VL_CHECK_GL(glViewport(viewport[0], viewport[1], viewport[2], viewport[3]));
        VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer)));
        for (int i = 0; i < 3; ++i) {
            if (enabled[i]) {
                glEnable(kSwitches[i]);
            }
        }
    }

private:
    static constexpr GLenum kSwitches[3] = {GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST};
    GLint viewport[4] = {};
    GLint arrayBuffer = 0;
    bool enabled[3] = {};
};

}  // namespace

VLMessageBoxOverlay::~VLMessageBoxOverlay()
{
    if (textTexture != 0) {
        vlGLDeleteTexture(textTexture);
    }
    if (whiteTexture != 0) {
        vlGLDeleteTexture(whiteTexture);
    }
}

void VLMessageBoxOverlay::show(const char* message, const char* title)
{
    // textReady needs no change: a box added behind another leaves the front text valid, and with
    // an empty queue the flag is already false.
    boxes.push_back(Box{title != nullptr ? title : "", message != nullptr ? message : ""});
}

void VLMessageBoxOverlay::dismiss()
{
    if (!boxes.empty()) {
        boxes.pop_front();
        textReady = false;
    }
}

bool VLMessageBoxOverlay::prepareText()
{
    if (textReady) {
        return textTexture != 0;
    }
    // Set before rendering, so a failed render is not repeated every frame; later calls return
    // false until dismiss().
    textReady = true;
    if (textTexture != 0) {
        vlGLDeleteTexture(textTexture);
        textTexture = 0;
    }
    const Box& box = boxes.front();
    std::string text = box.title.empty() ? box.message : box.title + "\n\n" + box.message;
    // OK is plain text in the same image, not a control. Title "Error" and message "Disk full"
    // give "Error", "Disk full" and "OK", with a blank line between them.
    text += "\n\nOK";
    VLImage* image = new VLImage();
    // Lines wrap at 480 pixels, and height 0 lets the image grow with the text.
    if (image->initWithString(text.c_str(), 480, 0, VLImage::kAlignCenter, "", kFontSize)) {
        textWidth = image->getWidth();
        textHeight = image->getHeight();
        textTexture = uploadTexture(textWidth, textHeight, image->pixels());
    }
    image->release();
    return textTexture != 0;
}

void VLMessageBoxOverlay::draw(int width, int height)
{
    // Flushed even when no box is queued, so quads batched earlier are drawn before the overlay
    // changes state or covers them.
    vlGLFlushQuadBatch();
    if (boxes.empty() || width <= 0 || height <= 0) {
        return;
    }
    if (whiteTexture == 0) {
        const unsigned char white[4] = {255, 255, 255, 255};
        whiteTexture = uploadTexture(1, 1, white);
    }
    const bool hasText = prepareText();
    SavedState saved;
    VL_CHECK_GL(glViewport(0, 0, width, height));
    // drawQuad() passes addresses of local arrays; with a buffer bound, GL would take them as
    // offsets into it.
    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, 0));

    VLGLProgram* program = VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTexture_uColor);
    program->use();
    kmMat4 projection;
    // One unit is one pixel, with the origin at the bottom left.
    kmMat4OrthographicProjection(&projection, 0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    program->setUniformLocationWithMatrix4fv(program->getUniformLocation(kVLUniformMVPMatrix), projection.mat, 1);
    vlGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    vlGLEnableVertexAttribs(kVLVertexAttribFlag_Position | kVLVertexAttribFlag_TexCoords);

    // A text 480 wide needs a panel of 480 + 48 = 528; on a surface 800 wide it starts at x = 136
    // and the border at 134. A narrower surface caps the panel at its own width.
    const float boxW = std::min(static_cast<float>(textWidth) + 2 * kPadding, static_cast<float>(width));
    const float boxH = std::min(static_cast<float>(textHeight) + 2 * kPadding, static_cast<float>(height));
    const float x = (width - boxW) / 2;
    const float y = (height - boxH) / 2;
    drawQuad(x - kBorder, y - kBorder, boxW + 2 * kBorder, boxH + 2 * kBorder, whiteTexture, kBorderColor);
    drawQuad(x, y, boxW, boxH, whiteTexture, kPanelColor);
    if (hasText) {
        drawQuad(x + kPadding, y + kPadding, static_cast<float>(textWidth), static_cast<float>(textHeight), textTexture,
                 kTextColor);
    }
}

void VLMessageBoxOverlay::drawQuad(float x, float y, float w, float h, GLuint texture, const float color[4])
{
    // Text rows run top down, so v = 0 is the top edge.
    const GLfloat vertices[] = {x, y, x + w, y, x, y + h, x + w, y + h};
    const GLfloat texCoords[] = {0, 1, 1, 1, 0, 0, 1, 0};
    VLGLProgram* program = VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTexture_uColor);
    program->setUniformLocationWith4fv(glGetUniformLocation(program->getProgram(), "u_color"), color, 1);
    vlGLBindTexture2D(texture);
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, texCoords));
    // The corners run bottom left, bottom right, top left, top right, as a strip needs. GL reads
    // the arrays during this call, so they may be locals.
    VL_CHECK_GL(glDrawArrays(GL_TRIANGLE_STRIP, 0, 4));
}

}  // namespace vela
