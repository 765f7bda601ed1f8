/*
 * Bends each grid vertex around a cone: update() derives the apex height and the cone's angle from
 * t, then rebuilds every vertex from its distance to the apex.
 */
#include "actions/VLActionPageTurn3D.h"

#include "base_nodes/VLNode.h"

#include <algorithm>
#include <cmath>

namespace vela {

namespace {
constexpr float kQuarterTurn = 1.57079637f;
constexpr double kHalfTurn = 3.141592653589793;
}  // namespace

VLPageTurn3D* VLPageTurn3D::create(float duration, const VLSize& gridSize)
{
    auto* action = new VLPageTurn3D();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, gridSize));
}

VLObject* VLPageTurn3D::copyWithZone(VLZone* zone)
{
    VLPageTurn3D* copy = vlCopyAction<VLPageTurn3D, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, gridSize);
    return copy;
}

void VLPageTurn3D::update(float t)
{
    // The apex height ay stays at -100 up to t = 0.25, then falls with the square of the excess,
    // to -381.25 at t = 1.
    const float tt = std::max(0.0f, t - 0.25f);
    const float ay = -100 - 500 * tt * tt;
    const float theta = kQuarterTurn - kQuarterTurn * sqrtf(t);
    const float sinTheta = sinf(theta);
    const float cosTheta = cosf(theta);

    rebuildVertices([&](int, int, vlVertex3F& p) {
        // At t = 0 sinTheta is 1 and beta equals alpha, so x and y keep their values. As ay is at
        // most -100, a point with y >= 0 has a dist of at least 100 to divide by.
        const float dist = sqrtf(p.x * p.x + (p.y - ay) * (p.y - ay));
        const float r = dist * sinTheta;
        const float alpha = asinf(p.x / dist);
        const float beta = alpha / sinTheta;
        const float cosBeta = cosf(beta);
        // Past half a turn the point lies on the cone's axis.
        p.x = beta <= kHalfTurn ? r * sinf(beta) : 0;
        p.y = dist + ay - r * (1 - cosBeta) * sinTheta;
        p.z = std::max(0.5f, r * (1 - cosBeta) * cosTheta / 7);
    });
}

}  // namespace vela
