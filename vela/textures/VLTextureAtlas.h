#pragma once

#include "cocoa/VLObject.h"
#include "cocoa/VLTypes.h"
#include "platform/VLGL.h"

// An array of textured, coloured quads that share one texture, drawn (any
// run of them) with one indexed draw call from a vertex buffer bound through
// a vertex array object. Batch nodes, labels and tile layers put their quads
// here. Quads are uploaded lazily at the next draw after a change, the
// vertex buffer refilled at its full capacity.
//
//     VLTextureAtlas* atlas = VLTextureAtlas::createWithTexture(texture, 10);
//     atlas->updateQuad(&quad, 0);
//     program->use(); program->setUniformsForBuiltins(); vlGLBlendFunc(...);
//     atlas->drawQuads();
//
// Indices are 16-bit, so an atlas holds at most kMaxQuads quads. Indices
// given to the quad operations are not checked: callers stay within
// getTotalQuads() and getCapacity(). Main (GL) thread only.

namespace vela {

class VLTexture2D;

class VLTextureAtlas : public VLObject {
public:
    // 4 vertices per quad, all addressable by a 16-bit index.
    static constexpr unsigned int kMaxQuads = 16384;

    static VLTextureAtlas* create(const char* file, unsigned int capacity);
    static VLTextureAtlas* createWithTexture(VLTexture2D* texture, unsigned int capacity);

    VLTextureAtlas();
    ~VLTextureAtlas() override;

    // "<VLTextureAtlas | totalQuads = n>", valid until the pool drains.
    const char* description();

    // The texture from the texture cache; false when there is none.
    bool initWithFile(const char* file, unsigned int capacity);
    // False when the capacity exceeds kMaxQuads or storage cannot be had.
    bool initWithTexture(VLTexture2D* texture, unsigned int capacity);

    // Copies the quad to `index`; totalQuads grows to cover it.
    void updateQuad(vlV3F_C4B_T2F_Quad* quad, unsigned int index);
    // Shifts the quads from `index` up by one and copies the quad there.
    void insertQuad(vlV3F_C4B_T2F_Quad* quad, unsigned int index);
    // Moves the quad at oldIndex to newIndex, shifting those between.
    void insertQuadFromIndex(unsigned int oldIndex, unsigned int newIndex);
    void removeQuadAtIndex(unsigned int index);
    void removeQuadsAtIndex(unsigned int index, unsigned int amount);
    // totalQuads = 0; the quads stay in memory.
    void removeAllQuads();
    // Keeps the first quads; false (everything kept) above kMaxQuads, and
    // false with the storage freed when memory cannot be had.
    bool resizeCapacity(unsigned int newCapacity);
    void increaseTotalQuadsWith(unsigned int amount);
    // Moves the block of `amount` quads at oldIndex to newIndex.
    void moveQuadsFromIndex(unsigned int oldIndex, unsigned int amount, unsigned int newIndex);
    // Moves the quads from `index` to the end so that they start at newIndex.
    void moveQuadsFromIndex(unsigned int index, unsigned int newIndex);
    void fillWithEmptyQuadsFromIndex(unsigned int index, unsigned int amount);

    // Sends the quads to GL when they changed since they were last sent;
    // the draws below call it first.
    void sendQuads();
    // True when every quad in use, as last sent and unchanged since, has
    // opaque white corners: a program that leaves out the vertex colour
    // draws them alike. Looked through once per send, on the first call.
    bool hasOnlyUntintedQuads();

    // Draw with the current program and blend function.
    void drawQuads();
    void drawNumberOfQuads(unsigned int n);
    void drawNumberOfQuads(unsigned int n, unsigned int start);

    // Re-uploads both buffers in full (after a capacity change).
    void mapBuffers();

    bool isDirty() const { return dirty; }
    void setDirty(bool value) { dirty = value; }

    virtual unsigned int getTotalQuads() { return totalQuads; }
    virtual unsigned int getCapacity() { return capacity; }
    virtual VLTexture2D* getTexture() { return texture; }
    // Retains the new texture, releases the old.
    virtual void setTexture(VLTexture2D* value);
    // Marks the atlas dirty: callers write through the pointer.
    virtual vlV3F_C4B_T2F_Quad* getQuads();
    virtual void setQuads(vlV3F_C4B_T2F_Quad* value) { quads = value; }

private:
    void setupIndices();
    void setupVBOandVAO();

    GLushort* indices = nullptr;
    GLuint vaoName = 0;
    GLuint buffersVBO[2] = {0, 0};
    bool dirty = false;
    // What hasOnlyUntintedQuads found since the last send, and over how many quads.
    bool tintChecked = false;
    bool untinted = false;
    unsigned int checkedQuads = 0;
    unsigned int totalQuads = 0;
    unsigned int capacity = 0;
    VLTexture2D* texture = nullptr;
    vlV3F_C4B_T2F_Quad* quads = nullptr;
};

}  // namespace vela
