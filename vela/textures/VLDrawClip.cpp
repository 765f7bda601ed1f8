/*
 * Keeps a stack of clip boxes in eye space and tests quads against the innermost one. Entering a
 * box moves its corners through toParent and the current model-view, takes the rectangle round
 * them and cuts it to the enclosing box; hides puts a quad through the same model-view step and
 * compares the two rectangles. Each enter needs its own leave, or later quads are tested against
 * the wrong box. Where the matrices rule out a comparison, the quad counts as visible. coversView
 * does not use the stack and works in normalised device coordinates.
 */
#include "textures/VLDrawClip.h"

#include "cocoa/VLAffineTransform.h"
#include "math/VLGLMatrix.h"
#include "math/VLMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace vela {

namespace {

// A quad is skipped only when it is outside by more than this, in points:
// a scissor rounded outwards to whole pixels may show a sliver of it.
constexpr float kMargin = 1;

// The matrix is stored by columns, so these four entries are its bottom row. With 0, 0, 0, 1
// there, w stays 1 and Extent::add can leave out the division.
bool isAffine(const kmMat4& m)
{
    return m.mat[3] == 0 && m.mat[7] == 0 && m.mat[11] == 0 && m.mat[15] == 1;
}

// The upright rectangle round the points added so far; the first point sets all four sides. A
// rotated shape gets a larger rectangle than itself: a square of side 2 turned by 45 degrees spans
// about 2.83 each way.
struct Extent {
    float left = 0;
    float bottom = 0;
    float right = -1;
    float top = -1;
    bool any = false;

    void add(const kmMat4& m, float x, float y, float z)
    {
        const float* a = m.mat;
        const float eyeX = a[0] * x + a[4] * y + a[8] * z + a[12];
        const float eyeY = a[1] * x + a[5] * y + a[9] * z + a[13];
        left = any ? std::min(left, eyeX) : eyeX;
        right = any ? std::max(right, eyeX) : eyeX;
        bottom = any ? std::min(bottom, eyeY) : eyeY;
        top = any ? std::max(top, eyeY) : eyeY;
        any = true;
    }
};

}  // namespace

std::vector<VLDrawClip::Box>& VLDrawClip::boxes()
{
    static std::vector<Box> entered;
    return entered;
}

void VLDrawClip::enter(const VLRect& box, const VLAffineTransform& toParent)
{
    kmMat4 modelView;
    kmGLGetMatrix(kmGLModelViewMode, &modelView);
    Box next{};
    kmGLGetMatrix(kmGLProjectionMode, &next.projection);
    // Under a perspective or a projective model-view eye space is not the
    // screen's: no quad is skipped under such a box, which spans everything.
    if (!isAffine(modelView) || !isAffine(next.projection)) {
        next = {-1e30f, -1e30f, 1e30f, 1e30f, next.projection};
        // Pushed even though it clips nothing, so that the matching leave removes this entry and
        // not the outer box.
        boxes().push_back(next);
        return;
    }
    Extent extent;
    for (const VLPoint& corner : {VLPoint(box.getMinX(), box.getMinY()), VLPoint(box.getMaxX(), box.getMinY()),
                                  VLPoint(box.getMinX(), box.getMaxY()), VLPoint(box.getMaxX(), box.getMaxY())}) {
        const VLPoint inParent = VLPointApplyAffineTransform(corner, toParent);
        extent.add(modelView, inParent.x, inParent.y, 0);
    }
    next.left = extent.left;
    next.bottom = extent.bottom;
    next.right = extent.right;
    next.top = extent.top;
    if (!boxes().empty()) {
        const Box& outer = boxes().back();
        // Eye coordinates are comparable only under one projection; under another the box stays
        // uncut. An outer 0 to 100 and a new 50 to 200 give 50 to 100. Boxes that do not meet end
        // up inverted: 0 to 100 with 150 to 200 gives left 150 and right 100.
        if (std::memcmp(outer.projection.mat, next.projection.mat, sizeof next.projection.mat) == 0) {
            next.left = std::max(next.left, outer.left);
            next.bottom = std::max(next.bottom, outer.bottom);
            next.right = std::min(next.right, outer.right);
            next.top = std::min(next.top, outer.top);
        }
    }
    boxes().push_back(next);
}

void VLDrawClip::leave()
{
    if (!boxes().empty()) {
        boxes().pop_back();
    }
}

bool VLDrawClip::coversView(const VLRect& box, const VLAffineTransform& toParent)
{
    kmMat4 projection;
    kmMat4 modelView;
    kmMat4 toClip;
    kmGLGetMatrix(kmGLProjectionMode, &projection);
    kmGLGetMatrix(kmGLModelViewMode, &modelView);
    // The product applies the model-view first and the projection second.
    kmMat4Multiply(&toClip, &projection, &modelView);
    const float* m = toClip.mat;
    // The corners in normalised device coordinates, in the order of a strip.
    VLPoint corners[4];
    const VLPoint inBox[4] = {VLPoint(box.getMinX(), box.getMinY()), VLPoint(box.getMaxX(), box.getMinY()),
                              VLPoint(box.getMinX(), box.getMaxY()), VLPoint(box.getMaxX(), box.getMaxY())};
    for (int i = 0; i < 4; ++i) {
        const VLPoint p = VLPointApplyAffineTransform(inBox[i], toParent);
        // The box lies at z = 0, so the matrix's third column drops out. A w of zero or less has
        // no usable position after the division, and the answer is then false.
        const float w = m[3] * p.x + m[7] * p.y + m[15];
        if (w <= 0) {
            return false;
        }
        corners[i] = VLPoint((m[0] * p.x + m[4] * p.y + m[12]) / w, (m[1] * p.x + m[5] * p.y + m[13]) / w);
    }
    // Less than half a pixel off still covers every pixel centre of views up to 2,000 pixels.
    constexpr float kSlack = 5e-4f;
    // Device coordinates span 2 units, so at 2,000 pixels one pixel is 0.001 and half of one is
    // 0.0005.
    auto same = [](float a, float b) { return std::fabs(a - b) <= kSlack; };
    // A box whose corners are a rectangle square to the view is that rectangle.
    const bool square = same(corners[0].x, corners[2].x) && same(corners[1].x, corners[3].x) &&
                        same(corners[0].y, corners[1].y) && same(corners[2].y, corners[3].y);
    if (!square) {
        return false;
    }
    // A mirrored box still counts as square but has corner 0 to the right of corner 1, so min and
    // max sort the sides.
    const float left = std::min(corners[0].x, corners[1].x);
    const float right = std::max(corners[0].x, corners[1].x);
    const float bottom = std::min(corners[0].y, corners[2].y);
    const float top = std::max(corners[0].y, corners[2].y);
    return left <= -1 + kSlack && right >= 1 - kSlack && bottom <= -1 + kSlack && top >= 1 - kSlack;
}

bool VLDrawClip::hides(const vlV3F_C4B_T2F_Quad& quad)
{
    if (boxes().empty()) {
        return false;
    }
    const Box& box = boxes().back();
    kmMat4 projection;
    kmGLGetMatrix(kmGLProjectionMode, &projection);
    kmMat4 modelView;
    kmGLGetMatrix(kmGLModelViewMode, &modelView);
    // The stored sides mean nothing under a different projection, so the quad is then reported as
    // not hidden.
    if (!isAffine(modelView) || std::memcmp(projection.mat, box.projection.mat, sizeof projection.mat) != 0) {
        return false;
    }
    Extent extent;
    for (const vlV3F_C4B_T2F* corner : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        extent.add(modelView, corner->vertices.x, corner->vertices.y, corner->vertices.z);
    }
    // One side wholly beyond the margin is enough. For a box from 0 to 100, a quad whose right
    // edge is at -0.5 is kept and one at -1.5 is skipped.
    return extent.right < box.left - kMargin || extent.left > box.right + kMargin ||
           extent.top < box.bottom - kMargin || extent.bottom > box.top + kMargin;
}

}  // namespace vela
