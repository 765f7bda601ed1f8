#pragma once

#include "base_nodes/VLNode.h"
#include "cocoa/VLTypes.h"
#include "platform/VLGL.h"

#include <cstddef>

namespace vela {

// A node that collects filled dots and convex polygons (with an optional
// border) as triangles in one vertex buffer and draws them with one draw
// call. Shapes accumulate until clear(); the buffer goes to the GPU only
// after a change. The texture coordinate of each vertex is a distance
// vector: the program keeps a fragment where its length is at most 1, so a
// dot's square shows as a disc.
//
//     VLDrawNode* node = VLDrawNode::create();
//     node->drawDot(VLPoint(10, 10), 4, vlColor4F{1, 0, 0, 1});
class VLDrawNode : public VLNode {
public:
    static VLDrawNode* create();
    VLDrawNode() = default;
    ~VLDrawNode() override;

    bool init() override;
    void draw() override;

    // Room for count more vertices; grows by at least the current capacity.
    // False (logged, buffer kept) when the memory cannot be had or the node
    // would hold more than 2^24 vertices.
    bool ensureCapacity(size_t count);
    void drawDot(const VLPoint& position, float radius, const vlColor4F& color);
    // A convex polygon, filled from vertex 0. The border is drawn when both
    // its width and its colour's alpha are above 0; otherwise the fill gets
    // a half-unit band of its own colour around it. Fewer than three
    // vertices are refused with a log line.
    void drawPolygon(VLPoint* vertices, unsigned int count, const vlColor4F& fillColor, float borderWidth,
                     const vlColor4F& borderColor);
    // Drops every shape; the capacity and GL objects stay.
    void clear();
    // Uploads the buffer when it changed and draws it.
    void render();

protected:
    GLuint vao = 0;
    GLuint vbo = 0;
    unsigned int bufferCapacity = 0;
    unsigned int bufferCount = 0;
    vlV2F_C4B_T2F* buffer = nullptr;
    vlBlendFunc blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    bool dirty = false;
};

}  // namespace vela
