/*
 * Keeps quads and their indices in client memory and mirrors them in two GL buffers recorded by
 * one vertex array object. Editing methods such as updateQuad and insertQuad change the memory and
 * raise dirty; nothing reaches GL until a draw calls sendQuads, which refills the vertex buffer
 * and clears the flag. The index buffer depends on the capacity alone, so it is written at set-up
 * and again by mapBuffers after a resize. The draw methods meet in drawNumberOfQuads(n, start),
 * which binds the texture, sends the quads, binds the vertex array and draws.
 */
#include "textures/VLTextureAtlas.h"

#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "shaders/VLGLStateCache.h"
#include "textures/VLQuadBatch.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureCache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vela {

namespace {

constexpr size_t kQuadBytes = sizeof(vlV3F_C4B_T2F_Quad);
constexpr size_t kIndexBytesPerQuad = 6 * sizeof(GLushort);
constexpr GLsizei kVertexStride = sizeof(vlV3F_C4B_T2F);

// realloc that treats size 0 as "free" and zeroes what was added.
template <typename T>
bool resizeBlock(T** block, size_t oldBytes, size_t newBytes)
{
    // What realloc does with size 0 varies between C libraries, so this case is handled by hand
    // and counts as success with a null block.
    if (newBytes == 0) {
        std::free(*block);
        *block = nullptr;
        return true;
    }
    // On failure realloc leaves the old block allocated and *block still points to it, so the
    // caller can free it.
    void* grown = std::realloc(*block, newBytes);
    if (grown == nullptr) {
        return false;
    }
    if (newBytes > oldBytes) {
        std::memset(static_cast<char*>(grown) + oldBytes, 0, newBytes - oldBytes);
    }
    *block = static_cast<T*>(grown);
    return true;
}

bool isWhite(const vlColor4B& c)
{
    // The AND keeps a bit only where all four channels have it, so one comparison covers them: a
    // green of 254 among 255s gives 254.
    return (c.r & c.g & c.b & c.a) == 255;
}

bool isUntinted(const vlV3F_C4B_T2F_Quad& quad)
{
    return isWhite(quad.tl.colors) && isWhite(quad.bl.colors) && isWhite(quad.tr.colors) && isWhite(quad.br.colors);
}

}  // namespace

VLTextureAtlas* VLTextureAtlas::create(const char* file, unsigned int capacity)
{
    VLTextureAtlas* atlas = new VLTextureAtlas();
    if (!atlas->initWithFile(file, capacity)) {
        atlas->release();
        return nullptr;
    }
    atlas->autorelease();
    return atlas;
}

VLTextureAtlas* VLTextureAtlas::createWithTexture(VLTexture2D* texture, unsigned int capacity)
{
    VLTextureAtlas* atlas = new VLTextureAtlas();
    if (!atlas->initWithTexture(texture, capacity)) {
        atlas->release();
        return nullptr;
    }
    atlas->autorelease();
    return atlas;
}

VLTextureAtlas::VLTextureAtlas() = default;

VLTextureAtlas::~VLTextureAtlas()
{
    std::free(quads);
    std::free(indices);
    if (buffersVBO[0] != 0) {
        VL_CHECK_GL(glDeleteBuffers(2, buffersVBO));
    }
    if (vaoName != 0) {
        glDeleteVertexArraysOES(1, &vaoName);
    }
    vlGLBindVAO(0);
    vlReleaseNull(texture);
}

const char* VLTextureAtlas::description()
{
    return VLString::createWithFormat("<VLTextureAtlas | totalQuads = %u>", totalQuads)->getCString();
}

bool VLTextureAtlas::initWithFile(const char* file, unsigned int capacity)
{
    VLTexture2D* found = VLTextureCache::sharedTextureCache()->addImage(file);
    VL_RETURN_FALSE_IF(found == nullptr, "no texture for %s", file ? file : "(null)");
    return initWithTexture(found, capacity);
}

bool VLTextureAtlas::initWithTexture(VLTexture2D* value, unsigned int newCapacity)
{
    // Tested before any member changes, so a refused capacity leaves the atlas as it was. At the
    // limit, 16384 quads have 65536 vertices and the highest index is 65535, the last a GLushort
    // can hold.
    VL_RETURN_FALSE_IF(newCapacity > kMaxQuads, "%u quads exceed the 16-bit index limit of %u", newCapacity, kMaxQuads);
    totalQuads = 0;
    capacity = newCapacity;
    setTexture(value);
    quads = static_cast<vlV3F_C4B_T2F_Quad*>(std::calloc(capacity, kQuadBytes));
    indices = static_cast<GLushort*>(std::calloc(capacity, kIndexBytesPerQuad));
    // calloc may return null for a size of 0, so null pointers mean failure only when the capacity
    // is not 0.
    if (capacity != 0 && (quads == nullptr || indices == nullptr)) {
        std::free(quads);
        std::free(indices);
        quads = nullptr;
        indices = nullptr;
        setTexture(nullptr);
        return false;
    }
    // The indices must be filled in first: setupVBOandVAO copies them to GL, and sendQuads never
    // uploads them.
    setupIndices();
    setupVBOandVAO();
    dirty = true;
    return true;
}

void VLTextureAtlas::setupIndices()
{
    // Each quad is two triangles sharing its second and third vertices. Quad 2 starts at vertex 8
    // and gets 8, 9, 10 and 11, 10, 9.
    for (unsigned int i = 0; i < capacity; ++i) {
        const GLushort first = static_cast<GLushort>(i * 4);
        const GLushort quad[6] = {first,
                                  static_cast<GLushort>(first + 1),
                                  static_cast<GLushort>(first + 2),
                                  static_cast<GLushort>(first + 3),
                                  static_cast<GLushort>(first + 2),
                                  static_cast<GLushort>(first + 1)};
        std::memcpy(&indices[i * 6], quad, sizeof(quad));
    }
}

void VLTextureAtlas::setupVBOandVAO()
{
    glGenVertexArraysOES(1, &vaoName);
    vlGLBindVAO(vaoName);
    VL_CHECK_GL(glGenBuffers(2, buffersVBO));

    // glVertexAttribPointer records the buffer bound at the time of the call, so the vertex buffer
    // has to be bound before the loop below. Colours are normalised: byte 255 reaches the shader
    // as 1.0.
    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, buffersVBO[0]));
    VL_CHECK_GL(glBufferData(GL_ARRAY_BUFFER, capacity * kQuadBytes, quads, GL_DYNAMIC_DRAW));
    const struct {
        GLuint index;
        GLint size;
        GLenum type;
        GLboolean normalised;
        size_t offset;
    } attributes[] = {
        {kVLVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, offsetof(vlV3F_C4B_T2F, vertices)},
        {kVLVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(vlV3F_C4B_T2F, colors)},
        {kVLVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, offsetof(vlV3F_C4B_T2F, texCoords)},
    };
    for (const auto& attribute : attributes) {
        VL_CHECK_GL(glEnableVertexAttribArray(attribute.index));
        VL_CHECK_GL(glVertexAttribPointer(attribute.index, attribute.size, attribute.type, attribute.normalised,
                                          kVertexStride, reinterpret_cast<const GLvoid*>(attribute.offset)));
    }
    VL_CHECK_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffersVBO[1]));
    VL_CHECK_GL(glBufferData(GL_ELEMENT_ARRAY_BUFFER, capacity * kIndexBytesPerQuad, indices, GL_STATIC_DRAW));

    // The vertex array is unbound before the element buffer. The element binding is part of the
    // vertex array's state, so the other order would strip the index buffer from it.
    vlGLBindVAO(0);
    VL_CHECK_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0));
    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, 0));
}

void VLTextureAtlas::mapBuffers()
{
    // With no vertex array of the atlas bound, binding and clearing the element buffer below
    // cannot alter the one recorded in it. The buffer names stay the same, so vaoName remains
    // valid when their storage changes size.
    vlGLBindVAO(0);
    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, buffersVBO[0]));
    VL_CHECK_GL(glBufferData(GL_ARRAY_BUFFER, capacity * kQuadBytes, quads, GL_DYNAMIC_DRAW));
    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, 0));
    VL_CHECK_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffersVBO[1]));
    VL_CHECK_GL(glBufferData(GL_ELEMENT_ARRAY_BUFFER, capacity * kIndexBytesPerQuad, indices, GL_STATIC_DRAW));
    VL_CHECK_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0));
}

void VLTextureAtlas::setTexture(VLTexture2D* value)
{
    vlSetRetained(texture, value);
}

vlV3F_C4B_T2F_Quad* VLTextureAtlas::getQuads()
{
    // The flag is raised when the pointer is fetched, not when it is written through. After a
    // send, call this again before writing more, and after resizeCapacity the old pointer may be
    // stale.
    dirty = true;
    return quads;
}

void VLTextureAtlas::updateQuad(vlV3F_C4B_T2F_Quad* quad, unsigned int index)
{
    // With 2 quads in use, writing index 4 makes the total 5, and quads 2 and 3 are then drawn
    // with whatever memory holds.
    totalQuads = std::max(index + 1, totalQuads);
    quads[index] = *quad;
    dirty = true;
}

void VLTextureAtlas::insertQuad(vlV3F_C4B_T2F_Quad* quad, unsigned int index)
{
    // Capacity is not grown here, so a free slot must exist. With 5 quads and index 2 the total
    // becomes 6, and 6 - 1 - 2 = 3 quads move from 2..4 to 3..5.
    ++totalQuads;
    std::memmove(&quads[index + 1], &quads[index], (totalQuads - 1 - index) * kQuadBytes);
    quads[index] = *quad;
    dirty = true;
}

void VLTextureAtlas::insertQuadFromIndex(unsigned int oldIndex, unsigned int newIndex)
{
    if (oldIndex == newIndex) {
        return;
    }
    // Moving 5 to 2 shifts quads 2..4 up to 3..5; moving 2 to 5 shifts 3..5 down to 2..4. Either
    // way the shift overwrites oldIndex, hence the saved copy.
    const unsigned int between = oldIndex > newIndex ? oldIndex - newIndex : newIndex - oldIndex;
    const unsigned int destination = oldIndex > newIndex ? newIndex + 1 : oldIndex;
    const unsigned int source = oldIndex > newIndex ? newIndex : oldIndex + 1;
    const vlV3F_C4B_T2F_Quad saved = quads[oldIndex];
    std::memmove(&quads[destination], &quads[source], between * kQuadBytes);
    quads[newIndex] = saved;
    dirty = true;
}

void VLTextureAtlas::removeQuadAtIndex(unsigned int index)
{
    removeQuadsAtIndex(index, 1);
}

void VLTextureAtlas::removeQuadsAtIndex(unsigned int index, unsigned int amount)
{
    // With 10 quads, removing 2 at index 3 moves the 5 quads from 5 down to 3. index + amount must
    // not exceed totalQuads, because the unsigned count would wrap.
    std::memmove(&quads[index], &quads[index + amount], (totalQuads - index - amount) * kQuadBytes);
    totalQuads -= amount;
    dirty = true;
}

void VLTextureAtlas::removeAllQuads()
{
    totalQuads = 0;
}

bool VLTextureAtlas::resizeCapacity(unsigned int newCapacity)
{
    if (newCapacity == capacity) {
        return true;
    }
    VL_RETURN_FALSE_IF(newCapacity > kMaxQuads, "%u quads exceed the 16-bit index limit of %u", newCapacity, kMaxQuads);
    const unsigned int oldCapacity = capacity;
    totalQuads = std::min(totalQuads, newCapacity);
    capacity = newCapacity;
    // If the first block fails the second is not tried. Either failure ends below with both arrays
    // freed and the capacity at 0.
    if (resizeBlock(&quads, oldCapacity * kQuadBytes, newCapacity * kQuadBytes) &&
        resizeBlock(&indices, oldCapacity * kIndexBytesPerQuad, newCapacity * kIndexBytesPerQuad)) {
        // The added index memory is zeroed, so the indices are written again, and mapBuffers must
        // follow because sendQuads resizes only the vertex buffer.
        setupIndices();
        mapBuffers();
        dirty = true;
        return true;
    }
    std::free(quads);
    std::free(indices);
    quads = nullptr;
    indices = nullptr;
    capacity = totalQuads = 0;
    VLLog("resizeCapacity: no memory for %u quads", newCapacity);
    return false;
}

void VLTextureAtlas::increaseTotalQuadsWith(unsigned int amount)
{
    totalQuads += amount;
}

void VLTextureAtlas::moveQuadsFromIndex(unsigned int oldIndex, unsigned int amount, unsigned int newIndex)
{
    if (oldIndex == newIndex) {
        return;
    }
    vlV3F_C4B_T2F_Quad* saved = static_cast<vlV3F_C4B_T2F_Quad*>(std::malloc(amount * kQuadBytes));
    if (saved == nullptr) {
        VLLog("moveQuadsFromIndex: no memory for %u quads", amount);
        return;
    }
    std::memcpy(saved, &quads[oldIndex], amount * kQuadBytes);
    // newIndex is where the block starts afterwards. Moving 2 quads from 5 to 1 shifts 1..4 up to
    // 3..6; moving 2 from 1 to 4 shifts 3..5 down to 1..3 and puts the block at 4..5.
    if (newIndex < oldIndex) {
        std::memmove(&quads[newIndex + amount], &quads[newIndex], (oldIndex - newIndex) * kQuadBytes);
    } else {
        std::memmove(&quads[oldIndex], &quads[oldIndex + amount], (newIndex - oldIndex) * kQuadBytes);
    }
    std::memcpy(&quads[newIndex], saved, amount * kQuadBytes);
    std::free(saved);
    dirty = true;
}

void VLTextureAtlas::moveQuadsFromIndex(unsigned int index, unsigned int newIndex)
{
    // totalQuads stays as it is. With 10 quads, moving from 4 to 6 fills slots 6..11, so the
    // capacity must be at least 12.
    std::memmove(&quads[newIndex], &quads[index], (totalQuads - index) * kQuadBytes);
}

void VLTextureAtlas::fillWithEmptyQuadsFromIndex(unsigned int index, unsigned int amount)
{
    std::memset(&quads[index], 0, amount * kQuadBytes);
}

void VLTextureAtlas::sendQuads()
{
    if (!dirty) {
        return;
    }
    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, buffersVBO[0]));
    // The whole buffer from the quads, so that later draws of other ranges
    // before the next change find their quads too. Data of the buffer's own
    // size lets the driver refill the storage it has (a software rasteriser
    // has read the vertices by the time a draw call returns), where
    // orphaning it allocated fresh storage each change and a mapping then
    // copied into that.
    VL_CHECK_GL(glBufferData(GL_ARRAY_BUFFER, capacity * kQuadBytes, quads, GL_DYNAMIC_DRAW));
    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, 0));
    dirty = false;
    // The earlier tint result described the previous contents, so the next query has to scan
    // again.
    tintChecked = false;
}

bool VLTextureAtlas::hasOnlyUntintedQuads()
{
    if (dirty) {
        return false;
    }
    if (!tintChecked) {
        untinted = std::all_of(quads, quads + totalQuads, isUntinted);
        checkedQuads = totalQuads;
        tintChecked = true;
    }
    // The total can change without dirty being raised, as in removeAllQuads or
    // increaseTotalQuadsWith. A result found over 10 quads is therefore not used for 12; the
    // answer stays false until the counts match or a send allows a new scan.
    return untinted && checkedQuads == totalQuads;
}

void VLTextureAtlas::drawQuads()
{
    drawNumberOfQuads(totalQuads, 0);
}

void VLTextureAtlas::drawNumberOfQuads(unsigned int n)
{
    drawNumberOfQuads(n, 0);
}

void VLTextureAtlas::drawNumberOfQuads(unsigned int n, unsigned int start)
{
    if (n == 0) {
        return;
    }
    vlGLFlushQuadBatch();
    vlGLBindTexture2D(texture->getName());
    sendQuads();
    vlGLBindVAO(vaoName);
    // Index values count from the start of the vertex buffer, so a run needs only a byte offset
    // into the indices: start 3 gives 3 * 12 = 36, and n = 5 draws 30 indices.
    VL_CHECK_GL(glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT,
                               reinterpret_cast<const GLvoid*>(start * kIndexBytesPerQuad)));
    ++g_uNumberOfDraws;
}

}  // namespace vela
